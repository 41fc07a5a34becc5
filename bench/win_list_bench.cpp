// A win list of 32767 records, the most its counts allow: the first page of the full listing,
// the month search (the month asked for is the last one in the file) and the hot list rebuild,
// the last two beside a plain scan of the same file doing the same work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "numbers/hot_list_rebuild.h"
#include "platform/files.h"
#include "records/hot_list.h"
#include "records/win_list.h"
#include "winners/win_list_screens.h"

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

// The plain scans: the file read a block of whole records at a time into one buffer, and the
// records looked at as bytes.
class PlainScan {
  public:
    explicit PlainScan(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY)) {}
    ~PlainScan() { ::close(fd_); }
    PlainScan(const PlainScan&) = delete;
    PlainScan& operator=(const PlainScan&) = delete;

    // The next record, or nullptr at the end of the file.
    const char* next() {
        if (at_ == got_) {
            const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
            got_ = got > 0
                       ? static_cast<std::size_t>(got) / kWinListRecordBytes * kWinListRecordBytes
                       : 0;
            at_ = 0;
            if (got_ == 0) return nullptr;
        }
        const char* record = &buffer_[at_];
        at_ += kWinListRecordBytes;
        return record;
    }

  private:
    int fd_;
    std::array<char, 789 * kWinListRecordBytes> buffer_{};
    std::size_t at_ = 0;
    std::size_t got_ = 0;
};

int winner_count_of(const char* record) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(record[2]) | static_cast<unsigned char>(record[3]) << 8));
}

// The first record whose check date has this month ("12") and two-digit year ("99").
int reference_month_search(const std::filesystem::path& path, const char* month, const char* year) {
    PlainScan scan(path);
    int number = 1;
    for (const char* record = scan.next(); record != nullptr; record = scan.next(), ++number) {
        if (std::memcmp(record + 4, month, 2) == 0 && std::memcmp(record + 12, year, 2) == 0)
            return number;
    }
    return 0;
}

// The group names of the entries, each once, then the six numbers of each draw of the chosen
// group counted, in one pass.
std::array<long, 50> reference_rebuild(const std::filesystem::path& path, const char* group) {
    PlainScan scan(path);
    std::array<long, 50> counts{};
    std::vector<std::string> names;
    int skip = 0;
    for (const char* record = scan.next(); record != nullptr; record = scan.next()) {
        if (skip-- > 0) continue;
        skip = std::max(winner_count_of(record), 1) - 1;
        const std::string_view name(record + 14, 7);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
        if (std::memcmp(record + 14, group, 7) != 0) continue;
        int number = 0;
        int numbers = 0;
        for (const char* c = record + 21; c < record + 44 && numbers < 6; ++c) {
            if (*c >= '0' && *c <= '9') {
                number = number * 10 + (*c - '0');
            } else {
                if (number >= 1 && number <= 49) ++counts[static_cast<std::size_t>(number)];
                number = 0;
                ++numbers;
            }
        }
    }
    benchmark::DoNotOptimize(names);
    return counts;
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
    std::filesystem::path path() const { return folder_.path_of("winlst"); }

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
    bench::time_beside_reference(
        state, [] { win_list().run("212/99\r ", list_win_list); },
        [] { benchmark::DoNotOptimize(reference_month_search(win_list().path(), "12", "99")); });
}
BENCHMARK(BM_MonthSearch)->Unit(benchmark::kMillisecond);

// The choice screen offers the eight groups in the order first seen: GROUP1 to GROUP7, then
// GROUP0, so "3" is GROUP3.
void BM_HotListRebuild(benchmark::State& state) {
    win_list();
    bench::time_beside_reference(
        state, [] { win_list().run("3", rebuild_hot_list); },
        [] { benchmark::DoNotOptimize(reference_rebuild(win_list().path(), "GROUP3 ")); });
}
BENCHMARK(BM_HotListRebuild)->Unit(benchmark::kMillisecond);

// The same beside the plain scan and the two file replacements a rebuild makes when nothing is
// logged meanwhile (the backup, and the list), each flushed to the disk, of files as large as
// the hot list.
void BM_HotListRebuildBesideScanAndWrites(benchmark::State& state) {
    win_list();
    std::string counts;
    for (int n = 1; n <= 49; ++n)
        counts += "0\r\n";
    const std::filesystem::path folder = win_list().path().parent_path();
    bench::time_beside_reference(
        state, [] { win_list().run("3", rebuild_hot_list); },
        [&] {
            benchmark::DoNotOptimize(reference_rebuild(win_list().path(), "GROUP3 "));
            for (const char* name : {"plain.bak", "plain.lst"})
                replace_file(folder / name, counts);
        });
}
BENCHMARK(BM_HotListRebuildBesideScanAndWrites)->Unit(benchmark::kMillisecond);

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
