// What the commands that write leave in the folder, run as the real programs: a draw is counted
// and recorded once however often it comes, a check of every group goes on past a group it
// cannot read, and an output that fails after the writes says what was written. The counts are
// worked out here from the fixture's draws.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/history_fixture.h"
#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

using Counts = std::vector<int>;

struct CommandWritesEndToEnd : EditionTest {
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS", "Jones"}));
        write_file(folder.path / "SMITHS",
                   group_bytes({{3, 11, 19, 25, 38, 44}, {5, 12, 23, 30, 41, 45}}));
        write_file(folder.path / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
        write_file(folder.path / "history.csv", kHistoryFixture);
    }
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }
    std::string file(const std::string& name) { return file_bytes(folder.path / name); }
    std::string program() const {
        return std::filesystem::path(GetParam().program).filename().string() + ": ";
    }
    // The hot list of these counts, numbers 1..maxnum.
    std::string hot_list(const Counts& counts) const {
        std::vector<std::pair<int, int>> lines;
        for (int n = 1; n <= GetParam().maxnum; ++n)
            lines.emplace_back(n, counts[static_cast<std::size_t>(n)]);
        return hot_list_bytes(GetParam().maxnum, lines);
    }
    Counts no_counts() const { return Counts(static_cast<std::size_t>(GetParam().maxnum) + 1); }

    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, CommandWritesEndToEnd, ::testing::ValuesIn(editions()),
                         edition_name);

// Draw d's date: 28 days a month, 12 months a year from 1900, so every date is valid and each
// comes after the one before.
[[maybe_unused]] std::string nth_date(int d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1900 + d / 336, 1 + d % 336 / 28,
                  1 + d % 28);
    return text;
}

void count(Counts& counts, const std::array<int, 6>& numbers) {
    for (const int n : numbers)
        ++counts[static_cast<std::size_t>(n)];
}

TEST_P(CommandWritesEndToEnd, AnImportCountsEachDrawOnceAndRefusesAKeptDateWithOtherNumbers) {
    const Edition& edition = GetParam();
    Counts history = no_counts();
    for (const FixtureDraw& draw : kFixtureDraws)
        count(history, draw.numbers);

    ASSERT_EQ(run({"hotlist", "import", "history.csv"}).status, 0);
    EXPECT_EQ(file(edition.hot_list_file), hot_list(history));
    // Again: every draw is kept already.
    const Captured again = run({"hotlist", "import", "history.csv"});
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.out, std::string("Added 0 of 12 draws from 1982-06-12 to 1982-08-28 to ") +
                             edition.hot_list_file + "; skipped 12 kept already in " +
                             edition.kept_draws_file + ".\n");
    EXPECT_EQ(file(edition.hot_list_file), hot_list(history));
    // Overlapping: the first two are kept, the third is new.
    write_file(folder.path / "overlap.csv",
               "1982-06-12,3,11,19,25,38,44,7\n1982-06-19,45,41,30,23,12,5,1\n"
               "1982-09-04,2,4,6,8,10,12,14\n");
    const Captured overlap = run({"hotlist", "import", "overlap.csv"});
    ASSERT_EQ(overlap.status, 0) << overlap.errors;
    EXPECT_NE(overlap.out.find("Added 1 of 3 draws"), std::string::npos) << overlap.out;
    count(history, {2, 4, 6, 8, 10, 12});
    EXPECT_EQ(file(edition.hot_list_file), hot_list(history));

    // A kept date with other numbers: refused naming both, nothing written.
    const std::string kept = file(edition.kept_draws_file);
    write_file(folder.path / "conflict.csv",
               "1982-09-11,1,2,3,4,5,6,9\n1982-06-19,5,12,23,30,41,44,1\n");
    const Captured conflict = run({"hotlist", "import", "conflict.csv"});
    EXPECT_EQ(conflict.status, 1);
    EXPECT_EQ(conflict.errors, program() +
                                   "conflict.csv:2: 1982-06-19 draws 5 12 23 30 41 44 bonus 1 "
                                   "here, but the kept draw of that date is 5 12 23 30 41 45 "
                                   "bonus 1\n");
    EXPECT_EQ(file(edition.hot_list_file), hot_list(history));
    EXPECT_EQ(file(edition.kept_draws_file), kept);

    // --replace: the file's draws alone are kept and counted; a later import of the fixture
    // counts all twelve again.
    const Captured replaced = run({"hotlist", "import", "overlap.csv", "--replace"});
    ASSERT_EQ(replaced.status, 0) << replaced.errors;
    Counts three = no_counts();
    for (const auto& numbers : std::vector<std::array<int, 6>>{
             {3, 11, 19, 25, 38, 44}, {5, 12, 23, 30, 41, 45}, {2, 4, 6, 8, 10, 12}})
        count(three, numbers);
    EXPECT_EQ(file(edition.hot_list_file), hot_list(three));
    const Captured after = run({"hotlist", "import", "history.csv"});
    EXPECT_NE(after.out.find("Added 10 of 12 draws"), std::string::npos) << after.out;
    EXPECT_EQ(file(edition.hot_list_file), hot_list(history));
}

TEST_P(CommandWritesEndToEnd, ACheckRecordedAndLoggedTwiceCountsOnce) {
    const Edition& edition = GetParam();
    const std::vector<std::string> check{"check", "smiths", "3",  "11",       "19",   "25",
                                         "38",    "2",      "44", "--record", "--log"};
    const Captured first = run(check);
    ASSERT_EQ(first.status, 0) << first.errors;
    const std::string win_list = file(edition.win_list_file);
    ASSERT_EQ(win_list.size(), 83u);  // one winner
    Counts logged = no_counts();
    count(logged, {2, 3, 11, 19, 25, 38});
    EXPECT_EQ(file(edition.hot_list_file), hot_list(logged));

    const Captured second = run(check);
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_NE(second.out.find(std::string("Not recorded again: ") + edition.win_list_file +
                              " holds this draw for SMITHS already.\n"),
              std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find(std::string("Not logged again: ") + edition.kept_draws_file),
              std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("Recorded in"), std::string::npos) << second.out;
    EXPECT_EQ(file(edition.win_list_file), win_list);
    EXPECT_EQ(file(edition.hot_list_file), hot_list(logged));

    // Another group's entry of the same draw is its own; an imported draw logged counts nothing.
    ASSERT_EQ(run({"check", "jones", "3", "11", "19", "25", "38", "2", "44", "--record"}).status,
              0);
    EXPECT_EQ(file(edition.win_list_file).size(), 2u * 83u);
    ASSERT_EQ(run({"hotlist", "import", "history.csv"}).status, 0);
    for (const FixtureDraw& draw : kFixtureDraws)
        count(logged, draw.numbers);
    const Captured imported =
        run({"check", "jones", "44", "38", "25", "19", "11", "3", "7", "--log"});
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_NE(imported.out.find("Not logged again"), std::string::npos) << imported.out;
    EXPECT_EQ(file(edition.hot_list_file), hot_list(logged));
}

TEST_P(CommandWritesEndToEnd, CheckAllGoesOnPastTheGroupsItCannotReadAndNamesThemAtTheEnd) {
    const Edition& edition = GetParam();
    write_file(folder.path / edition.directory_file,
               directory_bytes({"SMITHS", "Gone", "Cut", "Jones"}));
    // Cut counts two tickets and holds one and a half.
    write_file(folder.path / "Cut",
               "2\r\n\" 1\"\r\n\" 2\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n"
               "\" 6\"\r\n\" 7\"\r\n\" 8\"\r\n");
    const Captured result =
        run({"check", "--all", "3", "11", "19", "25", "38", "2", "44", "--record"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, program() + "the file of group 'Gone' is missing\n" + program() +
                                 "the file of group 'Cut' is damaged: it ends before all the "
                                 "tickets it counts\n");
    EXPECT_NE(result.out.find("\nSMITHS: 1 winning ticket of 2\nJones: 0 winning tickets of 1\n"
                              "Recorded in "),
              std::string::npos)
        << result.out;
    // The groups checked are recorded, in one append: SMITHS's winner, then Jones's entry.
    const std::string list = file(edition.win_list_file);
    ASSERT_EQ(list.size(), 2u * 83u);
    EXPECT_EQ(static_cast<unsigned char>(list[0]), 2);
    EXPECT_EQ(list.substr(14, 7), "SMITHS ");
    EXPECT_EQ(list.substr(83 + 14, 7), "Jones  ");
}

TEST_P(CommandWritesEndToEnd, AnOutputThatFailsAfterTheWritesSaysWhatWasWritten) {
    const Edition& edition = GetParam();
    const Captured full = run_captured(
        "/bin/sh",
        {"-c", "exec \"$0\" check smiths 3 11 19 25 38 2 44 --record >/dev/full", edition.program},
        folder.path);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.errors, program() +
                               "cannot write the output: No space left on device; the command "
                               "recorded the draw in " +
                               edition.win_list_file + " all the same\n");
    EXPECT_EQ(file(edition.win_list_file).size(), 83u);

    // A reader that leaves after the first line: the writes stand, the status says the output
    // failed (a SIGPIPE death would be 141).
    std::vector<std::vector<int>> big(5000, {3, 11, 19, 25, 38, 44});
    write_file(folder.path / "BIG", group_bytes(big));
    write_file(folder.path / edition.directory_file, directory_bytes({"BIG"}));
    const Captured piped = run_captured(
        "/bin/sh",
        {"-c",
         "{ \"$0\" check BIG 3 11 19 25 38 2 44 --record --log; echo \"status $?\" >&2; } "
         "| head -n 1 >/dev/null",
         edition.program},
        folder.path);
    EXPECT_EQ(piped.errors, program() +
                                "cannot write the output: Broken pipe; the command recorded the "
                                "draw in " +
                                edition.win_list_file + " and logged it into " +
                                edition.hot_list_file + " all the same\nstatus 1\n");
    EXPECT_EQ(file(edition.win_list_file).size(), 83u + 5000u * 83u);
}

// Far more hits than the memory allowed holds: the backtest streams them; and a history the
// memory cannot hold fails with the reason, not an abort.
TEST_P(CommandWritesEndToEnd, ABacktestStreamsItsHitsAndRunsOutOfMemoryWithAReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#else
    const Edition& edition = GetParam();
    std::vector<std::vector<int>> same(10000, {1, 2, 3, 4, 5, 6});
    write_file(folder.path / "SMITHS", group_bytes(same));
    constexpr int kDraws = 300;
    std::string history;
    for (int d = 0; d < kDraws; ++d)
        history += nth_date(d) + ",1,2,3," + std::to_string(10 + d % 30) + ",40,41,42\n";
    write_file(folder.path / "hits.csv", history);
    // Every ticket holds three numbers of every draw: 3,000,000 hits of 24 bytes, more than
    // 100 MB of address space holds once kept.
    const Captured streamed =
        run_captured("/bin/sh",
                     {"-c", "ulimit -v 100000; \"$0\" backtest SMITHS hits.csv --csv | tail -n 1",
                      edition.program},
                     folder.path);
    EXPECT_EQ(streamed.errors, "");
    EXPECT_EQ(streamed.out, nth_date(kDraws - 1) + ",10000,3,3\n");

    std::string long_history;
    for (int d = 0; d < 1200000; ++d)
        long_history += nth_date(d) + ",1,2,3,4,5,6,7\n";
    write_file(folder.path / "long.csv", long_history);
    const Captured short_of_memory = run_captured(
        "/bin/sh", {"-c", "ulimit -v 60000; exec \"$0\" backtest SMITHS long.csv", edition.program},
        folder.path);
    EXPECT_EQ(short_of_memory.status, 1);
    EXPECT_EQ(short_of_memory.errors, program() + "not enough memory to finish the command\n");
#endif
}

}  // namespace
}  // namespace varko::testing
