// The hot list on the test console: logging a draw (creating the file), and the rebuild from
// the win list with its choice screen, its abort and its empty-win-list notice.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/text_values.h"
#include "editions/profiles.h"
#include "numbers/hot_list_rebuild.h"
#include "platform/kept_draws_file.h"
#include "records/hot_list.h"
#include "records/win_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::hot_list_bytes;
using testing::ScreenTest;
using testing::shows;
using testing::text_at;

// The texts are the same for every winner and need not match the draw: a rebuild counts the draw's
// numbers, not those of a winning ticket.
WinnerEntry winner(int match_count) {
    WinnerEntry entry;
    entry.winning_ticket_text = " 1 2 3 4 5 6";
    entry.matched_text = " 1 2 3";
    entry.match_count = match_count;
    return entry;
}

class HotListScreens : public ScreenTest {
  protected:
    using ScreenTest::ScreenTest;
    // Appends one entry to the win list through this session. With winners at 0 the entry records
    // a draw without a winner; above 0 it repeats the same winner that many times.
    void saved(const std::string& group, const Draw& draw, int winners = 0) {
        append_draw_entry(session, draw, group, std::vector<WinnerEntry>(winners, winner(3)));
    }
};

TEST_F(HotListScreens, LoggingCountsTheSixWinningNumbersNotTheBonus) {
    const Draw draw = Draw{{3, 11, 19, 25, 38, 44}, 7};
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    } cases[] = {
        {"missing file is created", std::nullopt,
         hot_list_bytes(49, {{3, 1}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}})},
        {"counts are added", hot_list_bytes(49, {{3, 4}, {7, 2}, {12, 9}}),
         hot_list_bytes(49,
                        {{3, 5}, {7, 2}, {11, 1}, {12, 9}, {19, 1}, {25, 1}, {38, 1}, {44, 1}})},
        {"short file grows to full", "0\r\n0\r\n2\r\n",
         hot_list_bytes(49, {{3, 3}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}})},
    };
    for (const Case& c : cases) {
        // Each case logs the draw anew: a draw kept already would count nothing.
        std::filesystem::remove(path("hotlist"));
        std::filesystem::remove(path("hotdraws"));
        if (c.before) write_file("hotlist", *c.before);
        session.reset_working_state();
        EXPECT_EQ(run([&](Session& s) { log_draw_numbers(s, draw); }), "returned") << c.name;
        EXPECT_EQ(read_file("hotlist"), c.after) << c.name;
    }
    // The backup is not removed between cases, so this one check covers all three: neither
    // creating a list nor adding to a sound or short one leaves a backup.
    EXPECT_EQ(read_file("hotlist.bak"), "<missing>");
}

// The screens read a damaged list as they always have, but what overwrites it keeps its bytes.
TEST_F(HotListScreens, ALogOrRebuildOverADamagedListKeepsItsBytesAsTheBackup) {
    // The first line is still readable, so number 1 keeps its count of 2 when the log adds to the
    // list. The rest holds no usable counts and reads as zeros.
    const std::string damaged = "2\r\nrandom \x01 bytes\n" + std::string(30, '\0');
    const Draw draw = Draw{{3, 11, 19, 25, 38, 44}, 7};
    write_file("hotlist", damaged);
    EXPECT_EQ(run([&](Session& s) { log_draw_numbers(s, draw); }), "returned");
    EXPECT_EQ(read_file("hotlist.bak"), damaged);
    EXPECT_EQ(read_file("hotlist"),
              hot_list_bytes(49, {{1, 2}, {3, 1}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}}));

    write_file("hotlist", damaged);
    // The backup from the log is removed so that the one checked below can only come from the
    // rebuild.
    std::filesystem::remove(path("hotlist.bak"));
    saved("SMITHS", draw);
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    EXPECT_EQ(read_file("hotlist.bak"), damaged);
    // A rebuild starts from zero, so the 2 of number 1 is gone. The draw was kept by the log above
    // and is also in the group's entry, yet it counts once.
    EXPECT_EQ(read_file("hotlist"),
              hot_list_bytes(49, {{3, 1}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}}));
}

TEST_F(HotListScreens, AListThatIsALinkIsRefusedAsALinkedWinListIs) {
    write_file("counts", hot_list_bytes(49, {{1, 5}}));
    // The target is relative and so resolves in the link's own folder, to the counts file written
    // above.
    std::filesystem::create_symlink("counts", path("hotlist"));
    saved("SMITHS", Draw{{1, 2, 3, 4, 5, 6}, 7});
    // Both ways of changing the list must refuse the link, so the rebuild and the log run through
    // the same checks.
    for (const auto& change : {std::function<void(Session&)>(rebuild_hot_list),
                               std::function<void(Session&)>([](Session& s) {
                                   log_draw_numbers(s, Draw{{1, 2, 3, 4, 5, 6}, 7});
                               })}) {
        EXPECT_EQ(run(change), "failure");
        // This is the system's text for ELOOP, which Linux also gives when a file opened with
        // O_NOFOLLOW is itself a link; one link is enough.
        EXPECT_EQ(failure->detail, "Cannot open hotlist: Too many levels of symbolic links");
    }
    // The link must neither be replaced by a plain file nor followed, so the file it points to
    // keeps its count.
    EXPECT_TRUE(std::filesystem::is_symlink(path("hotlist")));
    EXPECT_EQ(read_file("counts"), hot_list_bytes(49, {{1, 5}}));
    EXPECT_EQ(read_file("hotlist.bak"), "<missing>");
}

// A command that puts a new win list in place by rename (the old file kept under another name)
// leaves this program's open file behind: the rebuild reads the one at the path.
TEST_F(HotListScreens, RebuildReadsTheWinListAtItsPathNotTheOneOpenedBefore) {
    write_file("hotlist", hot_list_bytes(49, {{9, 9}}));
    // Saving through this session opens its win list. After the rename below, that open file is
    // the one now called winlst.old.
    saved("SMITHS", Draw{{1, 2, 3, 4, 5, 6}, 7});
    std::filesystem::rename(path("winlst"), path("winlst.old"));
    {
        // A second program with a session of its own creates the new winlst at the old path. The
        // block ends it before the rebuild runs.
        ProgramInFolder other(folder_);
        append_draw_entry(other.session, Draw{{10, 20, 30, 40, 41, 42}, 7}, "SMITHS", {});
    }
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    // Numbers 1 to 6 would be counted here if the rebuild had read the file opened before.
    EXPECT_EQ(read_file("hotlist"),
              hot_list_bytes(49, {{10, 1}, {20, 1}, {30, 1}, {40, 1}, {41, 1}, {42, 1}}));
    EXPECT_EQ(read_file("hotlist.bak"), hot_list_bytes(49, {{9, 9}}));
}

TEST_F(HotListScreens, RebuildOfOneGroupNeedsNoChoice) {
    write_file("hotlist", hot_list_bytes(49, {{1, 5}, {2, 6}}));
    // An entry of three winners is three records repeating one draw: it counts once.
    saved("SMITHS", Draw{{1, 2, 3, 4, 5, 6}, 7}, 3);
    saved("SMITHS", Draw{{1, 10, 20, 30, 40, 49}, 2});
    saved("SMITHS", Draw{{1, 10, 20, 30, 40, 48}, 3}, 1);
    // No key is typed: with one group in the win list the rebuild goes straight to counting.
    // Number 1 is in all three draws and gets 3. The bonuses 2 and 3 of the later draws add
    // nothing, so those numbers keep the 1 from the first draw.
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    EXPECT_EQ(read_file("hotlist"), hot_list_bytes(49, {{1, 3},
                                                        {2, 1},
                                                        {3, 1},
                                                        {4, 1},
                                                        {5, 1},
                                                        {6, 1},
                                                        {10, 2},
                                                        {20, 2},
                                                        {30, 2},
                                                        {40, 2},
                                                        {48, 1},
                                                        {49, 1}}));
    EXPECT_EQ(read_file("hotlist.bak"), hot_list_bytes(49, {{1, 5}, {2, 6}}));
    EXPECT_TRUE(shows(screen(), 12, 31, "Generating Numbers"));
    EXPECT_TRUE(colored(screen(), 12, 31, 18, kBlinking));
    // Row 2 is where the choice screen puts its title; empty, it shows that screen was never left
    // standing.
    EXPECT_EQ(text_at(screen(), 2), "");
}

// An imported history and a logged draw are kept: the rebuild counts the group's entries (one
// recorded twice counts twice) and then every kept draw that no entry of the group holds; a log
// of a kept draw counts nothing and shows nothing.
TEST_F(HotListScreens, ARebuildCountsTheKeptDrawsNoEntryOfTheGroupHolds) {
    // Draws a, b and c come in by import and f by a log; e is only ever in the win list. Number 11
    // is in both a and e, and 12 in both b and e, so a draw counted once too often or too seldom
    // shows in the sums.
    const Draw a{{3, 11, 19, 25, 38, 44}, 7};
    const Draw b{{5, 12, 23, 30, 41, 45}, 1};
    const Draw c{{1, 2, 3, 4, 5, 6}, 7};
    const Draw e{{8, 9, 10, 11, 12, 13}, 14};
    const Draw f{{20, 21, 22, 23, 24, 26}, 27};
    write_file("hotlist", hot_list_bytes(49, {{1, 5}}));
    std::vector<HistoryDraw> history;
    // The size of the history so far spaces the dates a week apart: June 12, 19 and 26.
    for (const Draw& draw : {a, b, c})
        history.push_back({date_of(1982, 6, 12 + static_cast<int>(history.size()) * 7),
                           draw.numbers, draw.bonus});
    ASSERT_TRUE(std::holds_alternative<HotListCounted>(
        import_kept_draws(hot_list_files(session), history, "h.csv", false)));
    session.reset_working_state();
    EXPECT_EQ(run([&](Session& s) { log_draw_numbers(s, f); }), "returned");
    saved("SMITHS", a, 1);
    saved("SMITHS", e);
    saved("SMITHS", e);

    // Logged again: nothing counted, nothing on the screen.
    const std::string before = read_file("hotlist");
    session.reset_working_state();
    // Cleared so that text found afterwards can only come from logging the kept draw.
    session.screen().clear();
    EXPECT_EQ(run([&](Session& s) { log_draw_numbers(s, a); }), "returned");
    EXPECT_EQ(read_file("hotlist"), before);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(text_at(screen(), row), "") << row;

    session.reset_working_state();
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    // Fifty places let a number be its own index; place 0 stays unused.
    std::vector<int> counts(50, 0);
    // The group's entries give a once and e twice; b, c and f come from the kept draws, where a is
    // passed over because an entry holds it. Number 11 thus gets 1 + 2 = 3, and counting a again
    // would make it 4.
    for (const Draw& counted : {a, e, e, b, c, f})
        for (const int n : counted.numbers)
            ++counts[static_cast<std::size_t>(n)];
    std::vector<std::pair<int, int>> expected;
    for (int n = 1; n <= 49; ++n)
        if (counts[static_cast<std::size_t>(n)] > 0)
            expected.emplace_back(n, counts[static_cast<std::size_t>(n)]);
    EXPECT_EQ(read_file("hotlist"), hot_list_bytes(49, expected));
}

TEST_F(HotListScreens, RebuildBacksUpAShortListCompletedWithZeros) {
    // Twenty lines of 9; the rebuild counts numbers past them, which the backup never takes.
    std::vector<std::pair<int, int>> nines;
    for (int n = 1; n <= 20; ++n)
        nines.emplace_back(n, 9);
    // The first argument is the count of lines, so this file stops at number 20, while the backup
    // must have all 49 lines with zeros from 21 on.
    write_file("hotlist", hot_list_bytes(20, nines));
    saved("SMITHS", Draw{{3, 11, 19, 25, 38, 44}, 7});
    saved("SMITHS", Draw{{3, 11, 19, 25, 38, 44}, 7});
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    EXPECT_EQ(read_file("hotlist.bak"), hot_list_bytes(49, nines));
    // Two entries of the same draw are two checks and count twice, unlike several winners within
    // one entry. Numbers 25, 38 and 44 lie past the short file's end, so their absence from the
    // backup shows that it was taken from the old counts.
    EXPECT_EQ(read_file("hotlist"),
              hot_list_bytes(49, {{3, 2}, {11, 2}, {19, 2}, {25, 2}, {38, 2}, {44, 2}}));
}

// Five entries of three groups, interleaved so that a group's entries are not neighbours. The list
// must offer the groups in order of first appearance: SMITHS, JONES, BROWNS.
class RebuildChoice : public HotListScreens {
  protected:
    using HotListScreens::HotListScreens;
    void SetUp() override {
        // File name and number range come from the profile because this setup also runs for each
        // edition.
        write_file(session.profile.hot_list_file, hot_list_bytes(session.profile.maxnum, {{9, 9}}));
        saved("SMITHS", Draw{{1, 2, 3, 4, 5, 6}, 7}, 2);
        saved("JONES", Draw{{11, 12, 13, 14, 15, 16}, 7});
        saved("SMITHS", Draw{{1, 2, 3, 4, 5, 45}, 7});
        saved("JONES", Draw{{11, 12, 13, 14, 15, 17}, 7}, 1);
        saved("BROWNS", Draw{{21, 22, 23, 24, 25, 26}, 7});
    }
    std::string hot_list() const { return read_file(session.profile.hot_list_file); }
    std::string backup() const { return read_file(session.profile.hot_list_backup_file); }
};

TEST_F(RebuildChoice, ChoiceScreenListsEachGroupOnceAndRefusesOtherKeys) {
    // With three groups the keys x, 4 and 0 all name none, which gives three bells; the script
    // then ends with the question still open.
    console.type("x40");
    EXPECT_EQ(run(rebuild_hot_list), "script ended");
    EXPECT_EQ(console.bells, 3);
    EXPECT_TRUE(shows(screen(), 2, 35, "SELECT LOTTO GROUP"));
    EXPECT_EQ(text_at(screen(), 4, 2), " 1 . SMITHS");
    EXPECT_EQ(text_at(screen(), 5, 2), " 2 . JONES");
    EXPECT_EQ(text_at(screen(), 6, 2), " 3 . BROWNS");
    EXPECT_EQ(text_at(screen(), 7), "");
    EXPECT_TRUE(shows(screen(), 20, 2, "Enter Choice By Number..."));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    // Asking alone changes nothing: the counts are replaced only after a group is chosen.
    EXPECT_EQ(hot_list(), hot_list_bytes(49, {{9, 9}}));
}

TEST_F(RebuildChoice, AbortLeavesTheHotListButRewritesTheBackup) {
    // A stale backup shows that the abort still replaces it: the list is copied even though no
    // group is ever counted.
    write_file("hotlist.bak", "old backup\r\n");
    console.type("\r");
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    EXPECT_EQ(hot_list(), hot_list_bytes(49, {{9, 9}}));
    EXPECT_EQ(backup(), hot_list_bytes(49, {{9, 9}}));
}

// The fixture is built anew for each edition, so the setup writes its files under that edition's
// names before the test body runs.
class RebuildChoiceInEachEdition : public testing::InEachEdition<RebuildChoice> {};
INSTANTIATE_TEST_SUITE_P(Editions, RebuildChoiceInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_P(RebuildChoiceInEachEdition, ChosenGroupAloneIsCounted) {
    const GameProfile& profile = session.profile;
    const int maxnum = profile.maxnum;
    struct Case {
        const char* key;
        std::vector<std::pair<int, int>> counted;
    } cases[] = {
        // An entry of two winners counts its draw once.
        {"1", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {45, 1}}},
        {"2", {{11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 1}, {17, 1}}},
    };
    for (const Case& c : cases) {
        // The case before has replaced the counts, so the old list is written again; otherwise the
        // backup would hold that case's result.
        write_file(profile.hot_list_file, hot_list_bytes(maxnum, {{9, 9}}));
        console.type(c.key);
        EXPECT_EQ(run(rebuild_hot_list), "quick pick") << c.key;
        EXPECT_EQ(hot_list(), hot_list_bytes(maxnum, c.counted)) << c.key;
        EXPECT_EQ(backup(), hot_list_bytes(maxnum, {{9, 9}})) << c.key;
        // One edition clears the list before its working notice, the other leaves it beside.
        EXPECT_EQ(text_at(screen(), 4, 2),
                  profile.rebuild_clears_choice_screen ? "" : " 1 . SMITHS")
            << c.key;
        EXPECT_TRUE(shows(screen(), 12, 31, "Generating Numbers")) << c.key;
    }
}

TEST_F(HotListScreens, RebuildWithAnEmptyWinListGoesBackToQuickPick) {
    // No win list is written at all, which the rebuild treats as an empty one. The counts stay as
    // they were, but the backup is made all the same.
    write_file("hotlist", hot_list_bytes(49, {{5, 5}}));
    console.type(" \r");
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    EXPECT_TRUE(shows(screen(), 12, 2, "The Win List File is empty"));
    EXPECT_TRUE(colored(screen(), 12, 2, 26, kReverse));
    EXPECT_TRUE(shows(screen(), 23, 25, "Press <ENTER KEY> For Main Menu"));
    EXPECT_EQ(read_file("hotlist"), hot_list_bytes(49, {{5, 5}}));
    EXPECT_EQ(read_file("hotlist.bak"), hot_list_bytes(49, {{5, 5}}));
}

TEST_F(HotListScreens, RebuildWithoutAHotListFailsBeforeTheBackup) {
    // The win list has an entry, so the missing hot list is the sole cause of the failure. Neither
    // that list nor a backup may be created on the way out.
    saved("SMITHS", Draw{{1, 2, 3, 4, 5, 6}, 7});
    EXPECT_EQ(run(rebuild_hot_list), "failure");
    EXPECT_EQ(failure->kind, FailureKind::FileNotFound);
    EXPECT_EQ(failure->notice, kHotListNotSetUp);
    EXPECT_EQ(read_file("hotlist"), "<missing>");
    EXPECT_EQ(read_file("hotlist.bak"), "<missing>");
}

TEST_F(HotListScreens, ManyGroupsAreAllChoosable) {
    struct Case {
        int groups;
        const char* answer;
        int chosen;
        int bells;
    } cases[] = {
        {9, "9", 9, 0},
        {12, "12\r", 12, 0},
        {15, "10\r", 10, 0},
        {30, "30\r", 30, 0},
        {40, "27\r", 27, 0},
        // Typed values outside 1 to the count name no group, though they round onto one.
        {12, "0.6\r12.4\r2.5\r", 2, 2},
        {20, "0.6\r1\r", 1, 1},
    };
    for (const Case& c : cases) {
        // Saving appends, so the groups of the case before must be removed or they would be listed
        // again.
        std::filesystem::remove(path("winlst"));
        write_file("hotlist", hot_list_bytes(49, {}));
        session.reset_working_state();
        // Group k's draw holds k, so the count of k shows which group was counted.
        for (int k = 1; k <= c.groups; ++k) {
            const int n = k;
            // With at most 40 groups, k never meets the shared numbers 41 to 45, so exactly one
            // count below 41 appears.
            saved("G" + std::to_string(k), Draw{{n, 41, 42, 43, 44, 45}, 1});
        }
        console.type(c.answer);
        console.bells = 0;
        EXPECT_EQ(run(rebuild_hot_list), "quick pick") << c.groups << " " << c.answer;
        // Of twelve groups, 0.6 and 12.4 are out of range and ring twice; 2.5 is within it and
        // goes to the even slot 2.
        EXPECT_EQ(console.bells, c.bells) << c.groups << " " << c.answer;
        std::vector<std::pair<int, int>> counted = {{c.chosen, 1}};
        for (int n = 41; n <= 45; ++n)
            counted.emplace_back(n, 1);
        EXPECT_EQ(read_file("hotlist"), hot_list_bytes(49, counted)) << c.groups << " " << c.answer;
    }
}

// The records of a win list written at once, record 1 counting them all.
std::string win_list_of(std::vector<WinListRecord> records) {
    std::string bytes;
    for (WinListRecord& record : records) {
        // The records are the function's own copies, so the count set here does not reach the
        // caller's.
        record.record_count = static_cast<int>(records.size());
        bytes += encode_record(record);
    }
    return bytes;
}

// Records made here differ only in group and draw; the remaining fields keep their defaults. The
// draw text is the six numbers, then "B#" and the bonus, which the rebuild leaves out.
WinListRecord entry_record(const std::string& group, const std::string& draw_text) {
    WinListRecord record;
    record.check_date = "06-12-1999";
    record.group_name = group;
    record.draw_text = draw_text;
    return record;
}

// A hundred groups checked twice: all against one draw, then each against a draw of its own in
// the opposite order. Whichever group is chosen, on any page, its two entries alone count.
TEST_F(HotListScreens, RebuildAmongAHundredGroupsCountsTheChosenGroupsEntries) {
    const int groups = 100;
    // The remainder puts the first number between 1 and 37, so it never repeats one of 38 to 42
    // within a draw. Group 1 gets 2, group 37 gets 1 and group 100 gets 27.
    const auto own_numbers = [](int k) { return std::vector<int>{1 + k % 37, 38, 39, 40, 41, 42}; };
    std::vector<WinListRecord> records;
    for (int k = 1; k <= groups; ++k)
        records.push_back(entry_record("G" + std::to_string(k), "1 2 3 4 5 6 B# 7"));
    // Going backwards varies the distance between a group's two entries: group 100 has records 100
    // and 101, while group 1 has the first and the last of the 200.
    for (int k = groups; k >= 1; --k) {
        std::string text;
        for (const int n : own_numbers(k))
            text += std::to_string(n) + " ";
        records.push_back(entry_record("G" + std::to_string(k), text + "B# 7"));
    }
    write_file("winlst", win_list_of(records));
    for (const int chosen : {1, 9, 17, 64, 65, 100}) {
        write_file("hotlist", hot_list_bytes(49, {}));
        session.reset_working_state();
        console.type(std::to_string(chosen) + "\r");
        EXPECT_EQ(run(rebuild_hot_list), "quick pick") << chosen;
        std::vector<int> counts(50, 0);
        for (const int n : {1, 2, 3, 4, 5, 6})
            ++counts[static_cast<std::size_t>(n)];
        // The two draws can share a number: group 1 has 2 in the common draw and in its own, so 2
        // is expected to count twice.
        for (const int n : own_numbers(chosen))
            ++counts[static_cast<std::size_t>(n)];
        std::vector<std::pair<int, int>> expected;
        for (int n = 1; n <= 49; ++n)
            if (counts[static_cast<std::size_t>(n)] > 0)
                expected.emplace_back(n, counts[static_cast<std::size_t>(n)]);
        EXPECT_EQ(read_file("hotlist"), hot_list_bytes(49, expected)) << chosen;
    }
}

// Hand-edited names: bytes that are no printable character show as "?", and the names that
// then read alike are one group, offered once and counted together.
TEST_F(HotListScreens, RebuildTakesNamesThatReadAlikeAsOneGroup) {
    // The bytes 0x01 and 0x7F both show as "?", so these two names and the one with a real
    // question mark all read SM?THS.
    write_file("winlst", win_list_of({entry_record("SM\x01THS", "1 2 3 4 5 6 B# 7"),
                                      entry_record("JONES", "11 12 13 14 15 16 B# 7"),
                                      entry_record("SM\x7FTHS", "1 2 3 4 5 40 B# 7"),
                                      entry_record("SM?THS", "1 2 3 4 5 41 B# 7"),
                                      entry_record("JONES\xE9", "11 12 13 14 15 17 B# 7")}));
    write_file("hotlist", hot_list_bytes(49, {}));
    // A refused key followed by the end of the script leaves the list on the screen to be checked.
    console.type("x");
    EXPECT_EQ(run(rebuild_hot_list), "script ended");
    EXPECT_EQ(text_at(screen(), 4, 2), " 1 . SM?THS");
    EXPECT_EQ(text_at(screen(), 5, 2), " 2 . JONES");
    // The replaced byte still counts as a character, so this name stays a different group from
    // JONES.
    EXPECT_EQ(text_at(screen(), 6, 2), " 3 . JONES?");
    EXPECT_EQ(text_at(screen(), 7), "");

    session.reset_working_state();
    console.type("1");
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    // All three spellings are counted under the one choice: 1 to 5 are in each draw and get 3,
    // while 6, 40 and 41 are in one draw each.
    EXPECT_EQ(
        read_file("hotlist"),
        hot_list_bytes(49, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 1}, {40, 1}, {41, 1}}));
}

// Win lists no program of ours wrote: the rebuild reads what it can, never writes outside the
// counts, and leaves the win list as it was.
TEST_F(HotListScreens, RebuildFromDamagedWinListsKeepsAWholeHotList) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing trial
    // number names the same bytes on every run.
    std::mt19937 generator(11);
    for (int trial = 0; trial < 40; ++trial) {
        // The length runs from 83 to 1582 bytes: at least one whole record of 83, usually with a
        // partial one at the end.
        std::string bytes(83 + generator() % 1500, ' ');
        for (char& c : bytes)
            c = static_cast<char>(generator() % 256);
        // Small counts, so the walk visits many records; some winner counts are negative. The
        // draw texts hold numbers of any size and sign.
        const std::string number_characters = " 0123456789-.";
        // Only whole records are shaped; a partial one at the end stays random.
        for (std::size_t at = 0; at + 83 <= bytes.size(); at += 83) {
            // The low byte of a count from 1 to 30, with a zero high byte after it.
            bytes[at] = static_cast<char>(1 + generator() % 30);
            bytes[at + 1] = '\0';
            bytes[at + 2] = static_cast<char>(generator() % 6 - 2);
            // The high byte extends the sign: a winner count of -2 is stored as FE FF, and those
            // from 0 to 3 get a zero here.
            bytes[at + 3] = bytes[at + 2] < 0 ? '\xFF' : '\0';
            for (std::size_t k = 21; k < 44; ++k)
                bytes[at + k] = number_characters[generator() % number_characters.size()];
        }
        write_file("winlst", bytes);
        write_file("hotlist", hot_list_bytes(49, {{4, 4}}));
        session.reset_working_state();
        // The Enter completes the answer when ten or more names make it a typed line; with fewer,
        // the 1 is enough.
        console.type("1\r");
        EXPECT_EQ(run(rebuild_hot_list), "quick pick") << "trial " << trial;
        // Compared inside EXPECT_TRUE so that a failure prints the trial and not two long runs of
        // random bytes.
        EXPECT_TRUE(read_file("winlst") == bytes) << "trial " << trial << ": the win list changed";
        // Whatever was read, the list must come out whole: 49 values made of digits alone, so a
        // minus sign or a point in any of them fails.
        const std::vector<std::string> counts = split_values(read_file("hotlist"));
        ASSERT_EQ(counts.size(), 49u) << "trial " << trial;
        for (const std::string& count : counts) {
            EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos)
                << "trial " << trial << ": " << count;
        }
    }
}

}  // namespace
}  // namespace varko
