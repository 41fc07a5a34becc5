// A win list of 32767 records, the most its counts allow: the first page of the full listing,
// the month search (the month asked for is the last one in the file) and the hot list rebuild.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_support.h"
#include "numbers/hot_list.h"
#include "numbers/hot_list_rebuild.h"
#include "winners/win_list.h"

namespace varko {
namespace {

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
    explicit FullWinList(bool distinct_groups = false) : folder_(kEnter) {
        folder_.write("winlst", full_win_list(distinct_groups));
        std::string hot_list;
        for (int n = 1; n <= 49; ++n)
            hot_list += "0\r\n";
        folder_.write("hotlist", hot_list);
    }

    // Runs `screen` on a freshly set-up session with `keys` until it leaves for a menu.
    void run(const std::string& keys, const std::function<void(Session&)>& screen) {
        folder_.run(keys, screen);
    }

  private:
    bench::BenchFolder folder_;  // Enter for every key wait after the script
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
