// The commands an organiser reaches for beside the screens, run as the real programs of both
// editions: groups, winlist, check --date, group import and simulate. The expected lines are
// worked out here from the tickets and draws written out by hand.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

// Against the draw 3 11 19 25 38 44 and the bonus 7: ticket 1 the jackpot, ticket 3 three.
const std::vector<std::vector<int>> kSmithsTickets{
    {3, 11, 19, 25, 38, 44}, {5, 12, 23, 30, 41, 45}, {1, 3, 11, 19, 40, 42}};

// Fixture for the tests below. GoogleTest builds a fresh object for each test and edition, so
// files that one test writes into `folder` do not reach the next. GetParam() supplies the program
// to run, its file names, its highest number and its payouts, which lets one test body serve the
// editions.
struct OrganiserCommands : EditionTest {
    // Starts a test with two listed groups and no win list, hot list or kept draws, a state
    // several tests rely on when they expect "<missing>" or an empty listing. Jones shares only
    // the 11 with the draw 3 11 19 25 38 44, so it is the group that wins nothing.
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS", "Jones"}));
        write_file(folder.path / "SMITHS", group_bytes(kSmithsTickets));
        write_file(folder.path / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
    }
    // Hands the program the test's folder, so a bare name in the arguments, such as june.txt,
    // means a file the test has just written there. The result carries the exit status and the two
    // output streams separately.
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }
    // An absent file reads as the text "<missing>", so the tests can prove that a refused command
    // wrote nothing with a plain comparison.
    std::string file(const std::string& name) { return file_bytes(folder.path / name); }
    // The start of an error line: the program's file name without its folders, then a colon and a
    // blank. It is derived from the path that is run, so the expected messages hold for either
    // edition.
    std::string prefix() const {
        return std::filesystem::path(GetParam().program).filename().string() + ": ";
    }

    TempFolder folder;
};
// Runs each TEST_P of this fixture once per entry of editions(), with edition_name giving the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Editions, OrganiserCommands, ::testing::ValuesIn(editions()),
                         edition_name);

// Today's date as the programs take it (the local one), YYYY-MM-DD, moved by `days`.
std::string local_date(int days) {
    // The cast comes before the multiplication, so the seconds are computed in time_t and not in
    // int. local_date(1) adds 86400 seconds and serves as tomorrow.
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    // Ten characters and the terminating null fit with room to spare.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// --- groups ---------------------------------------------------------------------------------

TEST_P(OrganiserCommands, GroupsListsEachGroupWithItsTicketsAndNamesTheUnreadable) {
    const Edition& edition = GetParam();
    const Captured csv = run({"groups", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_EQ(csv.out, "group,tickets\nSMITHS,3\nJones,1\n");
    EXPECT_EQ(csv.errors, "");

    // Directory order; a missing and a damaged file have no count, and fail the run at the end.
    write_file(folder.path / edition.directory_file,
               directory_bytes({"Gone", "SMITHS", "Broken", "Office, Pool"}));
    // "many" stands where the count of tickets belongs, which makes the file damaged and not
    // merely empty.
    write_file(folder.path / "Broken", "many\r\n");
    // An existing group without tickets must show 0, unlike the blank count of a file that cannot
    // be read. The comma in its name also forces the quotes in the CSV row.
    write_file(folder.path / "Office, Pool", group_bytes({}));
    const Captured partial = run({"groups", "--csv"});
    // The exit status reports the two bad files even though the rows are printed in full.
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(partial.out, "group,tickets\nGone,\nSMITHS,3\nBroken,\n\"Office, Pool\",0\n");
    // The messages follow the directory's order as the rows do: Gone comes before Broken.
    EXPECT_EQ(partial.errors,
              prefix() + "the file of group 'Gone' is missing\n" + prefix() +
                  "the file of group 'Broken' is damaged: its first line is no ticket count\n");

    // The same folder as a table. Rows without a count end after the name, with no trailing
    // blanks, and the closing line counts the four listed names, including the two whose files
    // cannot be read.
    const Captured plain = run({"groups"});
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out,
              "group          tickets\n"
              "Gone\n"
              "SMITHS               3\n"
              "Broken\n"
              "Office, Pool         0\n"
              "\n"
              "4 of 26 groups in " +
                  std::string(edition.directory_file) + "\n");

    std::filesystem::remove(folder.path / edition.directory_file);
    const Captured none = run({"groups"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.errors,
              prefix() + "No Group Files Exist (" + edition.directory_file + " is missing)\n");
    // The directory is still missing here, yet the answer is status 2 and the argument's message:
    // the arguments are judged before the folder is looked at.
    const Captured wrong = run({"groups", "SMITHS"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.errors.starts_with(prefix() + "groups: unexpected argument 'SMITHS'\n"))
        << wrong.errors;
}

// --- check --date and winlist -------------------------------------------------------------

TEST_P(OrganiserCommands, CheckRecordsTheDateGivenAndWinlistListsEveryTicketAndDraw) {
    const Edition& edition = GetParam();
    // The six numbers come unsorted and the bonus last; the list must show the draw ascending.
    // SMITHS gets two entries, ticket 1 with six matches and ticket 3 with 3 11 19, while ticket 2
    // has none. Jones wins nothing but still gets one entry, so this run records three.
    const Captured jackpot = run({"check", "--all", "44", "3", "25", "11", "38", "19", "7",
                                  "--record", "--date", "1982-06-12"});
    ASSERT_EQ(jackpot.status, 0) << jackpot.errors;
    // 3 11 19 25 38 and the bonus 40 on ticket 1; 3 11 19 40 on ticket 3.
    const Captured second =
        run({"check", "smiths", "3", "11", "19", "25", "38", "45", "44", "--record"});
    ASSERT_EQ(second.status, 0) << second.errors;
    // The second draw adds two entries: ticket 1 matches 3 11 19 25 38 and also holds the bonus
    // 44, ticket 3 matches 3 11 19. Ticket 2 holds just the 45.
    const std::string list = file(edition.win_list_file);
    // Three entries and then two, 83 bytes apiece. This is an ASSERT because the substr calls
    // below would throw on a list too short for their offsets.
    ASSERT_EQ(list.size(), 5U * 83U);
    // In a record the date starts at offset 4 and is kept as MM-DD-YYYY, although the option takes
    // YYYY-MM-DD.
    EXPECT_EQ(list.substr(4, 10), "06-12-1982");
    const std::string today = local_date(0);
    // Turns YYYY-MM-DD into the stored order: the month from offset 5, the day from 8, the year
    // from 0. So 1982-06-12 would become 06-12-1982.
    const std::string stored_today =
        today.substr(5, 2) + "-" + today.substr(8, 2) + "-" + today.substr(0, 4);
    // 3 * 83 skips the first run's entries. The second run had no --date, so its first entry
    // carries today's date.
    EXPECT_EQ(list.substr(3 * 83 + 4, 10), stored_today);

    const Captured csv = run({"winlist", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    // The listing turns the stored dates back into YYYY-MM-DD and keeps the order of recording.
    // The Jones entry leaves ticket, matched and prize empty, and five numbers with the bonus show
    // 5 under matched but 5+bonus under prize.
    EXPECT_EQ(csv.out,
              "date,group,draw,bonus,ticket,matched,prize\n"
              "1982-06-12,SMITHS,3 11 19 25 38 44,7,3 11 19 25 38 44,6,6\n"
              "1982-06-12,SMITHS,3 11 19 25 38 44,7,1 3 11 19 40 42,3,3\n"
              "1982-06-12,Jones,3 11 19 25 38 44,7,,,\n" +
                  today + ",SMITHS,3 11 19 25 38 45,44,3 11 19 25 38 44,5,5+bonus\n" + today +
                  ",SMITHS,3 11 19 25 38 45,44,1 3 11 19 40 42,3,3\n");
    EXPECT_EQ(run({"winlist", "--csv", "--group", "Jones"}).out,
              "date,group,draw,bonus,ticket,matched,prize\n"
              "1982-06-12,Jones,3 11 19 25 38 44,7,,,\n");
    // The name stands for its listed group as in the other commands.
    EXPECT_EQ(run({"winlist", "--csv", "--group", "jones"}).out,
              run({"winlist", "--csv", "--group", "Jones"}).out);

    // The table form of the entry without a win: the row stops after the bonus, with no blanks for
    // the empty columns.
    const Captured plain = run({"winlist", "--group", "Jones"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_EQ(plain.out,
              "date        group    draw                bonus  ticket              matched  prize\n"
              "1982-06-12  Jones     3 11 19 25 38 44      7\n");
    // Looks at a ticket with a one-digit number: numbers are padded to two places, so the 1 has an
    // extra blank before it and the ticket columns line up.
    const Captured row = run({"winlist"});
    EXPECT_NE(row.out.find("1982-06-12  SMITHS    3 11 19 25 38 44      7    1  3 11 19 40 42"
                           "        3  3\n"),
              std::string::npos)
        << row.out;
}

// Both names shorten to "SYNDIC-" in a record, so the list cannot tell the two groups apart.
// Asking for either must therefore bring up the entries of both.
TEST_P(OrganiserCommands, WinlistTellsGroupsByTheSevenCharactersTheRecordKeeps) {
    const Edition& edition = GetParam();
    write_file(folder.path / edition.directory_file, directory_bytes({"SYNDIC-A", "SYNDIC-B"}));
    write_file(folder.path / "SYNDIC-A", group_bytes({{1, 2, 3, 4, 5, 6}}));
    write_file(folder.path / "SYNDIC-B", group_bytes({{1, 2, 3, 7, 8, 9}}));
    // SYNDIC-A holds the whole draw and SYNDIC-B holds 1 2 3, so there is one entry for each group
    // to look up.
    ASSERT_EQ(run({"check", "--all", "1", "2", "3", "4", "5", "6", "10", "--record"}).status, 0);
    const Captured both = run({"winlist", "--csv", "--group", "SYNDIC-A"});
    ASSERT_EQ(both.status, 0) << both.errors;
    const std::string today = local_date(0);
    // The group column shows the seven characters kept, not the name asked for, and SYNDIC-B's
    // three matches appear although the filter named SYNDIC-A.
    EXPECT_EQ(both.out, "date,group,draw,bonus,ticket,matched,prize\n" + today +
                            ",SYNDIC-,1 2 3 4 5 6,10,1 2 3 4 5 6,6,6\n" + today +
                            ",SYNDIC-,1 2 3 4 5 6,10,1 2 3 7 8 9,3,3\n");
    // A group no longer listed is found by its name as given; none there is said so.
    const Captured gone = run({"winlist", "--group", "Brown"});
    // A name without entries is an answer and not a failure, hence status 0.
    EXPECT_EQ(gone.status, 0) << gone.errors;
    EXPECT_NE(gone.out.find("No entry of group Brown in " + std::string(edition.win_list_file)),
              std::string::npos)
        << gone.out;
}

// Covers a list that does not exist yet, wrong arguments, an ambiguous name and a list that is a
// symbolic link.
TEST_P(OrganiserCommands, WinlistOfNoListAndItsRefusals) {
    const Edition& edition = GetParam();
    // No file at all counts as an empty list: the CSV keeps its header so that a reader still
    // finds the columns, and the plain form says it in words.
    const Captured empty = run({"winlist", "--csv"});
    EXPECT_EQ(empty.status, 0) << empty.errors;
    EXPECT_EQ(empty.out, "date,group,draw,bonus,ticket,matched,prize\n");
    EXPECT_NE(run({"winlist"}).out.find(std::string(edition.win_list_file) + " holds no entry.\n"),
              std::string::npos);

    // Status 2 marks wrong usage, status 1 a well-formed command that the folder's contents make
    // impossible. first_line is the message without the program's prefix.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string first_line;
    };
    // Two listed names that differ just in case. "smiths" equals neither exactly, so the last case
    // below has no single group to stand for.
    write_file(folder.path / edition.directory_file, directory_bytes({"Smiths", "SMITHS"}));
    // The link is in place before the cases run, so they also show that each of these refusals
    // comes before any complaint about the list itself. Its target is not created by the test.
    std::filesystem::create_symlink("elsewhere", folder.path / edition.win_list_file);
    const Case cases[] = {
        {{"winlist", "--group"}, 2, "option '--group' needs a value"},
        {{"winlist", "--group", "A", "--group", "B"}, 2, "option '--group' is given twice"},
        {{"winlist", "SMITHS"}, 2, "winlist: unexpected argument 'SMITHS'"},
        {{"winlist", "--group", "smiths"},
         1,
         "group 'smiths' is ambiguous: " + std::string(edition.directory_file) +
             " lists 'Smiths', 'SMITHS'; give the name exactly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const Captured result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // A refusal leaves standard output empty, so a caller that stores the output gets no
        // header or half a listing.
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.errors.starts_with(prefix() + c.first_line + "\n")) << result.errors;
    }
    // A win list that is a link leads out of the folder: refused, not followed.
    const Captured linked = run({"winlist"});
    EXPECT_EQ(linked.status, 1);
    // Just the file's name is required in the message; the rest of the wording is left open.
    EXPECT_NE(linked.errors.find(edition.win_list_file), std::string::npos) << linked.errors;
}

// The cases that must be refused run first, while the folder still has no lists; the accepted
// dates follow and their records are read back.
TEST_P(OrganiserCommands, CheckDateIsARealDayNotAfterTodayWithARecordOrALog) {
    const Edition& edition = GetParam();
    const std::vector<std::string> draw{"check", "smiths", "1", "2", "3", "4", "5", "6", "7"};
    // Copies the common arguments before appending, so `draw` stays the same from case to case.
    const auto with = [&draw](std::vector<std::string> more) {
        std::vector<std::string> arguments = draw;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    };
    // Taken from the clock, since the limit is the day of the run: a fixed date would stop being
    // in the future.
    const std::string tomorrow = local_date(1);
    struct Case {
        std::vector<std::string> more;
        std::string first_line;
    };
    // The cases separate three faults of a date: a day that does not exist (2023 is no leap year,
    // and there is no month 13), a wrong form (1982-6-12 lacks a zero), and a real day after
    // today. The last two give a sound date with nothing to record or log.
    const Case cases[] = {
        {{"--record", "--date", "2023-02-29"}, "check: --date '2023-02-29' is no real date"},
        {{"--log", "--date", "1982-13-01"}, "check: --date '1982-13-01' is no real date"},
        {{"--record", "--date", "12/06/1982"},
         "check: --date '12/06/1982' is no date written YYYY-MM-DD"},
        {{"--record", "--date", "1982-6-12"},
         "check: --date '1982-6-12' is no date written YYYY-MM-DD"},
        {{"--record", "--date", tomorrow}, "check: --date '" + tomorrow + "' is after today"},
        {{"--record", "--date"}, "option '--date' needs a value"},
        {{"--date", "1982-06-12"},
         "check: --date is the date of a draw recorded or logged: give --record or --log with "
         "it"},
        {{"--csv", "--date", "1982-06-12"},
         "check: --date is the date of a draw recorded or logged: give --record or --log with "
         "it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const Captured result = run(with(c.more));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.errors.starts_with(prefix() + c.first_line + "\n")) << result.errors;
    }
    // Checked once after the whole loop: had any of the refused runs recorded or logged, one of
    // these files would now exist.
    EXPECT_EQ(file(edition.win_list_file), "<missing>");
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");

    // A leap day, and today itself, are taken.
    ASSERT_EQ(run(with({"--record", "--date", "2024-02-29"})).status, 0);
    // Another draw: the group's entry of the same draw would not be recorded again.
    ASSERT_EQ(run({"check", "smiths", "1", "2", "3", "4", "5", "6", "8", "--record", "--log",
                   "--date", local_date(0)})
                  .status,
              0);
    // SMITHS wins nothing in either draw, as its third ticket matches just 1 and 3 of 1 to 6. Each
    // run thus leaves a single entry without a ticket, which makes two records.
    const std::string list = file(edition.win_list_file);
    ASSERT_EQ(list.size(), 2U * 83U);
    EXPECT_EQ(list.substr(4, 10), "02-29-2024");

    // The draw the log keeps takes the date given, the win list's entry as well.
    std::filesystem::remove(folder.path / edition.win_list_file);
    // With the lists gone, the next run's draw is the first line of the kept draws and its entry
    // the first record, where the checks below look.
    std::filesystem::remove(folder.path / edition.hot_list_file);
    std::filesystem::remove(folder.path / edition.kept_draws_file);
    const Captured logged = run({"check", "smiths", "3", "11", "19", "25", "38", "44", "7",
                                 "--record", "--log", "--date", "1982-06-12"});
    ASSERT_EQ(logged.status, 0) << logged.errors;
    EXPECT_TRUE(
        file(edition.kept_draws_file).starts_with("1982-06-12,3,11,19,25,38,44,7,logged\r\n"))
        << file(edition.kept_draws_file);
    // One date in two forms: the kept draws hold it as 1982-06-12, the win list as 06-12-1982.
    EXPECT_EQ(file(edition.win_list_file).substr(4, 10), "06-12-1982");
}

// --- group import -------------------------------------------------------------------------

// Headers and empty lines before the tickets, the separators of histories, tickets in any order.
constexpr const char* kTicketFile =
    "\xEF\xBB\xBF"
    "Office pool, tickets for June\r\n"
    "n1;n2;n3;n4;n5;n6\r\n"
    "\r\n"
    "44,38,25,19,11,3\r\n"
    "\"5\" \"12\" \"23\" \"30\" \"41\" \"45\"\n"
    "\n"
    "1\t3\t11\t19\t40\t42\r\r\n";

// Follows one folder through a first import, the same import repeated, a replacement and an import
// without a directory. The steps build on each other, so their order matters.
TEST_P(OrganiserCommands, GroupImportMakesAGroupOfTheTicketsStoredAscending) {
    const Edition& edition = GetParam();
    // The title and the n1;n2 header hold digits too, yet must be skipped. The three tickets after
    // them use commas, quoted fields and tabs, and the last line ends in two carriage returns.
    write_file(folder.path / "june.txt", kTicketFile);
    const Captured made = run({"group", "import", "Office", "june.txt"});
    ASSERT_EQ(made.status, 0) << made.errors;
    EXPECT_EQ(made.out, "Made group Office of 3 tickets from june.txt (" +
                            std::string(edition.directory_file) + " lists 3 groups).\n");
    // Byte for byte the file that SetUp writes for SMITHS: the tickets stay in the file's order,
    // while the numbers within a ticket are sorted, so 44,38,25,19,11,3 is stored as 3 11 19 25 38
    // 44.
    EXPECT_EQ(file("Office"), group_bytes(kSmithsTickets));
    EXPECT_EQ(file(edition.directory_file), directory_bytes({"SMITHS", "Jones", "Office"}));
    // Run again, the same import finds its group whole and writes nothing.
    const Captured again = run({"group", "import", "Office", "june.txt"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.out,
              "Group Office holds the 3 tickets from june.txt already: nothing written.\n");
    // The repeated import must not list Office a second time.
    EXPECT_EQ(file(edition.directory_file), directory_bytes({"SMITHS", "Jones", "Office"}));
    // The new group is one as the screens' would be: the other commands take it.
    EXPECT_EQ(run({"groups", "--csv"}).out, "group,tickets\nSMITHS,3\nJones,1\nOffice,3\n");

    // --replace gives a listed group the file's tickets; the directory stays as it was.
    write_file(folder.path / "one.txt", "9 8 7 6 5 4\n");
    // Jones is already listed, so without --replace this would be refused. The message also has to
    // say "1 ticket" and not "1 tickets".
    const Captured replaced = run({"group", "import", "Jones", "one.txt", "--replace"});
    ASSERT_EQ(replaced.status, 0) << replaced.errors;
    EXPECT_EQ(replaced.out, "Replaced the tickets of group Jones with 1 ticket from one.txt.\n");
    EXPECT_EQ(file("Jones"), group_bytes({{4, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(file(edition.directory_file), directory_bytes({"SMITHS", "Jones", "Office"}));
    // The first group of a folder makes the directory.
    std::filesystem::remove(folder.path / edition.directory_file);
    ASSERT_EQ(run({"group", "import", "First", "one.txt"}).status, 0);
    // The files of SMITHS, Jones and Office are still in the folder, but a newly made directory
    // lists just the group imported.
    EXPECT_EQ(file(edition.directory_file), directory_bytes({"First"}));
}

// Sets up one obstacle for each kind of refusal, then checks after every case that neither the
// directory nor the other files changed.
TEST_P(OrganiserCommands, GroupImportRefusesBadLinesAndNamesBeforeWritingAnything) {
    const Edition& edition = GetParam();
    // The lowest number that is out of range for the edition under test.
    const std::string over = std::to_string(edition.maxnum + 1);
    // The other edition keeps its own directory in the same folder. A group listed there is not
    // this edition's to overwrite.
    write_file(folder.path / edition.other_directory_file, directory_bytes({"Theirs"}));
    write_file(folder.path / "Theirs", group_bytes({{1, 2, 3, 4, 5, 6}}));
    // A file that is no group file, against Orphan below, which is a valid group file that neither
    // directory lists. The first is refused even with --replace; the second can be taken with it.
    write_file(folder.path / "notes", "not a group\r\n");
    write_file(folder.path / "Orphan", group_bytes({{1, 2, 3, 4, 5, 6}}));
    write_file(folder.path / "good.txt", "1 2 3 4 5 6\n");
    // Adds SYNDIC-A to the listed groups so that SYNDIC-B collides with it in the seven characters
    // a win list record keeps.
    write_file(folder.path / edition.directory_file,
               directory_bytes({"SMITHS", "Jones", "SYNDIC-A"}));
    write_file(folder.path / "SYNDIC-A", group_bytes({{1, 2, 3, 4, 5, 6}}));
    // Puts the line under test third, between two good tickets. The messages can thus be expected
    // at tickets.txt:3, and a program that wrote tickets as it read them would leave a file
    // behind.
    const auto lines = [](const std::string& bad) {
        return std::string("Tickets\r\n1,2,3,4,5,6\r\n") + bad + "\r\n7,8,9,10,11,12\r\n";
    };
    // `more` holds the options after the file name, and `reason` the whole error line but for the
    // prefix. The status is not a field because it is 1 throughout.
    struct Case {
        std::string name;
        std::string bytes;  // of tickets.txt
        std::vector<std::string> more;
        std::string reason;
    };
    // The refusal of 'Theirs' names the edition that owns the group, which is the one not being
    // run.
    const std::string other_edition = edition.name == std::string("Lotto") ? "Lottario" : "Lotto";
    // The first cases break the ticket file under the unused name New; "Total 2" shows that words
    // are no longer skipped as a header once a ticket has been read. The later cases pass sound
    // tickets, so the name alone is the reason. 'Theirs' and 'notes' come with --replace to show
    // that it does not lift those refusals.
    const Case cases[] = {
        {"New",
         lines("1,2,3,4,5," + over),
         {},
         "tickets.txt:3: number " + over + " is out of 1.." + std::to_string(edition.maxnum)},
        {"New",
         lines("1,2,3,4,5,0"),
         {},
         "tickets.txt:3: number 0 is out of 1.." + std::to_string(edition.maxnum)},
        {"New", lines("1,2,3,4,5,3"), {}, "tickets.txt:3: number 3 is on the ticket twice"},
        {"New", lines("1,2,3,4,5"), {}, "tickets.txt:3: 5 numbers: a ticket holds 6"},
        {"New", lines("1,2,3,4,5,6,7"), {}, "tickets.txt:3: 7 numbers: a ticket holds 6"},
        {"New", lines("1,2,3,4,5,6.0"), {}, "tickets.txt:3: '6.0' is no whole number"},
        {"New", lines("1,2,3,4,-5,6"), {}, "tickets.txt:3: '-5' is no whole number"},
        {"New", lines("Total 2"), {}, "tickets.txt:3: 'Total' is no number"},
        // A damaged first ticket is no header.
        {"New", "Tickets\n1,2,3,4,5,66,7\n", {}, "tickets.txt:2: 7 numbers: a ticket holds 6"},
        {"New", "Tickets only\n\n", {}, "tickets.txt: no ticket in the file"},
        {"Jones",
         lines("1,2,3,4,5,6"),
         {},
         "group 'Jones' is listed in " + std::string(edition.directory_file) +
             ": give --replace to replace its tickets"},
        {"Theirs",
         lines("1,2,3,4,5,6"),
         {"--replace"},
         "'Theirs' is a group of the " + other_edition + " edition (" +
             edition.other_directory_file + " lists it): its file is that edition's"},
        {"SYNDIC-B",
         lines("1,2,3,4,5,6"),
         {},
         "the win list keeps 7 characters of a name: 'SYNDIC-B' would list as 'SYNDIC-A' does"},
        {"notes",
         lines("1,2,3,4,5,6"),
         {"--replace"},
         "a file named 'notes' is in the data folder and is no group's"},
        {"Orphan",
         lines("1,2,3,4,5,6"),
         {},
         "a group file named 'Orphan' is in the data folder, listed nowhere: give --replace to "
         "replace it"},
        {"../up",
         lines("1,2,3,4,5,6"),
         {},
         "cannot name a group '../up': Names cannot hold \" / \\ or control characters"},
        {".hidden",
         lines("1,2,3,4,5,6"),
         {},
         "cannot name a group '.hidden': Names cannot begin with . or -"},
        {edition.win_list_file,
         lines("1,2,3,4,5,6"),
         {},
         "cannot name a group '" + std::string(edition.win_list_file) +
             "': That name belongs to the program's files"},
    };
    // Kept from before the loop, so any later change to the directory, even a reordering, shows
    // up.
    const std::string directory = file(edition.directory_file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        write_file(folder.path / "tickets.txt", c.bytes);
        std::vector<std::string> arguments{"group", "import", c.name, "tickets.txt"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const Captured result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        // Compared whole, not just by its start: one fault gives exactly one line, although good
        // tickets surround the bad one.
        EXPECT_EQ(result.errors, prefix() + c.reason + "\n");
        EXPECT_EQ(file(edition.directory_file), directory);
        EXPECT_EQ(file("Jones"), group_bytes({{6, 7, 8, 9, 10, 11}}));
        EXPECT_EQ(file("Theirs"), group_bytes({{1, 2, 3, 4, 5, 6}}));
        EXPECT_EQ(file("notes"), "not a group\r\n");
        EXPECT_EQ(file("Orphan"), group_bytes({{1, 2, 3, 4, 5, 6}}));
        // New and SYNDIC-B are names without a file, so here a partly made group would show as a
        // file that exists.
        EXPECT_EQ(file("New"), "<missing>");
        EXPECT_EQ(file("SYNDIC-B"), "<missing>");
    }
    const Captured missing = run({"group", "import", "New", "nowhere.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.errors.starts_with(prefix() + "cannot read nowhere.txt: "))
        << missing.errors;
    // A missing FILE is wrong usage and gives status 2, where an unreadable file above gives 1.
    const Captured usage = run({"group", "import", "New"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.errors.starts_with(prefix() + "group import: missing arguments\n"))
        << usage.errors;

    // The orphan's file is taken with --replace and it joins the directory.
    ASSERT_EQ(run({"group", "import", "Orphan", "good.txt", "--replace"}).status, 0);
    // A group taken over this way is appended after the names already listed.
    EXPECT_EQ(file(edition.directory_file),
              directory_bytes({"SMITHS", "Jones", "SYNDIC-A", "Orphan"}));
}

// Tests two limits: 26 names in a directory, and 50000 tickets in a group, the latter from both
// sides.
TEST_P(OrganiserCommands, GroupImportKeepsTheDirectorysAndAFilesLimits) {
    const Edition& edition = GetParam();
    // G1 to G26 fill the directory. Their files are not written, as the refusal depends on the
    // number of names alone.
    std::vector<std::string> names;
    for (int k = 1; k <= 26; ++k)
        names.push_back("G" + std::to_string(k));
    write_file(folder.path / edition.directory_file, directory_bytes(names));
    write_file(folder.path / "good.txt", "1 2 3 4 5 6\n");
    const Captured full = run({"group", "import", "More", "good.txt"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.errors,
              prefix() + edition.directory_file + " lists 26 groups, the most it holds\n");
    EXPECT_EQ(file("More"), "<missing>");

    // Makes room in the directory again, so the next refusal can come just from the number of
    // tickets.
    write_file(folder.path / edition.directory_file, directory_bytes({"SMITHS"}));
    std::string many;
    // One ticket over the limit. The tickets are all alike, and the import counts repeated tickets
    // like any others.
    for (int t = 0; t < 50001; ++t)
        many += "1 2 3 4 5 6\n";
    write_file(folder.path / "many.txt", many);
    const Captured over = run({"group", "import", "Many", "many.txt"});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.errors,
              prefix() + "many.txt:50001: more than 50000 tickets, the most a group holds\n");
    EXPECT_EQ(file("Many"), "<missing>");
    // Each line, "1 2 3 4 5 6" with its newline, is 12 bytes, so this cuts exactly the last ticket
    // and leaves 50000, the most allowed.
    many.resize(many.size() - 12);
    write_file(folder.path / "many.txt", many);
    ASSERT_EQ(run({"group", "import", "Many", "many.txt"}).status, 0);
    EXPECT_EQ(run({"groups", "--csv"}).out, "group,tickets\nSMITHS,3\nMany,50000\n");
}

// True when a line of `out` holds exactly these words, blanks between them.
bool has_row(const std::string& out, const std::vector<std::string>& words) {
    // Splits each line at blanks before comparing, so a test does not depend on the table's column
    // widths.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> found;
        for (std::string word; in >> word;)
            found.push_back(word);
        // The whole row has to match: {"stake", "1"} does not accept a row "stake 10" or one with
        // a third word.
        if (found == words) return true;
    }
    return false;
}

// --- simulate -----------------------------------------------------------------------------

// The fields of a CSV record as numbers; the expected return "51.34" as hundredths.
std::vector<long long> record_numbers(const std::string& out) {
    // Drops the header, whose column names are not numbers. Callers check the exit status before
    // they parse the output.
    const std::string record = out.substr(out.find('\n') + 1);
    std::vector<long long> values;
    std::string field;
    for (const char c : record) {
        // A field is stored when its comma or newline arrives, so the last one counts because the
        // record ends with a newline.
        if (c == ',' || c == '\n') {
            const std::size_t point = field.find('.');
            // Joining the digits around the point gives hundredths without floating point: "51.34"
            // becomes "51" + "34", 5134. That holds for a field with two decimals; a field without
            // a point is taken as it is.
            values.push_back(point == std::string::npos
                                 ? std::stoll(field)
                                 : std::stoll(field.substr(0, point) + field.substr(point + 1)));
            field.clear();
        } else {
            field += c;
        }
    }
    return values;
}

// Checks the totals against each other and against the odds command, and not against fixed counts,
// so the test does not tie itself to the numbers one seed happens to draw.
TEST_P(OrganiserCommands, SimulateTalliesARepeatableRunAndTheReturnTheOddsExpect) {
    const Edition& edition = GetParam();
    const Captured csv = run({"simulate", "smiths", "--seed", "7", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_TRUE(csv.out.starts_with(
        "draws,tickets,three,four,five,second,jackpot,winnings,stake,return,expected_return\n"))
        << csv.out;
    // The positions follow the header: 0 draws, 1 tickets, 2 to 6 the five prize classes from
    // three to jackpot, 7 winnings, 8 stake, 9 return, 10 expected return.
    const std::vector<long long> figures = record_numbers(csv.out);
    ASSERT_EQ(figures.size(), 11U) << csv.out;
    EXPECT_EQ(figures[0], 10000) << "the default run";
    EXPECT_EQ(figures[1], 3);
    long long winnings = 0;
    // Pairs each class with its payout in the same order, three first and jackpot last, so the sum
    // must equal the winnings reported.
    for (std::size_t k = 0; k < 5; ++k)
        winnings += figures[2 + k] * edition.payouts[k];
    EXPECT_EQ(figures[7], winnings);
    // 10000 draws with 3 tickets at a stake of 1 each.
    EXPECT_EQ(figures[8], 30000);
    // The return is a whole percentage, rounded down by the integer division: winnings of 15400
    // would give 1540000 / 30000 = 51.
    EXPECT_EQ(figures[9], winnings * 100 / 30000);
    // Three numbers come up about once in 57 tickets: 30000 tickets hold a few hundred.
    EXPECT_GT(figures[2], 300);
    EXPECT_LT(figures[2], 800);
    // The expected return is the one odds prints, to the hundredth.
    const std::string odds = run({"odds"}).out;
    const std::size_t at = odds.find("Expected return of one ticket: ");
    ASSERT_NE(at, std::string::npos) << odds;
    // 31 is the length of the label searched for, its final blank included. The text runs from
    // there up to the percent sign.
    const std::string expected = odds.substr(at + 31, odds.find('%', at) - at - 31);
    // Compared as text, so the number of decimals has to agree too.
    EXPECT_TRUE(csv.out.ends_with("," + expected + "\n")) << csv.out;

    // The same seed and tickets give the same run; another seed another.
    EXPECT_EQ(run({"simulate", "SMITHS", "--csv", "--seed", "7"}).out, csv.out);
    // Also shows that the seed is really used: a run that ignored it would pass the comparison
    // above.
    EXPECT_NE(run({"simulate", "SMITHS", "--csv", "--seed", "8"}).out, csv.out);
    write_file(folder.path / "One", group_bytes({{3, 11, 19, 25, 38, 44}}));
    write_file(folder.path / edition.directory_file, directory_bytes({"SMITHS", "Jones", "One"}));
    // The same ticket as group One, given on the command line in descending order. The outputs
    // must be identical, so the run depends on the seed and the numbers, not on their order or on
    // where the ticket came from.
    const Captured lucky = run({"simulate", "--numbers", "44", "38", "25", "19", "11", "3",
                                "--draws", "2500", "--seed", "12", "--csv"});
    ASSERT_EQ(lucky.status, 0) << lucky.errors;
    EXPECT_EQ(run({"simulate", "One", "--draws", "2500", "--seed", "12", "--csv"}).out, lucky.out);
    // One ticket in 2500 draws at a stake of 1.
    EXPECT_EQ(record_numbers(lucky.out)[8], 2500);

    // Uses counts of one to check the singular "1 draw" and "1 ticket", and "jones" to check that
    // the heading shows the name as listed.
    const Captured plain = run({"simulate", "jones", "--draws", "1", "--seed", "3"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_TRUE(plain.out.starts_with("Simulated 1 draw of group Jones, 1 ticket (seed 3)\n"))
        << plain.out;
    EXPECT_TRUE(has_row(plain.out, {"stake", "1"})) << plain.out;
    // The expected return does not depend on the draws made, so a single draw still shows the
    // figure that odds prints.
    EXPECT_TRUE(has_row(plain.out, {"expected", "return", expected + "%"})) << plain.out;
    // Without a seed every run is a new one, of the draws asked for.
    const Captured unseeded = run({"simulate", "smiths", "--draws", "10", "--csv"});
    ASSERT_EQ(unseeded.status, 0) << unseeded.errors;
    // Ten draws with three tickets. Without a seed the winnings cannot be foreseen, but the stake
    // can.
    EXPECT_EQ(record_numbers(unseeded.out)[8], 30);
}

// Steps just past both ends of the ranges, then runs the bounds themselves to show that they are
// accepted.
TEST_P(OrganiserCommands, SimulateRefusesDrawCountsSeedsAndNumbersOutOfItsRange) {
    const Edition& edition = GetParam();
    const std::string over = std::to_string(edition.maxnum + 1);
    const std::string range = "from 1 to " + std::to_string(edition.maxnum);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string first_line;
    };
    // 18446744073709551615 is the largest unsigned 64-bit value, so the seed one above it must be
    // refused and not wrap to 0. Five numbers count as missing arguments, a repeated number has
    // its own message, and just the unlisted group gives status 1, as its command is well formed.
    const Case cases[] = {
        {{"simulate", "smiths", "--draws", "0"},
         2,
         "simulate: --draws '0' is not a whole number from 1 to 10000"},
        {{"simulate", "smiths", "--draws", "10001"},
         2,
         "simulate: --draws '10001' is not a whole number from 1 to 10000"},
        {{"simulate", "smiths", "--draws", "2.5"},
         2,
         "simulate: --draws '2.5' is not a whole number from 1 to 10000"},
        {{"simulate", "smiths", "--seed", "-1"},
         2,
         "simulate: --seed '-1' is not a whole number from 0 to 18446744073709551615"},
        {{"simulate", "smiths", "--seed", "18446744073709551616"},
         2,
         "simulate: --seed '18446744073709551616' is not a whole number from 0 to "
         "18446744073709551615"},
        {{"simulate", "--numbers", "1", "2", "3", "4", "5", over},
         2,
         "simulate: '" + over + "' is not a whole number " + range},
        {{"simulate", "--numbers", "1", "2", "3", "4", "5", "2"},
         2,
         "simulate: the number '2' is given twice"},
        {{"simulate", "--numbers", "1", "2", "3", "4", "5"}, 2, "simulate: missing arguments"},
        {{"simulate", "smiths", "jones"}, 2, "simulate: unexpected argument 'jones'"},
        {{"simulate"}, 2, "simulate: missing arguments"},
        {{"simulate", "brown"},
         1,
         "group 'brown' is not listed in " + std::string(edition.directory_file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const Captured result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.errors.starts_with(prefix() + c.first_line + "\n")) << result.errors;
    }
    // The bounds themselves are taken; nothing of the folder changes.
    EXPECT_EQ(run({"simulate", "smiths", "--draws", "10000", "--seed", "0", "--csv"}).status, 0);
    EXPECT_EQ(run({"simulate", "--numbers", "1", "2", "3", "4", "5", std::to_string(edition.maxnum),
                   "--draws", "1"})
                  .status,
              0);
    // Simulated draws must not look like real ones, so even the accepted runs leave no win list
    // and no hot list.
    EXPECT_EQ(file(edition.win_list_file), "<missing>");
    EXPECT_EQ(file(edition.hot_list_file), "<missing>");
}

// --- COMMAND --help ------------------------------------------------------------------------

TEST_P(OrganiserCommands, EachCommandPrintsItsOwnUsageForHelp) {
    // The usage names the program by its file name, as the error prefix does.
    const std::string program = std::filesystem::path(GetParam().program).filename().string();
    // The start shared by the commands that work in a data folder. The odds command reads no
    // folder, so its usage below is written out without --data-dir.
    const std::string in_folder = "Usage: " + program + " [--data-dir DIR] ";
    struct Case {
        std::vector<std::string> arguments;
        std::string usage;
    };
    // "group" and "groups" stand side by side, as do their usages: the first needs an action word,
    // the second is complete in itself.
    const Case cases[] = {
        {{"list", "--help"}, in_folder + "list GROUP [--csv]\n"},
        {{"check", "-h"},
         in_folder + "check GROUP|--all N1 N2 N3 N4 N5 N6 BONUS [--csv] [--record] [--log] "
                     "[--date DATE]\n"},
        // A command of two words takes it after either word.
        {{"hotlist", "--help"}, in_folder + "hotlist import FILE [--replace]\n"},
        {{"hotlist", "import", "--help"}, in_folder + "hotlist import FILE [--replace]\n"},
        {{"group", "--help"}, in_folder + "group import NAME FILE [--replace]\n"},
        {{"group", "import", "--help"}, in_folder + "group import NAME FILE [--replace]\n"},
        {{"groups", "--help"}, in_folder + "groups [--csv]\n"},
        {{"winlist", "--help"}, in_folder + "winlist [--csv] [--group GROUP]\n"},
        {{"simulate", "--help"},
         in_folder + "simulate GROUP|--numbers N1 N2 N3 N4 N5 N6 [--draws N] [--seed S] [--csv]\n"},
        {{"backtest", "--help"}, in_folder + "backtest GROUP FILE [--csv]\n"},
        {{"odds", "--help"}, "Usage: " + program + " odds\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usage);
        const Captured help = run(c.arguments);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out, c.usage);
        EXPECT_EQ(help.errors, "");
    }
    // Help reads nothing: a data folder that is not there does not stop it.
    std::vector<std::string> elsewhere{"--data-dir", (folder.path / "nowhere").string(), "groups",
                                       "--help"};
    // The folder "nowhere" is not created, so a program that opened it before looking at --help
    // would fail here.
    const Captured away = run(elsewhere);
    EXPECT_EQ(away.status, 0) << away.errors;
    EXPECT_EQ(away.out, in_folder + "groups [--csv]\n");
    // An unknown action is still wrong usage.
    const Captured unknown = run({"group", "export", "--help"});
    // --help does not cover up a wrong word before it: the action is checked first, and the status
    // is that of wrong usage.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.errors.starts_with(prefix() + "group: unknown action 'export'\n"))
        << unknown.errors;
}

}  // namespace
}  // namespace varko::testing
