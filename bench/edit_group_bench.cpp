// Editing a group of 10000 tickets: loading it and paging the edit list through all its 264
// pages, and loading it, marking it changed and saving it (60001 lines, replaced atomically).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "groups/edit_group.h"
#include "groups/group_files.h"

namespace varko {
namespace {

constexpr int kTickets = 10000;

class LargeGroup {
  public:
    LargeGroup() {
        GroupDirectory directory;
        directory.count = 1;
        directory.names[1] = "LARGE";
        folder_.write("lotlist", directory_file_bytes(directory));
        std::vector<GroupTicket> tickets(kTickets + 1);
        for (int i = 1; i <= kTickets; ++i) {
            const int base = i % 40 + 1;
            Ticket numbers{};
            for (int j = 0; j < 6; ++j)
                numbers[static_cast<std::size_t>(j)] = base + j + (j == 5 ? 3 : 0);
            tickets[static_cast<std::size_t>(i)] = GroupTicket(numbers);
        }
        folder_.write("LARGE", group_file_bytes(tickets, kTickets));
    }

    // Edits the group with `keys` until the editing leaves for the file utilities menu.
    void edit(const std::string& keys) { folder_.run(keys, edit_group_file); }

  private:
    bench::BenchFolder folder_;
};

LargeGroup& large_group() {
    static LargeGroup group;
    return group;
}

std::string more_pages(int page_breaks) {
    std::string keys;
    for (int k = 0; k < page_breaks; ++k)
        keys += "M\r";
    return keys;
}

// 5000 lines, 19 a page: 263 page breaks, then the end of the list.
void BM_EditListAllPages(benchmark::State& state) {
    large_group();
    for (auto _ : state)
        large_group().edit(more_pages(263) + "q\r");
}
BENCHMARK(BM_EditListAllPages)->Unit(benchmark::kMillisecond);

// A delete request abandoned marks the group changed; the quit saves all 10000 tickets.
void BM_EditAndSave(benchmark::State& state) {
    large_group();
    for (auto _ : state)
        large_group().edit("d\r\rq\ry");
}
BENCHMARK(BM_EditAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
