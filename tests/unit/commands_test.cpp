// The commands run from their table in-process: a name of one word or two finds its row, a
// first word alone or with an unknown action is wrong usage, the usage lists every row, and a
// lock another program holds is waited for on the injected clock and given up at its limit.
#include <gtest/gtest.h>

#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/built_in_games.h"
#include "core/win_list_record.h"
#include "platform/lock_waiter.h"
#include "support/data_files.h"
#include "support/history_fixture.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko::testing {
namespace {

// Runs commands in-process through run_command and compares exit status, output and errors as
// whole texts, so a changed blank or line end is a failure. Each test has its own temporary folder
// and clock, and run() builds a DataFolder on that folder before handing both to the command.
// Lookup and quoting are tested directly, without a run. The lock test holds a lock in this same
// process before it calls run(), then measures the wait by the clock's own seconds.
struct CommandsTest : ::testing::Test {
    CommandRun run(std::vector<std::string> arguments, double lock_wait = 60) {
        return run_command(game, DataFolder(folder.path), clock, lock_wait, arguments);
    }

    TempFolder folder;
    FakeClock clock;
    const Game& game = lotto_game();
};

// The lookup settles only the name. "hotlist import" finds its row with no FILE after it, because
// missing arguments are refused later, by the command's usage check. "hotlist" alone or with
// "export" finds none, since no row bears either name.
TEST_F(CommandsTest, ANameOfOneWordOrTwoFindsItsRow) {
    struct Case {
        std::vector<std::string> arguments;
        const char* row;  // nullptr: none
    } cases[] = {
        {{"list", "SMITHS"}, "list"},
        {{"hotlist", "import", "draws.csv"}, "hotlist import"},
        {{"hotlist", "import"}, "hotlist import"},
        {{"hotlist"}, nullptr},
        {{"hotlist", "export"}, nullptr},
        {{"importer"}, nullptr},
        {{"odds"}, "odds"},
    };
    for (const Case& c : cases) {
        const CommandEntry* entry = find_command(c.arguments);
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        if (c.row == nullptr) {
            EXPECT_EQ(entry, nullptr);
        } else {
            // Stops the test on a null entry, which the next line would dereference.
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->name, c.row);
        }
    }
    // Tells a first word that needs an action from a word that begins no row. "import" is only the
    // second word of a name, so it does not count.
    EXPECT_TRUE(begins_a_command("hotlist"));
    EXPECT_FALSE(begins_a_command("import"));
}

// Wrong usage exits with 2, prints nothing to the output and puts the reason above the full usage
// in the errors. The expected usage is built from the table, so a new row needs no change here.
TEST_F(CommandsTest, WrongUsageNamesTheCommandAndGivesEveryRowsUsage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{"hotlist"}, "hotlist: missing arguments"},
        {{"hotlist", "export", "x"}, "hotlist: unknown action 'export'"},
        {{"hotlist", "import"}, "hotlist import: missing arguments"},
        {{"odds", "now"}, "odds: unexpected argument 'now'"},
    };
    // The first line begins with "Usage: " and the later ones with seven blanks, the same width,
    // so that the commands stand in one column.
    std::string usage;
    for (const CommandEntry& entry : command_table())
        usage += (usage.empty() ? "Usage: " : "       ") + command_usage_line(game, entry) + "\n";
    EXPECT_EQ(command_usage(game), usage);
    for (const Case& c : cases) {
        const CommandRun result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.reason;
        EXPECT_EQ(result.out, "") << c.reason;
        EXPECT_EQ(result.errors, "lvarko: " + c.reason + "\n" + usage);
    }
    // The data folder is an option only of the commands that read it.
    const auto line_of = [&](std::string_view name) {
        for (const CommandEntry& entry : command_table())
            if (entry.name == name) return command_usage_line(game, entry);
        // A name with no row gives an empty text, which fails the comparison below.
        return std::string();
    };
    // These two lines are spelled out because the usage above is built with command_usage_line
    // itself and would follow any change in it.
    EXPECT_EQ(line_of("hotlist import"), "lvarko [--data-dir DIR] hotlist import FILE [--replace]");
    EXPECT_EQ(line_of("odds"), "lvarko odds");
}

// Quotes are needed for a comma, a quote mark, or a blank at either end; a blank between words and
// an empty text stay bare. A quote mark inside is doubled, so THE "A" TEAM has two marks on each
// side of the A besides the outer pair.
TEST(CommandOutput, ACsvFieldIsQuotedWhenItsTextWouldNotComeBackWhole) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"SMITHS", "SMITHS"},
        {"", ""},
        {"A B", "A B"},
        {" SMITHS", "\" SMITHS\""},
        {"SMITHS ", "\"SMITHS \""},
        {" ", "\" \""},
        {"SMITH, J", "\"SMITH, J\""},
        {"THE \"A\" TEAM", "\"THE \"\"A\"\" TEAM\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv_field(c.text), c.field) << "'" << c.text << "'";
}

// Every kind of ticket a file holds lists and checks as stored: numbers the program wrote, of
// eight and nine figures too, fractions, texts that are no number and an empty ticket, each
// field in its column of three and a wider one after a blank.
TEST_F(CommandsTest, TicketsOfEveryKindListAndCheckAsStored) {
    write_file(folder.path / "lotlist", "1\r\n\"ODD\"\r\n");
    // The first line is the count of tickets, and each six lines after it are one ticket. The
    // fourth ticket is six empty texts.
    write_file(folder.path / "ODD",
               "5\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n"
               "\" 3\"\r\n\" 12345678\"\r\n\" 123456789\"\r\n\" 19\"\r\n\"-9999999\"\r\n\" 44\"\r\n"
               "\" 7.5\"\r\n\" 11\"\r\n\"\"\r\n\" 25\"\r\n\" 38\"\r\n\"x\"\r\n"
               "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
               "\" 05\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\"-0.5\"\r\n\" 1e3\"\r\n");
    // A text that is no number and an empty one both give an empty field, as in ticket 3. The text
    // " 05" is listed as 5 and " 1e3" as 1.
    EXPECT_EQ(run({"list", "ODD", "--csv"}).out,
              "ticket,n1,n2,n3,n4,n5,n6\n"
              "1,3,11,19,25,38,44\n"
              "2,3,12345678,123456789,19,-9999999,44\n"
              "3,7.5,11,,25,38,\n"
              "4,,,,,,\n"
              "5,5,11,19,25,-0.5,1\n");
    // The column of three counts the blank before a number of two figures. 7.5 fills all three
    // places, so it takes a further blank and moves the rest of its row one place to the right.
    EXPECT_EQ(run({"list", "ODD"}).out,
              "Group ODD: 5 tickets\n\nticket  numbers\n"
              "     1    3 11 19 25 38 44\n"
              "     2    3 12345678 123456789 19 -9999999 44\n"
              "     3   7.5 11    25 38   \n"
              "     4                    \n"
              "     5    5 11 19 25 -0.5  1\n");
    // Ticket 2 matches 3, 19 and 44, ticket 3 matches 11, 25 and 38, and ticket 5 matches 11, 19
    // and 25. The empty ticket 4 matches nothing and has no row, yet it counts among the five of
    // the last line.
    EXPECT_EQ(run({"check", "ODD", "3", "11", "19", "25", "38", "44", "7"}).out,
              "Draw   3 11 19 25 38 44  bonus 7\n\n"
              "group     ticket  numbers             matched  prize\n"
              "ODD            1    3 11 19 25 38 44        6  6\n"
              "ODD            2    3 12345678 123456789 19 -9999999 44        3  3\n"
              "ODD            3   7.5 11    25 38           3  3\n"
              "ODD            5    5 11 19 25 -0.5  1        3  3\n"
              "\nODD: 4 winning tickets of 5\n");
    // The CSV form has only the header and the winning rows, without the draw line and the closing
    // count.
    EXPECT_EQ(run({"check", "ODD", "3", "11", "19", "25", "38", "44", "7", "--csv"}).out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n"
              "ODD,1,3,11,19,25,38,44,6,6\n"
              "ODD,2,3,12345678,123456789,19,-9999999,44,3,3\n"
              "ODD,3,7.5,11,,25,38,,3,3\n"
              "ODD,5,5,11,19,25,-0.5,1,3,3\n");
}

TEST_F(CommandsTest, ALockHeldElsewhereIsWaitedForOnTheClockAndGivenUpAtItsLimit) {
    write_file(folder.path / "draws.csv", kHistoryFixture);
    const std::string history = (folder.path / "draws.csv").string();
    struct Case {
        const char* name;
        // The file held during the run. It also decides how it is held: "winlst" by a lock on the
        // record file, the others by a FileLock.
        const char* locked;
        std::vector<std::string> arguments;
    } cases[] = {
        {"an import", ".varko.lock", {"hotlist", "import", history}},
        {"a logged check",
         ".varko.lock",
         {"check", "--all", "1", "2", "3", "4", "5", "6", "7", "--log"}},
        {"a recorded check",
         "winlst",
         {"check", "--all", "3", "11", "19", "25", "38", "44", "7", "--record"}},
        {"a ledger change", ".varko.lock", {"ledger", "SMITHS", "join", "Ann"}},
    };
    write_file(folder.path / "lotlist", directory_bytes({"SMITHS"}));
    // The ticket equals the six numbers of the recorded check, so that case has a win to record
    // when it meets the lock.
    write_file(folder.path / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lock is declared after the record file it refers to, so it is destroyed first, while
        // the file still exists.
        std::optional<RecordFile> win_list;
        std::optional<RecordFile::Lock> win_list_lock;
        std::optional<FileLock> folder_lock;
        if (std::string_view(c.locked) == "winlst") {
            win_list.emplace(folder.path / "winlst", kWinListRecordBytes);
            win_list_lock.emplace(*win_list);
        } else {
            folder_lock.emplace(folder.path / c.locked);
        }
        // Read after the lock is taken, because opening the record file creates it. Before that
        // the file would read as missing and the comparison below would fail.
        const std::string win_list_before = file_bytes(folder.path / "winlst");
        // All cases share one clock, so the wait is measured from here and not from zero.
        const double start = clock.seconds;
        const CommandRun result = run(c.arguments, 5);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, "lvarko: Cannot lock " + std::string(c.locked) +
                                     ": another program in this folder held it for 5 seconds\n");
        // Given up once the limit is reached, not a retry later.
        EXPECT_GE(clock.seconds - start, 5.0);
        // The last retry may begin just before the limit and end up to one interval after it. The
        // 1e-9 allows for rounding in the sum of the seconds.
        EXPECT_LE(clock.seconds - start,
                  5.0 + std::chrono::duration<double>(kLockRetryInterval).count() + 1e-9);
        // The folder is shared by the cases too, so a file written by one of them would also show
        // in those after it.
        EXPECT_EQ(file_bytes(folder.path / "hotlist"), "<missing>");
        EXPECT_EQ(file_bytes(folder.path / "winlst"), win_list_before);
        EXPECT_EQ(file_bytes(folder.path / "ledger"), "<missing>");
    }
}

}  // namespace
}  // namespace varko::testing
