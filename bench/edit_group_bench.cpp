// Editing a group of 10000 tickets: loading it and paging the edit list through all its 264
// pages, and loading it, marking it changed and saving it (60001 lines, replaced atomically).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "frame/number_text.h"
#include "frame/profile.h"
#include "frame/session.h"
#include "groups/edit_group.h"
#include "groups/group_files.h"

namespace varko {
namespace {

constexpr int kTickets = 10000;

class ScriptedConsole final : public Console {
  public:
    Key wait_key() override {
        if (keys.empty()) throw std::runtime_error("the script ran out");
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
    std::optional<Key> poll_key(std::chrono::milliseconds) override { return wait_key(); }
    void bell() override {}

    std::deque<Key> keys;
};

class FixedClock final : public Clock {
  public:
    double monotonic_seconds() override { return 0; }
    Date today() override { return {10, 15, 1992}; }
};

class FixedRandom final : public RandomSource {
  public:
    void reseed() override {}
    double next_unit() override { return 0.5; }
};

class NoPrinter final : public Printer {
  public:
    bool print(std::string_view) override { return true; }
};

class NoStarter final : public ProgramStarter {
  public:
    std::string replace_with(const std::string&) override { return "not started"; }
};

class LargeGroup {
  public:
    LargeGroup() : folder_(make_folder()) {
        GroupDirectory directory;
        directory.count = 1;
        directory.names[1] = "LARGE";
        replace_file(folder_ / "lotlist", directory_file_bytes(directory));
        std::vector<TicketRow> tickets(kTickets + 1);
        for (int i = 1; i <= kTickets; ++i) {
            const int base = i % 40 + 1;
            for (int j = 0; j < 6; ++j)
                tickets[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    number_text(base + j + (j == 5 ? 3 : 0));
        }
        replace_file(folder_ / "LARGE", group_file_bytes(tickets, kTickets));
    }
    ~LargeGroup() { std::filesystem::remove_all(folder_); }

    // Edits the group with `keys` until the editing leaves for the file utilities menu.
    void edit(const std::string& keys) {
        console_.keys.assign(keys.begin(), keys.end());
        Session session(lotto_profile(), console_, platform_);
        session.set_up_working_state();
        try {
            edit_group_file(session);
        } catch (const GoTo&) {
        }
    }

  private:
    static std::filesystem::path make_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    std::filesystem::path folder_;
    ScriptedConsole console_;
    FixedClock clock_;
    FixedRandom random_;
    NoPrinter printer_;
    NoStarter starter_;
    Platform platform_{clock_, random_, printer_, starter_, DataFolder(folder_)};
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
