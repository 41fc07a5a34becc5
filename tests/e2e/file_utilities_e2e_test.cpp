// The file utilities end to end, in both editions: editing a group (a ticket changed, one added,
// one deleted, then saved), deleting every ticket of a group and with it the group, printing a
// group through a stand-in `lp` on the PATH, and deleting a group from the delete screen; the
// files on disk are compared byte for byte afterwards. A group of 10000 tickets is paged and
// saved once, and the times are printed.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_harness.h"
#include "support/pty_printouts.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// Returns void because the ASSERT_ macros can only be used in void functions. A failure here ends
// this helper but not the test that called it. It expects the main menu to be on the screen.
void open_file_utilities(PtyProgram& program) {
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 33, "FILE UTILITIES"));
    // The title alone does not show that the menu is complete, so an option further down is
    // awaited before any key is sent.
    ASSERT_TRUE(program.wait_for_text_at(10, 2, "3. DELETE GROUP FILE")) << program.screen_text();
}

// Numbers are listed in ascending order, the order in which the program shows and stores a ticket
// whatever order it was typed in.
const Numbers kFirst{3, 11, 19, 25, 38, 44};
const Numbers kSecond{5, 12, 23, 30, 41, 45};
const Numbers kJones{1, 2, 3, 4, 5, 6};

// SMITHS with kFirst and kSecond, JONES with kJones, both in the edition's directory.
void write_smiths_and_jones(const fs::path& folder, const Edition& edition) {
    // The order of names here fixes the keys used in the tests: SMITHS is picked with 1 and JONES
    // with 2, until a deletion moves JONES up.
    write_file(folder / edition.directory_file, directory_bytes({"SMITHS", "JONES"}));
    write_file(folder / "SMITHS", group_bytes({kFirst, kSecond}));
    write_file(folder / "JONES", group_bytes({kJones}));
}

// Adds nothing to its base; it gives the TEST_P cases a suite name, so that each runs once for
// every entry of editions().
class FileUtilitiesEndToEndInEachEdition : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, FileUtilitiesEndToEndInEachEdition,
                         ::testing::ValuesIn(editions()), edition_name);

TEST_P(FileUtilitiesEndToEndInEachEdition, EditAGroupAndSaveItThenEmptyAGroupAndDeleteIt) {
    const Edition& edition = GetParam();
    // Declared before the program, so the folder is destroyed after it and outlives the process
    // working in it.
    TempFolder folder;
    write_smiths_and_jones(folder.path, edition);
    PtyProgram program(edition.program, folder.path);
    pass_start_up(program);
    open_file_utilities(program);

    ASSERT_TRUE(send_and_wait_for(program, "1", 2, 27, "SELECT LOTTO GROUP TO EDIT"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 2, 25, "EDIT GROUP TICKETS LIST FOR SMITHS"));
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "Enter <#> to Edit, <D> to Delete"))
        << program.screen_text();
    // The list has two columns, and the left one takes the first half, rounded up. With two
    // tickets, ticket 2 stands at the top right; with three it is second on the left, and ticket 3
    // takes the top right.
    EXPECT_TRUE(program.wait_for_text_at(4, 40, " 2 . " + ticket_text(kSecond)));

    // Ticket 2 gets new numbers; the one above the edition's highest is refused.
    ASSERT_TRUE(send_and_wait_for(program, "2\r", 4, 2, "ENTER NUMBERS OF TICKET #  2   "));
    // The previous entry is the ticket before the one being edited, here ticket 1, and not the old
    // numbers of ticket 2.
    ASSERT_TRUE(program.wait_for_text_at(20, 2, "Previous entry... " + ticket_text(kFirst)))
        << program.screen_text();
    // Seven numbers are typed for six places: the first is turned down, and the other six appear
    // sorted as 1 2 3 4 5 40.
    type_numbers(program, {edition.maxnum + 1, 40, 1, 2, 3, 4, 5});
    ASSERT_TRUE(program.wait_for_text_at(4, 40, " 2 . " + ticket_text({1, 2, 3, 4, 5, 40})))
        << program.screen_text();
    // The bell is the answer to the refused number.
    EXPECT_TRUE(program.wait_for_bells(1));

    ASSERT_TRUE(send_and_wait_for(program, "a\r", 4, 2, "ENTER NUMBERS OF TICKET #  3   -----"));
    type_numbers(program, {9, 8, 7, 6, 5, 4});
    ASSERT_TRUE(program.wait_for_text_at(5, 2, " 2 . " + ticket_text({1, 2, 3, 4, 5, 40})))
        << program.screen_text();

    ASSERT_TRUE(send_and_wait_for(program, "D\r", 24, 2, "Enter Ticket number to Delete"));
    // Deleting ticket 1 renumbers the rest: the edited ticket becomes 1 and the added one, typed
    // as 9 down to 4, becomes 2.
    ASSERT_TRUE(
        send_and_wait_for(program, "1\r", 4, 2, " 1 . " + ticket_text({1, 2, 3, 4, 5, 40})));
    ASSERT_TRUE(program.wait_for_text_at(4, 40, " 2 . " + ticket_text({4, 5, 6, 7, 8, 9})))
        << program.screen_text();
    // Nothing is written before the quit.
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), group_bytes({kFirst, kSecond}));

    ASSERT_TRUE(
        send_and_wait_for(program, "q\r", 12, 2, "File SMITHS has been changed...Save Changes?"));
    program.settle();
    // Column 33 is where "Save Changes?" begins: the message starts in column 2 and "File SMITHS
    // has been changed..." is 31 characters long.
    EXPECT_TRUE(program.is_blink(12, 33));
    ASSERT_TRUE(send_and_wait_for(program, "y", 2, 33, "FILE UTILITIES"));
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"),
              group_bytes({{1, 2, 3, 4, 5, 40}, {4, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(file_bytes(folder.path / "JONES"), group_bytes({kJones}));

    // Every ticket of JONES goes, and then the group itself.
    ASSERT_TRUE(send_and_wait_for(program, "1", 2, 27, "SELECT LOTTO GROUP TO EDIT"));
    ASSERT_TRUE(send_and_wait_for(program, "2", 2, 25, "EDIT GROUP TICKETS LIST FOR JONES"));
    ASSERT_TRUE(send_and_wait_for(program, "d\r", 24, 2, "Enter Ticket number to Delete"));
    ASSERT_TRUE(send_and_wait_for(program, "1\r", 24, 2, "Enter <#> to Edit"));
    // An emptied group gets a different question on quitting: deleting the file is offered instead
    // of saving it.
    ASSERT_TRUE(
        send_and_wait_for(program, "Q\r", 12, 2, "File JONES is empty...Delete This File...(y/n)"));
    ASSERT_TRUE(send_and_wait_for(program, "y", 2, 33, "FILE UTILITIES"));
    // file_bytes gives "<missing>" for a file that does not exist, which sets it apart from one
    // left behind empty. The name must leave the directory file as well.
    EXPECT_EQ(file_bytes(folder.path / "JONES"), "<missing>");
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), directory_bytes({"SMITHS"}));
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"),
              group_bytes({{1, 2, 3, 4, 5, 40}, {4, 5, 6, 7, 8, 9}}));

    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST_P(FileUtilitiesEndToEndInEachEdition, PrintAGroupThroughLpAndDeleteAGroup) {
    const Edition& edition = GetParam();
    TempFolder folder;
    // Set up before the program is started, because a process receives its PATH at the start.
    const StandInPrinter lp(folder.path);
    write_smiths_and_jones(folder.path, edition);
    PtyProgram program(edition.program, folder.path);
    pass_start_up(program);
    open_file_utilities(program);

    // Abandoning the choice of the group to print comes back to this menu.
    ASSERT_TRUE(send_and_wait_for(program, "2", 2, 26, "SELECT LOTTO GROUP TO PRINT"));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 2, 33, "FILE UTILITIES"));

    ASSERT_TRUE(send_and_wait_for(program, "2", 2, 26, "SELECT LOTTO GROUP TO PRINT"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 12, 20, "PRINTING GROUP TICKETS LIST FOR SMITHS"));
    // The job is read only after this prompt, when the program has finished with the printing
    // screen.
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu..."))
        << program.screen_text();
    // The right half of the line starts at its 42nd character.
    EXPECT_EQ(lp.job(), two_ticket_printout(kFirst, kSecond));
    // The space bar leads to the main menu and not back to the file utilities, so these have to be
    // opened again for the deletion.
    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));

    open_file_utilities(program);
    ASSERT_TRUE(send_and_wait_for(program, "3", 2, 35, "DELETE FILE"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 20, 2, "Delete file SMITHS ...y/n"));
    ASSERT_TRUE(send_and_wait_for(program, "y", 4, 2, " 1 . JONES"));
    // JONES has moved from row 5 to row 4. Seeing it there does not prove that its old row was
    // cleared, so the screen is left to settle before row 5 is checked for blanks.
    program.settle();
    EXPECT_EQ(program.row_text(5).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), "<missing>");
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), directory_bytes({"JONES"}));
    EXPECT_EQ(file_bytes(folder.path / "JONES"), group_bytes({kJones}));

    ASSERT_TRUE(send_and_wait_for(program, "\r", 2, 33, "FILE UTILITIES"));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

// Uses the steady clock, so a change of the system time during a run cannot distort the result.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Measured once, in the Lotto edition: the times are printed, not judged.
TEST(FileUtilitiesEndToEnd, AGroupOfTenThousandTicketsPagesAndSaves) {
    constexpr int kTickets = 10000;
    std::vector<Numbers> tickets;
    for (int i = 1; i <= kTickets; ++i) {
        // base runs from 1 to 40, so the highest number is 48 and each ticket is ascending without
        // repeats. Neighbouring tickets differ, which makes a shift by one visible: ticket 1
        // starts with 2, ticket 2 with 3.
        const int base = i % 40 + 1;
        tickets.push_back({base, base + 1, base + 2, base + 3, base + 4, base + 8});
    }
    TempFolder folder;
    // The name is written out here, so it must remain the directory file of the first entry in
    // editions(), which is the program started below.
    write_file(folder.path / "lotlist", directory_bytes({"LARGE"}));
    write_file(folder.path / "LARGE", group_bytes(tickets));
    PtyProgram program(editions().front().program, folder.path);
    pass_start_up(program);
    open_file_utilities(program);

    auto start = std::chrono::steady_clock::now();
    // With a single group in the directory, one key leads straight from the menu to the list. The
    // left column holds tickets 1 to 5000, so 5001, at index 5000, heads the right one.
    ASSERT_TRUE(send_and_wait_for(program, "1", 4, 40, " 5001 . " + ticket_text(tickets[5000])));
    const double first_page = seconds_since(start);

    // 5000 lines, 19 a page: page p starts with line 19p + 1; the last page holds 4998 to 5000.
    start = std::chrono::steady_clock::now();
    for (int page = 1; page <= 263; ++page) {
        program.send("M\r");
        const int line = 19 * page + 1;
        ASSERT_TRUE(program.wait_for_text_at(4, 2, " " + std::to_string(line) + " . "))
            << "page " << page << "\n"
            << program.screen_text();
    }
    const double pages = seconds_since(start);
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <M> + <ENTER KEY> For More or..."));

    program.send("d\r");
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "Enter Ticket number to Delete"));
    program.send("1\r");
    // Deleting from the last page brings the list back to its first page, where the former ticket
    // 2 is now number 1.
    ASSERT_TRUE(program.wait_for_text_at(4, 2, " 1 . " + ticket_text(tickets[1])));
    program.send("q\r");
    ASSERT_TRUE(program.wait_for_text_at(12, 2, "File LARGE has been changed..."));
    // The clock starts once the question is on the screen, so only the save and the return to the
    // menu are measured.
    start = std::chrono::steady_clock::now();
    ASSERT_TRUE(send_and_wait_for(program, "y", 2, 33, "FILE UTILITIES"));
    const double save = seconds_since(start);
    tickets.erase(tickets.begin());
    EXPECT_EQ(file_bytes(folder.path / "LARGE"), group_bytes(tickets));

    // The counts 10000, 263 and 9999 are literals in this text and have to be changed along with
    // kTickets and the page loop.
    std::cout << "10000 tickets: first page " << first_page * 1000 << " ms, 263 pages "
              << pages * 1000 << " ms (" << pages * 1000 / 263 << " ms a page), save of 9999 "
              << save * 1000 << " ms\n";
    program.send("\r");
    ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
