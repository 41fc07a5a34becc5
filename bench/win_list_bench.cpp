// A win list of 32767 records, the most its counts allow: the first page of the full listing,
// the month search (the month asked for is the last one in the file) and the hot list rebuild.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "frame/profile.h"
#include "frame/session.h"
#include "game/hot_list.h"
#include "numbers/hot_list_rebuild.h"
#include "winners/win_list.h"

namespace varko {
namespace {

class ScriptedConsole final : public Console {
  public:
    Key wait_key() override {
        if (keys.empty()) return kEnter;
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

// The records of 32767 one-record entries of eight groups (or each of its own group), one month
// after another; the last month of the file is 12/99.
std::string full_win_list(bool distinct_groups) {
    std::string bytes;
    for (int r = 1; r <= kMostWinListRecords; ++r) {
        WinListRecord record;
        record.record_count = kMostWinListRecords;
        const int month = r * 12 / (kMostWinListRecords + 1) + 1;
        const int year = r == kMostWinListRecords ? 1999 : 1992;
        record.check_date =
            (month < 10 ? "0" : "") + std::to_string(month) + "-15-" + std::to_string(year);
        record.group_name =
            distinct_groups ? "G" + std::to_string(r) : "GROUP" + std::to_string(r % 8);
        record.draw_text = "3 11 19 25 38 44 B# 7";
        // Every third entry has one winner, so the listing writes tickets too.
        if (r % 3 == 0) {
            record.winner_count = 1;
            record.winning_ticket_text = "3 11 19 25 40 41";
            record.matched_text = "3 11 19 25";
            record.match_count = 4;
        }
        bytes += encode_record(record);
    }
    return bytes;
}

class FullWinList {
  public:
    explicit FullWinList(bool distinct_groups = false) : folder_(make_folder()) {
        replace_file(folder_ / "winlst", full_win_list(distinct_groups));
        std::string hot_list;
        for (int n = 1; n <= 49; ++n)
            hot_list += "0\r\n";
        replace_file(folder_ / "hotlist", hot_list);
    }
    ~FullWinList() { std::filesystem::remove_all(folder_); }

    // Runs `screen` on a freshly set-up session with `keys` until it leaves for a menu.
    template <typename ScreenFunction>
    void run(const std::string& keys, ScreenFunction screen) {
        console_.keys.assign(keys.begin(), keys.end());
        Session session(lotto_profile(), console_, platform_);
        session.set_up_working_state();
        try {
            screen(session);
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

FullWinList& win_list() {
    static FullWinList list;
    return list;
}

void BM_FullListingFirstPage(benchmark::State& state) {
    win_list();
    for (auto _ : state)
        win_list().run("1\r", list_win_list);
}
BENCHMARK(BM_FullListingFirstPage)->Unit(benchmark::kMillisecond);

void BM_MonthSearch(benchmark::State& state) {
    win_list();
    for (auto _ : state)
        win_list().run("212/99\r ", list_win_list);
}
BENCHMARK(BM_MonthSearch)->Unit(benchmark::kMillisecond);

void BM_HotListRebuild(benchmark::State& state) {
    win_list();
    for (auto _ : state)
        win_list().run("3", rebuild_hot_list);
}
BENCHMARK(BM_HotListRebuild)->Unit(benchmark::kMillisecond);

// A hostile win list: every entry names a group of its own, so the choice offers 32767 names;
// the last one is chosen.
void BM_HotListRebuildOfDistinctGroups(benchmark::State& state) {
    static FullWinList list(true);
    for (auto _ : state)
        list.run("32767\r", rebuild_hot_list);
}
BENCHMARK(BM_HotListRebuildOfDistinctGroups)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
