// Group tickets end to end: the real programs under a pseudo-terminal enter a group of two
// typed tickets, save it under a name and list it, in both editions.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"

namespace varko::testing {
namespace {

// The two tickets as the list shows them, at columns 2 and 40.
const std::string kFirstTicket = " 1 .  3- 11- 19- 25- 38- 44";
// Both texts are 27 characters long, the length cut out of row 4 below. The same numbers are typed
// in both editions, so none may be above the smaller of their highest numbers.
const std::string kSecondTicket = " 2 .  5- 12- 23- 30- 41- 45";

// Runs every test once for each edition; the program, its highest number and its file names come
// from GetParam().
class GroupsEndToEnd : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, GroupsEndToEnd, ::testing::ValuesIn(editions()), edition_name);

TEST_P(GroupsEndToEnd, EnterSaveAndListAGroupOfTwoTickets) {
    const Edition& edition = GetParam();
    TempFolder folder;
    PtyProgram program(edition.program, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));

    // The folder is empty, so the whole journey starts without a group directory and the program
    // has to create it.
    ASSERT_TRUE(send_and_wait_for(program, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
    ASSERT_TRUE(send_and_wait_for(program, "2\r", 2, 30, "ENTER GROUP NUMBERS"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
    // One number above the edition's highest is refused with a beep.
    type_numbers(program, {edition.maxnum + 1, 44, 38, 25, 19, 11, 3});
    // Seven numbers were typed for a ticket of six. Ticket 2 is asked for only if the first was
    // refused and the other six were taken.
    ASSERT_TRUE(program.wait_for_text_at(4, 2, "ENTER NUMBERS OF TICKET #  2 "))
        << program.screen_text();
    // Typed from 44 down to 3 but shown in rising order: the program sorts a ticket.
    ASSERT_TRUE(program.wait_for_text_at(20, 2, "Previous entry...  3- 11- 19- 25- 38- 44"))
        << program.screen_text();
    type_numbers(program, {5, 12, 23, 30, 41, 45});
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"))
        << program.screen_text();
    EXPECT_TRUE(program.wait_for_bells(1)) << program.bells();
    EXPECT_EQ(program.row_text(4).substr(1, 27), kFirstTicket);
    EXPECT_EQ(program.row_text(4).substr(39, 27), kSecondTicket);

    ASSERT_TRUE(send_and_wait_for(program, "y", 2, 35, "ENTER GROUP NAME"));
    ASSERT_TRUE(program.wait_for_text_at(20, 2, "Enter New Group Name ")) << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, "SMITHS\r", 4, 29, "CHOOSE OPTION BELOW..."));
    // The file starts with the number of tickets, then holds one quoted number to a line with a
    // blank in front, each line ended by CR and LF. Two tickets of six make 12 lines after the
    // count.
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"),
              "2\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n"
              "\" 5\"\r\n\" 12\"\r\n\" 23\"\r\n\" 30\"\r\n\" 41\"\r\n\" 45\"\r\n");
    // The directory has the same form: the number of groups, then the quoted names.
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), "1\r\n\"SMITHS\"\r\n");
    // "<missing>" is what file_bytes() gives for a file that is not there, so saving in one
    // edition leaves the other's directory alone.
    EXPECT_EQ(file_bytes(folder.path / edition.other_directory_file), "<missing>");

    // The only group is listed without a choice.
    ASSERT_TRUE(send_and_wait_for(program, "4", 2, 27, "GROUP TICKETS LIST FOR SMITHS"));
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu..."))
        << program.screen_text();
    program.settle();
    // The heading is 29 characters long, so columns 27 and 55 are its first and last; the ticket
    // below must be plain.
    EXPECT_TRUE(program.is_reverse(2, 27));
    EXPECT_TRUE(program.is_reverse(2, 55));
    EXPECT_FALSE(program.is_reverse(4, 2));
    EXPECT_EQ(program.row_text(4).substr(1, 27), kFirstTicket);
    EXPECT_EQ(program.row_text(4).substr(39, 27), kSecondTicket);
    EXPECT_TRUE(program.is_reverse(23, 2));

    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

// A new name the win list would store as a listed group's is refused on the screen and asked
// again; the listed name itself asks to replace the group.
TEST_P(GroupsEndToEnd, ANameTheWinListCannotTellApartIsAskedAgain) {
    const Edition& edition = GetParam();
    TempFolder folder;
    // The listed name has 8 characters, one more than the win list keeps, so SYNDIC-A and SYNDIC-B
    // both become "SYNDIC-".
    write_file(folder.path / edition.directory_file, directory_bytes({"SYNDIC-A"}));
    write_file(folder.path / "SYNDIC-A", group_bytes({{1, 2, 3, 4, 5, 6}}));
    PtyProgram program(edition.program, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));

    ASSERT_TRUE(send_and_wait_for(program, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
    ASSERT_TRUE(send_and_wait_for(program, "1\r", 2, 30, "ENTER GROUP NUMBERS"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
    type_numbers(program, {44, 38, 25, 19, 11, 3});
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"))
        << program.screen_text();
    // With a group already listed the prompt also offers its number, unlike the shorter one shown
    // for an empty directory.
    ASSERT_TRUE(send_and_wait_for(program, "y", 20, 2,
                                  "Enter New Group Name... or Enter Number From Above List"));
    ASSERT_TRUE(send_and_wait_for(program, "SYNDIC-B\r", 21, 2,
                                  "The win list keeps 7 characters: \"SYNDIC-\" is another "
                                  "group's"));
    EXPECT_TRUE(program.wait_for_bells(1)) << program.bells();
    ASSERT_TRUE(program.wait_for_text_at(20, 2, "Enter New Group Name... or Enter Number"))
        << program.screen_text();
    // The refusal comes before anything is written, so the new name has left no file behind.
    EXPECT_EQ(file_bytes(folder.path / "SYNDIC-B"), "<missing>");
    // The listed name shortens to the same 7 characters but is the group itself, so it leads to
    // the question about replacing instead of a refusal.
    ASSERT_TRUE(send_and_wait_for(program, "SYNDIC-A\r", 20, 2, "Replace file SYNDIC-A"));
    ASSERT_TRUE(send_and_wait_for(program, "y", 4, 29, "CHOOSE OPTION BELOW..."));
    // Replacing keeps the count at 1 and adds no second entry for the name.
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), "1\r\n\"SYNDIC-A\"\r\n");
    // The numbers just typed, sorted, have taken the place of the ticket 1 to 6 written at the
    // start.
    EXPECT_EQ(file_bytes(folder.path / "SYNDIC-A"), group_bytes({{3, 11, 19, 25, 38, 44}}));
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
