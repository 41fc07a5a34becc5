// Editing a group of 10000 tickets: loading it and showing the edit list's first page beside a
// plain loop that reads the file's numbers and writes the same page, with the most heap bytes
// held at once; paging the edit list through all its 264 pages; and loading it, marking it
// changed and saving it (60001 lines, replaced atomically).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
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
        std::vector<GroupTicket> tickets;
        for (int i = 1; i <= kTickets; ++i) {
            const int base = i % 40 + 1;
            Ticket numbers{};
            for (int j = 0; j < 6; ++j)
                numbers[static_cast<std::size_t>(j)] = base + j + (j == 5 ? 3 : 0);
            tickets.emplace_back(numbers);
        }
        folder_.write("LARGE", group_file_bytes(tickets));
    }

    // Edits the group with `keys` until the editing leaves for the file utilities menu.
    void edit(const std::string& keys) { folder_.run(keys, edit_group_file); }

    std::filesystem::path file() const { return folder_.path_of("LARGE"); }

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

// The numbers of a group file as a plain loop reads them: the whole file at once, then every
// line after the count as one number, quotes and CR skipped.
std::vector<std::array<int, 6>> plain_tickets(const std::filesystem::path& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, got);
        std::fclose(file);
    }
    std::size_t at = bytes.find('\n') + 1;
    const int count = std::atoi(bytes.c_str());
    std::vector<std::array<int, 6>> tickets(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        for (int& number : tickets[static_cast<std::size_t>(i)]) {
            int value = 0;
            for (; at < bytes.size() && bytes[at] != '\n'; ++at) {
                if (bytes[at] >= '0' && bytes[at] <= '9') value = value * 10 + (bytes[at] - '0');
            }
            ++at;
            number = value;
        }
    }
    return tickets;
}

// The first page of the edit list written into a plain grid of characters: 19 lines, ticket k
// and ticket k + 5000 beside it, "k . " and the six numbers joined by hyphens.
void plain_first_page(const std::vector<std::array<int, 6>>& tickets,
                      std::array<std::array<char, 81>, 25>& grid) {
    const int half = static_cast<int>(tickets.size()) / 2;
    for (int k = 1; k <= 19; ++k) {
        for (const int number : {k, k + half}) {
            const std::array<int, 6>& t = tickets[static_cast<std::size_t>(number)];
            std::snprintf(grid[static_cast<std::size_t>(k + 3)].data() + (number == k ? 1 : 39), 41,
                          " %d . %2d-%3d-%3d-%3d-%3d-%3d", number, t[0], t[1], t[2], t[3], t[4],
                          t[5]);
        }
    }
}

// The group loaded and its first page shown, then left unchanged.
void BM_LoadAndFirstPage(benchmark::State& state) {
    LargeGroup& group = large_group();
    std::array<std::array<char, 81>, 25> grid{};
    bench::time_beside_reference(
        state, [&group] { group.edit("q\r"); },
        [&group, &grid] {
            plain_first_page(plain_tickets(group.file()), grid);
            benchmark::DoNotOptimize(grid);
        });
    bench::HeapPeak peak;
    peak.start();
    group.edit("q\r");
    state.counters["peak_MB"] = static_cast<double>(peak.bytes()) / 1e6;
    bench::HeapPeak reference_peak;
    reference_peak.start();
    plain_first_page(plain_tickets(group.file()), grid);
    state.counters["reference_peak_MB"] = static_cast<double>(reference_peak.bytes()) / 1e6;
}
BENCHMARK(BM_LoadAndFirstPage)->Unit(benchmark::kMillisecond);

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
