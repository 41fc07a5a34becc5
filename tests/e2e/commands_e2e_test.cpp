// The commands for scripts run as the real programs of both editions with their output to a
// pipe: what they print, the files they leave, and what they refuse. The expected counts and
// money are worked out here from the fixture's draws written out by hand.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/history_fixture.h"
#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

// Ticket 1 wins the jackpot on 1982-06-12, ticket 2 five and the bonus on 1982-08-07.
const std::vector<std::vector<int>> kSmithsTickets{
    {3, 11, 19, 25, 38, 44}, {5, 12, 23, 30, 41, 45}, {1, 3, 11, 19, 40, 42}};

// GoogleTest builds a new fixture object for each test and edition, so a test starts from a new
// folder holding the directory file, two groups and the history, and may overwrite or remove them
// freely. The expected texts below rest on the three SMITHS tickets and the one Jones ticket
// written here.
struct CommandsEndToEnd : EditionTest {
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS", "Jones"}));
        write_file(folder.path / "SMITHS", group_bytes(kSmithsTickets));
        write_file(folder.path / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
        write_file(folder.path / "history.csv", kHistoryFixture);
    }
    // Returns once the program has ended, with its exit status, its output and its errors apart.
    // The program works in the fixture's folder, so file names in the arguments and in the
    // expected messages are relative ones.
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }
    // An absent file reads as the text "<missing>", so one comparison covers both the content and
    // the absence of a file, and a size of 9 means no file.
    std::string file(const char* name) { return file_bytes(folder.path / name); }

    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, CommandsEndToEnd, ::testing::ValuesIn(editions()), edition_name);

// The programs put their own file name before an error. The two editions differ in it, so expected
// errors are built from the path of the program under test.
std::string program_name(const Edition& edition) {
    return std::filesystem::path(edition.program).filename().string();
}

// True when a line of `out` holds exactly these words, blanks between them.
bool has_row(const std::string& out, const std::vector<std::string>& words) {
    // Both the line and the expected row are compared as lists of words, so column widths may
    // change without breaking a test, while a missing or an extra word in the line still fails it.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> found;
        for (std::string word; in >> word;)
            found.push_back(word);
        if (found == words) return true;
    }
    return false;
}

// How many numbers of `drawn` the ticket holds; its prize by the check's rule, or "".
std::string prize_of(const std::vector<int>& ticket, const std::array<int, 6>& drawn, int bonus,
                     int& matched) {
    // Set before the first return, so the caller can read it for a losing ticket too. The loop
    // goes over the drawn numbers and not over the ticket's, so a number that stands twice on a
    // ticket counts once.
    matched = 0;
    for (const int n : drawn)
        matched += std::count(ticket.begin(), ticket.end(), n) > 0 ? 1 : 0;
    const bool has_bonus = std::count(ticket.begin(), ticket.end(), bonus) > 0;
    if (matched < 3) return "";
    // The bonus matters with exactly five matches: four and the bonus is plain "4", and two and
    // the bonus has already returned "" above.
    if (matched == 5 && has_bonus) return "5+bonus";
    return std::to_string(matched);
}

// Puts the list on one line so that a failed comparison reads easily. Each CR and each LF becomes
// one blank, so the length stays the same and a missing line end still shows as a difference.
std::string hot_counts_text(const std::string& bytes) {
    std::string text = bytes;
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST_P(CommandsEndToEnd, ListPrintsTheTicketsAsStored) {
    write_file(folder.path / "Damaged",
               "1\r\n\" 1\"\r\n\" x\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n");
    // A group is found through the directory file, so the new file has to be listed there before a
    // command can name it. Jones drops out of the directory here, though its file stays.
    write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS", "Damaged"}));
    // Typed in small letters on purpose: the lookup ignores case, and the plain listing further
    // down prints the name as the directory spells it.
    const Captured csv = run({"list", "smiths", "--csv"});
    EXPECT_EQ(csv.status, 0) << csv.errors;
    EXPECT_EQ(csv.out,
              "ticket,n1,n2,n3,n4,n5,n6\n1,3,11,19,25,38,44\n2,5,12,23,30,41,45\n"
              "3,1,3,11,19,40,42\n");
    EXPECT_EQ(csv.errors, "");
    // A text that is no number prints empty.
    EXPECT_EQ(run({"list", "DAMAGED", "--csv"}).out, "ticket,n1,n2,n3,n4,n5,n6\n1,1,,3,4,5,6\n");
    // A file that ends before the tickets it counts is damaged, not a group of empty tickets.
    write_file(folder.path / "Damaged",
               "2\r\n\" 1\"\r\n\" x\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n");
    const Captured cut = run({"list", "DAMAGED", "--csv"});
    EXPECT_EQ(cut.status, 1);
    // The tickets read before the file broke off are not printed, so a script cannot take a part
    // of the group for the whole.
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.errors, program_name(GetParam()) +
                              ": the file of group 'Damaged' is damaged: it ends before all the "
                              "tickets it counts\n");
    const Captured plain = run({"list", "Smiths"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("Group SMITHS: 3 tickets\n"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("     2    5 12 23 30 41 45\n"), std::string::npos) << plain.out;
    // A number typed with a fraction is stored so and printed so, in the check's rows too.
    write_file(folder.path / "SMITHS",
               "1\r\n\" 1\"\r\n\" 7.5\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n");
    EXPECT_EQ(run({"list", "smiths", "--csv"}).out, "ticket,n1,n2,n3,n4,n5,n6\n1,1,7.5,3,4,5,6\n");
    // A number takes a blank and at least two places. 7.5 needs three, so it moves the rest of its
    // row one place to the right instead of being cut.
    EXPECT_NE(run({"list", "smiths"}).out.find("     1    1 7.5  3  4  5  6\n"), std::string::npos);
    // Drawn are 1 3 4 7 8 9 with bonus 10. The ticket matches 1, 3 and 4, which gives 3; were 7.5
    // cut to 7, the row would say 4.
    EXPECT_EQ(run({"check", "smiths", "1", "3", "4", "7", "8", "9", "10", "--csv"}).out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\nSMITHS,1,1,7.5,3,4,5,6,3,3\n");
}

// A ticket lists as the number the check scores it as: the leading decimal number of its text.
TEST_P(CommandsEndToEnd, TextsListAsTheNumbersTheCheckCountsThemAs) {
    write_file(folder.path / "SMITHS",
               "1\r\n\"1e3\"\r\n\" 1abc\"\r\n\" 3x\"\r\n\"abc\"\r\n\" 0\"\r\n\" -.5\"\r\n");
    // The texts in order: 1e3 gives 1 because an exponent is not read, 1abc gives 1, 3x gives 3,
    // abc has no leading number and prints empty, 0 stays 0, and -.5 gains its zero as -0.5.
    EXPECT_EQ(run({"list", "smiths", "--csv"}).out, "ticket,n1,n2,n3,n4,n5,n6\n1,1,1,3,,0,-0.5\n");
    // 1 and 3 drawn: the ticket holds two of them (its 1 twice counts once), no prize.
    EXPECT_EQ(run({"check", "smiths", "1", "3", "4", "7", "8", "9", "10", "--csv"}).out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n");
    // The text without a number still takes its blank and two places, which keeps the 0 after it
    // in its own column.
    EXPECT_NE(run({"list", "smiths"}).out.find("     1    1  1  3     0 -0.5\n"), std::string::npos)
        << run({"list", "smiths"}).out;
}

// A line too long or a name cut at a NUL damages the file: refused, never read as shorter.
TEST_P(CommandsEndToEnd, DamagedDirectoriesAndGroupFilesAreRefused) {
    const Edition& edition = GetParam();
    const std::string directory = edition.directory_file;
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        std::string reason;
    };
    // The NUL case passes its length, 23, because a string built from the bare literal would end
    // at the NUL and the case would test a shorter file. In the last case substr(3) cuts off the
    // "3\r\n" count of the good group file, so that a count of 2 and one number of 70,000 figures,
    // above the limit of 65,536 bytes, can stand before the rest.
    const Case cases[] = {
        {"a name longer than a line may be", directory,
         "2\r\n\"" + std::string(70000, 'N') + "\"\r\n\"SMITHS\"\r\n",
         "Cannot read " + directory + ": it has a line longer than 64 KiB"},
        {"a name holding a NUL", directory, std::string("2\r\n\"SMITHS\"\r\n\"Jo\0nes\"\r\n", 23),
         directory + " is damaged: name 2 holds a NUL byte"},
        {"a number longer than a line may be", "SMITHS",
         "2\r\n\" " + std::string(70000, '7') + "\"\r\n" + group_bytes(kSmithsTickets).substr(3),
         "Cannot read SMITHS: it has a line longer than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again by hand to bring back the directory and the group files, since the case
        // before has overwritten one of them. It does not touch the win list, which is why that is
        // removed separately on the next line.
        SetUp();
        std::filesystem::remove(folder.path / edition.win_list_file);
        write_file(folder.path / c.file, c.bytes);
        // A check of every group passes a damaged group file over, naming it, and goes on with
        // the others; a damaged directory stops it.
        const bool group_file = c.file != directory;
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"list", "SMITHS"},
              std::vector<std::string>{"check", "--all", "1", "2", "3", "4", "5", "6", "7",
                                       "--record"}}) {
            const Captured refused = run(arguments);
            // True for a single combination, the check of all groups over a damaged group file. A
            // list of the damaged group itself has nothing to go on with, and without a readable
            // directory no group is known.
            const bool goes_on = group_file && arguments.front() == "check";
            EXPECT_EQ(refused.status, 1);
            // Compares two truths, so it fails both when Jones is missing from a check that should
            // go on and when Jones appears in a run that should have stopped. The line feed before
            // the name ties the match to the start of a line.
            EXPECT_EQ(refused.out.find("\nJones: 0 winning tickets of 1\n") != std::string::npos,
                      goes_on)
                << refused.out;
            if (!goes_on) {
                EXPECT_EQ(refused.out, "");
            }
            EXPECT_EQ(refused.errors, program_name(edition) + ": " + c.reason + "\n");
        }
        // A refused file keeps its bytes: neither command repairs or shortens it.
        EXPECT_EQ(file_bytes(folder.path / c.file), c.bytes);
        // The list command records nothing, so the size comes from the check alone. A damaged
        // group file leaves one record of 83 bytes for Jones, which has no winner but still gets
        // an entry; a damaged directory leaves no file.
        EXPECT_EQ(file(edition.win_list_file).size(), group_file ? 83u : 9u)
            << "Jones recorded alone, or nothing (\"<missing>\")";
    }
}

TEST_P(CommandsEndToEnd, CheckAllRecordsAndLogsTheDraw) {
    const Edition& edition = GetParam();
    // Typed in any order; 3 11 19 25 38 and the bonus 44 on ticket 1.
    const Captured csv = run(
        {"check", "--all", "38", "3", "19", "25", "11", "2", "44", "--csv", "--record", "--log"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    // The draw is 2 3 11 19 25 38 with bonus 44. Ticket 1 holds five of them and the 44, ticket 3
    // holds 3, 11 and 19, and ticket 2 holds none. Jones holds just the 11, so it gets no row here
    // although it does get an entry in the win list.
    EXPECT_EQ(csv.out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n"
              "SMITHS,1,3,11,19,25,38,44,5,5+bonus\n"
              "SMITHS,3,1,3,11,19,40,42,3,3\n");
    // Two entries: SMITHS with two winners (records 1-2), Jones without (record 3).
    const std::string list = file(edition.win_list_file);
    // A record is 83 bytes and holds one winning ticket; an entry without winners takes one record
    // as well. Two winners for SMITHS and the empty entry of Jones make three.
    ASSERT_EQ(list.size(), 3U * 83U);
    // Reads a two-byte number, low byte first. The casts to unsigned char keep a byte of 128 or
    // more from turning negative and filling the upper bits. `record` counts from 0 here, so
    // record 3 of the comment above is index 2.
    const auto count_at = [&](std::size_t record, std::size_t at) {
        return static_cast<unsigned char>(list[record * 83 + at]) |
               static_cast<unsigned char>(list[record * 83 + at + 1]) << 8;
    };
    // The first two bytes of the list hold its number of records, 3. The next two bytes of an
    // entry's first record hold its winners: 2 for SMITHS and 0 for Jones.
    EXPECT_EQ(count_at(0, 0), 3);
    EXPECT_EQ(count_at(0, 2), 2);
    EXPECT_EQ(count_at(2, 2), 0);
    // The group name starts at byte 14 and is filled with blanks to seven places; the text of the
    // draw follows directly at byte 21.
    EXPECT_EQ(list.substr(14, 7), "SMITHS ");
    EXPECT_EQ(list.substr(2 * 83 + 14, 7), "Jones  ");
    // The numbers were typed as 38 3 19 25 11 2, so this also shows that the draw is sorted before
    // it is stored.
    EXPECT_EQ(list.substr(21, 23), "2 3 11 19 25 38 B# 44  ");
    std::vector<std::pair<int, int>> logged;
    // The bonus 44 is left out: the hot list counts the six drawn numbers and not the bonus.
    for (const int n : {2, 3, 11, 19, 25, 38})
        logged.emplace_back(n, 1);
    EXPECT_EQ(hot_counts_text(file(edition.hot_list_file)),
              hot_counts_text(hot_list_bytes(edition.maxnum, logged)));

    // Without --record and --log nothing is written.
    const Captured plain = run({"check", "jones", "6", "7", "8", "20", "21", "22", "9"});
    // 6, 7 and 8 are on the Jones ticket, so this check has a winner that could have been recorded
    // and logged. Without one, the unchanged files below would prove less.
    EXPECT_EQ(plain.status, 0) << plain.errors;
    EXPECT_NE(plain.out.find("Jones: 1 winning ticket of 1\n"), std::string::npos) << plain.out;
    EXPECT_EQ(file(edition.win_list_file).size(), 3U * 83U);
    EXPECT_EQ(hot_counts_text(file(edition.hot_list_file)),
              hot_counts_text(hot_list_bytes(edition.maxnum, logged)));
}

TEST_P(CommandsEndToEnd, CheckAllOfNoGroupRecordsNothingAndSaysSo) {
    const Edition& edition = GetParam();
    write_file(folder.path / edition.directory_file, directory_bytes({}));
    const Captured plain = run({"check", "--all", "1", "2", "3", "4", "5", "6", "7", "--record"});
    // No group to check is not a failure: the status is 0 even with --record, and the output
    // carries the explanation.
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_NE(plain.out.find(std::string("Nothing recorded: ") + edition.directory_file +
                             " lists no group.\n"),
              std::string::npos)
        << plain.out;
    EXPECT_EQ(plain.out.find("Recorded in"), std::string::npos) << plain.out;
    // The file must not come into being at all; an empty win list would be a different state for
    // whatever reads it next.
    EXPECT_FALSE(std::filesystem::exists(folder.path / edition.win_list_file));
}

TEST_P(CommandsEndToEnd, CheckKeepsAGroupNameWithACommaOneFieldAndALongNameInItsColumn) {
    write_file(folder.path / GetParam().directory_file,
               directory_bytes({"SMITHS", "Office, Pool"}));
    write_file(folder.path / "Office, Pool", group_bytes({{6, 7, 8, 9, 10, 11}}));
    const Captured csv = run({"check", "--all", "6", "7", "8", "9", "10", "11", "12", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    // The comma would split the name into two fields, so the name is put in quotes, while SMITHS
    // in the tests above stays without them. SMITHS has at most the 11 in this draw and gives no
    // row.
    EXPECT_EQ(csv.out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n"
              "\"Office, Pool\",1,6,7,8,9,10,11,6,6\n");
    // Every row's ticket number ends in the column of the head's "ticket".
    const Captured plain = run({"check", "--all", "3", "11", "19", "6", "7", "8", "12"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    std::istringstream lines(plain.out);
    std::size_t ticket_end = 0;
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        // The place just after the word "ticket" in the head. The tickets' numbers are
        // right-aligned, so their last figure must stand directly before it.
        if (line.starts_with("group ")) ticket_end = line.find("ticket") + 6;
        // The blank after the name keeps out the summary lines, which have a colon there, such as
        // "SMITHS: 2 winning tickets".
        if (!line.starts_with("SMITHS ") && !line.starts_with("Office, Pool ")) continue;
        ++rows;
        // Stops the test if a row comes before the head. With ticket_end still 0, the index
        // ticket_end - 1 below would wrap round to a huge value.
        ASSERT_GT(ticket_end, 0U);
        EXPECT_NE(line[ticket_end - 1], ' ') << line;
        EXPECT_EQ(line[ticket_end], ' ') << line;
    }
    // Tickets 1 and 3 of SMITHS hold 3, 11 and 19, and the pool's ticket holds 6, 7, 8 and 11.
    // Without this count the loop would pass on an output that has no rows.
    EXPECT_EQ(rows, 3) << plain.out;
}

TEST_P(CommandsEndToEnd, WrongUsageAndFailuresWriteNothing) {
    const Edition& edition = GetParam();
    // The smallest number out of range, 50 in an edition that goes to 49. It tests the limit
    // itself, which a far larger number would not.
    const std::string over = std::to_string(edition.maxnum + 1);
    const std::string name = program_name(edition) + ": ";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string first_line;
    };
    // Status 2 is for a command typed wrongly, status 1 for a well-formed command that could not
    // be carried out. Several cases ask for --record or --log, so that a refusal coming too late
    // would leave a file behind.
    const Case cases[] = {
        {{"check", "smiths", "1", "2", "3", "4", "5", over, "7", "--record"},
         2,
         "check: '" + over + "' is not a whole number from 1 to " + std::to_string(edition.maxnum)},
        {{"check", "smiths", "1", "2", "3", "4", "5", "-6", "7"},
         2,
         "check: '-6' is not a whole number from 1 to " + std::to_string(edition.maxnum)},
        {{"check", "smiths", "1", "2", "3", "4", "5", "5.0", "7"},
         2,
         "check: '5.0' is not a whole number from 1 to " + std::to_string(edition.maxnum)},
        {{"check", "smiths", "1", "2", "3", "4", "2", "6", "7", "--log"},
         2,
         "check: the number '2' is given twice"},
        {{"check", "--all", "1", "2", "3", "4", "5", "6", "6", "--record"},
         2,
         "check: the bonus '6' is one of the six numbers"},
        {{"check", "smiths", "1", "2", "3"}, 2, "check: missing arguments"},
        {{"list", "smiths", "--pdf"}, 2, "unknown option '--pdf'"},
        {{"odds", "now"}, 2, "odds: unexpected argument 'now'"},
        {{"hotlist", "export", "x"}, 2, "hotlist: unknown action 'export'"},
        {{"check", "brown", "1", "2", "3", "4", "5", "6", "7", "--record", "--log"},
         1,
         std::string("group 'brown' is not listed in ") + edition.directory_file},
        {{"backtest", "smiths", "nowhere.csv"},
         1,
         "cannot read nowhere.csv: No such file or directory"},
        {{"hotlist", "import", "history.csv.gz"},
         1,
         "cannot read history.csv.gz: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const Captured result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        // Just the start is compared, because a usage error goes on with the usage text. The line
        // feed in the expected text makes sure that the first line ends where the case says.
        EXPECT_TRUE(result.errors.starts_with(name + c.first_line + "\n")) << result.errors;
        // Ties the usage text to status 2 in both directions: a failure at run time must not bury
        // its reason under it.
        EXPECT_EQ(result.errors.find("Usage: ") != std::string::npos, c.status == 2)
            << result.errors;
    }
    // A history larger than any lottery's is refused, not read into the memory whole.
    write_file(folder.path / "huge.csv", "");
    // One byte over the limit of 64 MiB. resize_file extends the empty file without the test
    // having to write 64 MiB itself.
    std::filesystem::resize_file(folder.path / "huge.csv", (std::uintmax_t{64} << 20) + 1);
    const Captured huge = run({"hotlist", "import", "huge.csv"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.errors, name + "huge.csv: larger than 64 MiB, too large for a draw history\n");
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");
    std::filesystem::remove(folder.path / "huge.csv");

    // A damaged group is named at the end; the others are checked and recorded.
    write_file(folder.path / "SMITHS", "many\r\n");
    const Captured damaged = run({"check", "--all", "1", "2", "3", "4", "5", "6", "7", "--record"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.errors,
              name + "the file of group 'SMITHS' is damaged: its first line is no ticket count\n");
    EXPECT_NE(damaged.out.find("\nJones: 0 winning tickets of 1\nRecorded in "), std::string::npos)
        << damaged.out;
    const std::string recorded = file(edition.win_list_file);
    // One record, the entry of Jones. As the win list has not been removed since the start of the
    // test, the size also shows that none of the refused commands above recorded anything.
    ASSERT_EQ(recorded.size(), 83u);
    EXPECT_EQ(recorded.substr(14, 7), "Jones  ");
    std::filesystem::remove(folder.path / edition.win_list_file);
    // A hot list that cannot be read stops a logged check before the win list is written.
    write_file(folder.path / "SMITHS", group_bytes(kSmithsTickets));
    write_file(folder.path / edition.hot_list_file, "");
    const Captured unreadable =
        run({"check", "smiths", "1", "2", "3", "4", "5", "6", "7", "--record", "--log"});
    EXPECT_EQ(unreadable.status, 1);
    // A hot list that exists but is empty counts as unreadable, unlike a missing one, which a
    // logged check starts anew.
    EXPECT_EQ(unreadable.errors, name + "Cannot read " + edition.hot_list_file + ": it is empty\n");
    EXPECT_EQ(file(edition.hot_list_file), "");
    std::filesystem::remove(folder.path / edition.hot_list_file);
    std::filesystem::remove(folder.path / edition.directory_file);
    const Captured missing = run({"list", "smiths"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors,
              name + "No Group Files Exist (" + edition.directory_file + " is missing)\n");
    // The win list was removed before the check with the unreadable hot list, so its absence shows
    // that this check, too, recorded nothing despite --record.
    EXPECT_EQ(file(edition.win_list_file), "<missing>");
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");
}

TEST_P(CommandsEndToEnd, HotListImportAddsOrReplacesKeepingTheBackup) {
    const Edition& edition = GetParam();
    // Number 1 starts with a count of 5, so that adding and replacing give different results: the
    // import must keep the five, and --replace must drop them.
    write_file(folder.path / edition.hot_list_file, hot_list_bytes(edition.maxnum, {{1, 5}}));
    const Captured added = run({"hotlist", "import", "history.csv"});
    ASSERT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(added.out, std::string("Added 12 draws from 1982-06-12 to 1982-08-28 to ") +
                             edition.hot_list_file + ".\n");
    // One element more than there are numbers, so that number n has its count at index n; index 0
    // stays unused.
    std::vector<int> counts(static_cast<std::size_t>(edition.maxnum) + 1, 0);
    for (const FixtureDraw& draw : kFixtureDraws) {
        for (const int n : draw.numbers)
            ++counts[static_cast<std::size_t>(n)];
    }
    std::vector<std::pair<int, int>> expected;
    for (int n = 1; n <= edition.maxnum; ++n)
        expected.emplace_back(n, counts[static_cast<std::size_t>(n)] + (n == 1 ? 5 : 0));
    const std::string after_add = hot_list_bytes(edition.maxnum, expected);
    EXPECT_EQ(file(edition.hot_list_file), after_add);

    // One bad line at the end: nothing is written.
    write_file(folder.path / "bad.csv", std::string(kHistoryFixture) + "\n1982-09-04,1,2,3\n");
    const Captured refused = run({"hotlist", "import", "bad.csv", "--replace"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors,
              program_name(edition) +
                  ": bad.csv:17: 3 numbers after the date, and a draw needs seven: the six "
                  "drawn and the bonus\n");
    EXPECT_EQ(file(edition.hot_list_file), after_add);

    // The dates are kept already from the first import, yet the twelve draws are counted again: a
    // replacement starts from the file alone.
    const Captured replaced = run({"hotlist", "import", "history.csv", "--replace"});
    ASSERT_EQ(replaced.status, 0) << replaced.errors;
    expected.clear();
    for (int n = 1; n <= edition.maxnum; ++n)
        expected.emplace_back(n, counts[static_cast<std::size_t>(n)]);
    EXPECT_EQ(file(edition.hot_list_file), hot_list_bytes(edition.maxnum, expected));
    // The backup is the list as it stood just before the replacement, with the five of number 1
    // still in it.
    EXPECT_EQ(file((std::string(edition.hot_list_file) + ".bak").c_str()), after_add);
}

// A hot list that holds no counts is never counted into: its first damaged line is named and
// nothing is written; a replacement keeps its own bytes as the backup.
TEST_P(CommandsEndToEnd, ADamagedOrLinkedHotListIsRefusedAndReplacedOnlyWithItsBytesKept) {
    const Edition& edition = GetParam();
    const std::string name = program_name(edition) + ": ";
    const std::string list = edition.hot_list_file;
    const std::string backup = list + ".bak";
    const std::vector<std::string> logged{"check", "smiths", "1", "2",        "3",    "4",
                                          "5",     "6",      "7", "--record", "--log"};
    struct Case {
        const char* name;
        std::string bytes;
        long line;
    };
    const Case cases[] = {
        {"random bytes", "\x8f\x13\xff\x01\xfe\r\n\x02", 1},
        {"NUL bytes", std::string(200, '\0'), 1},
        {"text after counts", "4\r\n5\r\nsix\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left a backup. Removing it makes sure that the comparison at the end
        // of the loop sees the one made in this case.
        std::filesystem::remove(folder.path / backup);
        write_file(folder.path / list, c.bytes);
        const std::string reason = name + list + " is damaged: line " + std::to_string(c.line) +
                                   " is no count as the program writes it (figures, CR LF)\n";
        // Adding to the list and logging a draw both need the old counts, so both give the same
        // reason. The logged check has --record too, and the win list must still be missing
        // afterwards.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"hotlist", "import", "history.csv"}, logged}) {
            const Captured refused = run(arguments);
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.errors, reason);
        }
        EXPECT_EQ(file(list.c_str()), c.bytes);
        EXPECT_EQ(file(edition.win_list_file), "<missing>");
        // A replacement does not count on from the old list, so it goes through where the two
        // commands above are refused, and the damaged bytes move to the backup unchanged.
        const Captured replaced = run({"hotlist", "import", "history.csv", "--replace"});
        ASSERT_EQ(replaced.status, 0) << replaced.errors;
        EXPECT_EQ(replaced.out, "Made " + list +
                                    " from 12 draws from 1982-06-12 to 1982-08-28 (the old list "
                                    "kept in " +
                                    backup + ").\n");
        EXPECT_EQ(file(backup.c_str()), c.bytes);
    }

    // No list: nothing is kept, and the command does not say it was.
    std::filesystem::remove(folder.path / list);
    std::filesystem::remove(folder.path / backup);
    const Captured made = run({"hotlist", "import", "history.csv", "--replace"});
    ASSERT_EQ(made.status, 0) << made.errors;
    EXPECT_EQ(made.out, "Made " + list + " from 12 draws from 1982-06-12 to 1982-08-28.\n");
    EXPECT_EQ(file(backup.c_str()), "<missing>");

    // A list that is a link is refused as a linked win list is, never replaced.
    std::filesystem::remove(folder.path / list);
    write_file(folder.path / "counts", hot_list_bytes(edition.maxnum, {{1, 5}}));
    // The target is relative and so is found from the folder of the link. This is one link to a
    // good list and no loop; the message expected below is the system's text for ELOOP, which
    // open() also gives for a link when it is told not to follow one.
    std::filesystem::create_symlink("counts", folder.path / list);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"hotlist", "import", "history.csv"},
          std::vector<std::string>{"hotlist", "import", "history.csv", "--replace"}, logged}) {
        const Captured refused = run(arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.errors,
                  name + "Cannot open " + list + ": Too many levels of symbolic links\n");
    }
    // The two ways of getting this wrong are checked apart: renaming a new file over the list
    // would turn the link into a plain file, and writing through the link would change "counts".
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path / list));
    EXPECT_EQ(file("counts"), hot_list_bytes(edition.maxnum, {{1, 5}}));
    EXPECT_EQ(file(edition.win_list_file), "<missing>");
}

// A folder used only by scripts is cleared of what a program that died mid-write left, as the
// screens' start clears it; a command that changes nothing leaves the folder alone.
TEST_P(CommandsEndToEnd, CommandsThatChangeTheFolderRemoveStaleTemporaries) {
    const auto now = std::filesystem::file_time_type::clock::now();
    // The time is set after the writing, since writing the file would set it back to the present.
    // Ages are taken from `now`, read once before the loop.
    const auto leave = [&](const char* name, std::chrono::minutes age) {
        write_file(folder.path / name, "1\r\n");
        std::filesystem::last_write_time(folder.path / name, now - age);
    };
    struct Case {
        std::vector<std::string> arguments;
        bool removes;
    };
    // A check changes the folder when it has --record or --log, and list and backtest do not
    // change it; the second column follows from that.
    const Case cases[] = {
        {{"list", "smiths"}, false},
        {{"backtest", "smiths", "history.csv"}, false},
        {{"check", "smiths", "1", "2", "3", "4", "5", "6", "7", "--record"}, true},
        {{"check", "smiths", "1", "2", "3", "4", "5", "6", "7", "--log"}, true},
        {{"hotlist", "import", "history.csv"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        // The two ages lie on either side of the limit after which a temporary file counts as left
        // behind. Both files are made again for each case because the case before may have removed
        // the older one.
        leave(".varko-4242-17.tmp", std::chrono::minutes(11));
        leave(".varko-4242-18.tmp", std::chrono::minutes(9));  // a live save elsewhere
        const Captured done = run(c.arguments);
        ASSERT_EQ(done.status, 0) << done.errors;
        EXPECT_EQ(!std::filesystem::exists(folder.path / ".varko-4242-17.tmp"), c.removes);
        EXPECT_TRUE(std::filesystem::exists(folder.path / ".varko-4242-18.tmp"));
    }
}

TEST_P(CommandsEndToEnd, HistoriesComeFromRegularFilesOrTheStandardInputNeverWaitingOnAFifo) {
    const Edition& edition = GetParam();
    const std::string name = program_name(edition) + ": ";
    // Nobody writes to this FIFO. An ordinary open for reading would wait for a writer and hang
    // the test, so the refusal has to come from the kind of file before any waiting.
    ASSERT_EQ(::mkfifo((folder.path / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.path / "folder.csv");
    struct Refused {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Refused refusals[] = {
        {{"hotlist", "import", "fifo"}, "cannot read fifo: not a regular file (a FIFO)"},
        {{"backtest", "smiths", "fifo"}, "cannot read fifo: not a regular file (a FIFO)"},
        {{"hotlist", "import", "folder.csv"},
         "cannot read folder.csv: not a regular file (a directory)"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.reason);
        const Captured refused = run(r.arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.errors, name + r.reason + "\n");
    }
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");

    // "-" is the standard input, and a pipe named /dev/stdin is read as it always was.
    const std::string program = "'" + std::string(edition.program) + "'";
    // The shell returns the status of the last command of a pipeline, so the status checked below
    // is the program's and not that of cat.
    const Captured piped = run_captured(
        "/bin/sh", {"-c", "cat history.csv | " + program + " hotlist import -"}, folder.path);
    ASSERT_EQ(piped.status, 0) << piped.errors;
    EXPECT_EQ(piped.out, std::string("Added 12 draws from 1982-06-12 to 1982-08-28 to ") +
                             edition.hot_list_file + ".\n");
    // This is a pipe as well, but one reached by the name /dev/stdin: the refusal of FIFOs must
    // not take it in.
    const Captured through_dev = run_captured(
        "/bin/sh", {"-c", "cat history.csv | " + program + " backtest smiths /dev/stdin --csv"},
        folder.path);
    ASSERT_EQ(through_dev.status, 0) << through_dev.errors;
    EXPECT_TRUE(through_dev.out.starts_with("date,ticket,matched,prize\n1982-06-12,1,6,6\n"))
        << through_dev.out;

    // Out of date order: the earliest and the latest, and that the file is not in order.
    write_file(folder.path / "backwards.csv",
               "2024-01-06,1,2,3,4,5,7,8\n2024-01-03,1,2,3,4,5,8,9\n2024-01-10,1,2,3,4,5,9,10\n");
    const Captured backwards = run({"hotlist", "import", "backwards.csv"});
    ASSERT_EQ(backwards.status, 0) << backwards.errors;
    // The file begins with 01-06, and the message must say 01-03: the span is the smallest and the
    // largest date, not the first and the last line.
    EXPECT_EQ(backwards.out, std::string("Added 3 draws from 2024-01-03 to 2024-01-10 (the "
                                         "earliest and the latest: the file is not in date "
                                         "order) to ") +
                                 edition.hot_list_file + ".\n");
}

TEST_P(CommandsEndToEnd, HotListImportWaitsForTheFoldersLock) {
    const Edition& edition = GetParam();
    // Another program holds the folder's lock, as a screen does while it logs a draw.
    const int lock = ::open((folder.path / ".varko.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    // flock is advisory and holds off just those programs that ask for the same lock. That the
    // program does ask for this file shows in the error expected below.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // Held past the wait: the lock is not had, nothing is written.
    const Captured given_up = run_captured(edition.program, {"hotlist", "import", "history.csv"},
                                           folder.path, {"VARKO_LOCK_WAIT_SECONDS=1"});
    // The variable cuts the wait to one second, which keeps the test short; the message repeats
    // the length of the wait.
    EXPECT_EQ(given_up.status, 1);
    EXPECT_EQ(given_up.errors,
              program_name(edition) +
                  ": Cannot lock .varko.lock: another program in this folder held it for 1 "
                  "second\n");
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");

    Captured imported;
    // run() returns when the program has ended, and the program cannot end before the lock is
    // released here, so it needs a thread of its own. `imported` belongs to that thread until
    // join() and must not be read earlier.
    std::thread import([&] { imported = run({"hotlist", "import", "history.csv"}); });
    // Gives the program time to start and to reach the lock. On a slow machine it may not be there
    // yet; then the check below still passes, so the pause can miss a mistake but cannot raise a
    // false alarm.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(file(edition.hot_list_file), "<missing>") << "written while the lock was held";
    ::flock(lock, LOCK_UN);
    import.join();
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_NE(file(edition.hot_list_file), "<missing>");

    // A recorded and logged check that cannot have the folder's lock records nothing either.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const Captured check =
        run_captured(edition.program,
                     {"check", "smiths", "1", "2", "3", "4", "5", "6", "7", "--record", "--log"},
                     folder.path, {"VARKO_LOCK_WAIT_SECONDS=1"});
    EXPECT_EQ(check.status, 1);
    // The lock is needed before the first of the two writes, so no entry is left in the win list
    // without its draw in the hot list.
    EXPECT_EQ(file(edition.win_list_file), "<missing>");
    ::flock(lock, LOCK_UN);
    ::close(lock);
}

TEST_P(CommandsEndToEnd, BacktestScoresEveryTicketOverTheHistory) {
    const Edition& edition = GetParam();
    std::string expected_csv = "date,ticket,matched,prize\n";
    std::string expected_rows = "date        ticket  matched  prize\n";
    // The width is compared before subtracting because the sizes are unsigned and would wrap. A
    // text longer than its column stays whole; "12" at width 8 gets six blanks.
    const auto right_aligned = [](std::string text, std::size_t width) {
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    std::array<std::int64_t, 5> class_counts{};  // 3, 4, 5, 5+bonus, 6
    std::int64_t winnings = 0;
    for (const FixtureDraw& draw : kFixtureDraws) {
        for (std::size_t t = 0; t < kSmithsTickets.size(); ++t) {
            int matched = 0;
            const std::string prize =
                prize_of(kSmithsTickets[t], draw.numbers, draw.bonus, matched);
            // A ticket without a prize gives no row in either output, so the expected texts hold
            // winners alone, by draw and then by ticket.
            if (prize.empty()) continue;
            expected_csv += std::string(draw.date) + "," + std::to_string(t + 1) + "," +
                            std::to_string(matched) + "," + prize + "\n";
            expected_rows += std::string(draw.date) + right_aligned(std::to_string(t + 1), 8) +
                             right_aligned(std::to_string(matched), 9) + "  " + prize + "\n";
            // Turns a prize into its place in class_counts, which must be the order of
            // edition.payouts as well. Three, four and five matches give 0, 1 and 2 by matched -
            // 3; the jackpot needs its own case, since 6 - 3 would land on 5+bonus.
            const std::size_t k = prize == "5+bonus" ? 3 : prize == "6" ? 4 : matched - 3;
            ++class_counts[k];
            winnings += edition.payouts[k];
        }
    }
    // Makes sure that the fixture reaches the two highest classes. If a changed history lost them,
    // the rows below would compare zeros and the test would say nothing about them.
    ASSERT_GE(class_counts[4], 1);
    ASSERT_GE(class_counts[3], 1);
    const Captured csv = run({"backtest", "SMITHS", "history.csv", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_EQ(csv.out, expected_csv);

    const Captured plain = run({"backtest", "smiths", "history.csv"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    // The line feed added here is the blank line that ends the rows, so a row too many would fail.
    EXPECT_TRUE(plain.out.starts_with(expected_rows + "\n")) << plain.out;
    EXPECT_NE(plain.out.find("Group SMITHS, 3 tickets, 12 draws from 1982-06-12 to 1982-08-28\n"),
              std::string::npos)
        << plain.out;
    // Sets commas from the right: 1234567 becomes 1234,567 at place 4 and 1,234,567 at place 1.
    // The loop stops at 0, so 999 gets no comma in front. `at` is signed because it runs below
    // zero; the values here are not negative.
    const auto money = [](std::int64_t value) {
        std::string text = std::to_string(value);
        for (int at = static_cast<int>(text.size()) - 3; at > 0; at -= 3)
            text.insert(static_cast<std::size_t>(at), ",");
        return text;
    };
    // Three tickets over twelve draws at a stake of 1 each, 36 in all.
    const std::int64_t stake = 3 * 12;
    const char* labels[] = {"3", "4", "5", "5+bonus", "6"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(has_row(plain.out, {labels[k], std::to_string(class_counts[k]),
                                        money(class_counts[k] * edition.payouts[k])}))
            << labels[k] << "\n"
            << plain.out;
    }
    EXPECT_TRUE(has_row(plain.out, {"winnings", money(winnings)})) << plain.out;
    EXPECT_TRUE(has_row(plain.out, {"stake", money(stake)})) << plain.out;
    // A whole percentage, cut and not rounded. Multiplying comes first: winnings of 50 would give
    // 5000 / 36 = 138, while dividing first would lose the part after the 1 and give 100.
    EXPECT_TRUE(has_row(plain.out, {"return", std::to_string(winnings * 100 / stake) + "%"}))
        << plain.out;
}

TEST_P(CommandsEndToEnd, OddsFromTheEditionsGame) {
    const Edition& edition = GetParam();
    // C(n, 6) and the jackpot's payout, worked out here.
    std::int64_t draws = 1;
    // After step k the value is C(maxnum, k + 1), a whole number, so the division leaves no
    // remainder as long as the multiplication comes first. With 49 it runs 49, 1176, 18424 and
    // ends at 13,983,816.
    for (int k = 0; k < 6; ++k)
        draws = draws * (edition.maxnum - k) / (k + 1);
    const Captured odds = run({"odds"});
    ASSERT_EQ(odds.status, 0) << odds.errors;
    EXPECT_NE(odds.out.find("6        1/" + std::to_string(draws)), std::string::npos) << odds.out;
    // The same count once more as a fixed text with commas, so a mistake in the loop above cannot
    // hide the same mistake in the program. C(45, 6) is 8,145,060.
    EXPECT_NE(odds.out.find(edition.maxnum == 49 ? "1 in 13,983,816" : "1 in 8,145,060"),
              std::string::npos)
        << odds.out;
    // These percentages depend on the payouts of the editions as well as on the odds, so a change
    // to a payout means working them out again.
    EXPECT_NE(odds.out.find(edition.maxnum == 49 ? "Expected return of one ticket: 51.34%\n"
                                                 : "Expected return of one ticket: 32.91%\n"),
              std::string::npos)
        << odds.out;
}

TEST_P(CommandsEndToEnd, OutputThatCannotBeWrittenFailsWithTheReason) {
    const Edition& edition = GetParam();
    // /dev/full fails each write with "No space left on device". The shell is used for the
    // redirections, and the errors go to a file of their own because the output is the part that
    // breaks.
    const std::string command = "'" + edition.program + "' --data-dir '" + folder.path.string() +
                                "' list smiths >/dev/full 2>'" + (folder.path / "errors").string() +
                                "'";
    const int status = std::system(command.c_str());
    // The value from system() is a wait status; the exit code in it has a meaning only when the
    // process ended by itself, so this has to be checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(file("errors"),
              program_name(edition) + ": cannot write the output: No space left on device\n");
}

TEST_P(CommandsEndToEnd, TheDataFolderFromTheOptionOrTheEnvironment) {
    const Edition& edition = GetParam();
    // An empty folder to run in. It has neither a directory file nor groups, so a command that
    // ignored the option or the variable would fail here and not find Jones by chance.
    const TempFolder elsewhere;
    const Captured by_option = run_captured(
        edition.program, {"--data-dir", folder.path.string(), "list", "jones", "--csv"},
        elsewhere.path);
    EXPECT_EQ(by_option.status, 0) << by_option.errors;
    EXPECT_EQ(by_option.out, "ticket,n1,n2,n3,n4,n5,n6\n1,6,7,8,9,10,11\n");
    const Captured by_variable = run_captured(
        edition.program, {"check", "jones", "6", "7", "8", "9", "10", "11", "1", "--record"},
        elsewhere.path, {"VARKO_DATA_DIR=" + folder.path.string()});
    EXPECT_EQ(by_variable.status, 0) << by_variable.errors;
    // One record for the one winning ticket, in the folder the variable names. The next check
    // shows that the folder the program ran in got none.
    EXPECT_EQ(file(edition.win_list_file).size(), 83U);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path / edition.win_list_file));
    // The odds need no folder; the variable naming one that is not there does not stop them.
    const Captured odds = run_captured(edition.program, {"odds"}, elsewhere.path,
                                       {"VARKO_DATA_DIR=" + (elsewhere.path / "none").string()});
    EXPECT_EQ(odds.status, 0) << odds.errors;
}

}  // namespace
}  // namespace varko::testing
