// The number generators end to end: the real programs under a pseudo-terminal wheel five keys,
// print the tickets and save them as a group, and print a typed box, through a stand-in `lp` on
// the PATH, in both editions.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_printouts.h"

namespace varko::testing {
namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Past the start-up screen to the QUICK PICK menu.
void open_quick_pick(PtyProgram& program) {
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    // Only the key is sent, with no return after it; the menu has to show before a caller sends
    // more.
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
}

// Holds no folder or program of its own, as the tests build these themselves in the order they
// need.
class NumbersEndToEnd : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, NumbersEndToEnd, ::testing::ValuesIn(editions()), edition_name);

// The ticket screen's rows 1 to `count`.
std::vector<std::string> rows_of(const PtyProgram& program, int count) {
    // Screen rows count from 1 and the vector from 0, so row 1 is rows[0].
    std::vector<std::string> rows;
    for (int row = 1; row <= count; ++row)
        rows.push_back(program.row_text(row));
    return rows;
}

TEST_P(NumbersEndToEnd, WheelOfFiveKeysPrintedAndSavedAsAGroup) {
    const Edition& edition = GetParam();
    // Five keys: one ticket for each other number of the game.
    const int tickets = edition.maxnum - 5;
    TempFolder folder;
    const StandInPrinter lp(folder.path);
    PtyProgram program(edition.program, folder.path);
    ASSERT_NO_FATAL_FAILURE(open_quick_pick(program));
    ASSERT_TRUE(send_and_wait_for(program, "4", 12, 2, "ENTER # of KEYS to Wheel (1-5)"));
    ASSERT_TRUE(send_and_wait_for(program, "5", 9, 2, "ENTER NUMBER  1  :"));
    // Six entries for five keys: the refused one does not count, so 17 is still taken as the
    // fifth.
    program.send("9\r2\r44\r7.5\r31\r17\r");  // 7.5 is refused with a bell
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "Would you like to PRINT these numbers? (y,n)"))
        << program.screen_text();
    EXPECT_TRUE(program.wait_for_bells(1)) << program.bells();
    // The tickets stand in two columns, the second from the 40th character. With 44 tickets, for
    // example, row 22 would end the list with " 44 .".
    const int half = tickets / 2;
    EXPECT_EQ(program.row_text(1).substr(0, 5), " 1 . ") << program.screen_text();
    EXPECT_EQ(program.row_text(half).substr(39, 5), " " + std::to_string(tickets) + " .")
        << program.screen_text();

    // Read before the next key, while the tickets are surely on the screen. The expected print job
    // is built from these rows, so the test need not know the order of the tickets.
    const std::vector<std::string> rows = rows_of(program, half);
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to Save these numbers? (y,n)"));
    EXPECT_EQ(lp.job(), wheel_printout_of_screen(rows, tickets));
    ASSERT_TRUE(send_and_wait_for(program, "y", 2, 35, "ENTER GROUP NAME"));
    ASSERT_TRUE(send_and_wait_for(program, "WHEELED\r", 2, 35, "QUICK PICK"));

    // The folder began without a directory, so the saved group is the only one counted.
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), "1\r\n\"WHEELED\"\r\n");
    const std::vector<std::string> lines = lines_of(file_bytes(folder.path / "WHEELED"));
    // One line for the count and six for each ticket. Fatal, because the loop below indexes up to
    // the last of them.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + 6 * tickets));
    EXPECT_EQ(lines[0], std::to_string(tickets));
    // Every ticket holds the five keys and one other number; each other number once.
    const std::set<std::string> keys{"\" 2\"", "\" 9\"", "\" 17\"", "\" 31\"", "\" 44\""};
    // Texts as the file writes them, quotes and leading blank included, so no number is converted.
    std::set<std::string> others;
    for (int t = 0; t < tickets; ++t) {
        int keys_on_ticket = 0;
        for (int j = 1; j <= 6; ++j) {
            const std::string& text = lines[static_cast<std::size_t>(6 * t + j)];
            if (keys.count(text) != 0) {
                ++keys_on_ticket;
            } else {
                others.insert(text);
            }
        }
        EXPECT_EQ(keys_on_ticket, 5) << "ticket " << t + 1;
    }
    // With five keys on each ticket one number is left over, so a set as large as the number of
    // tickets means that none came twice.
    EXPECT_EQ(others.size(), static_cast<std::size_t>(tickets));

    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST_P(NumbersEndToEnd, TypedBoxPrintedThroughTheSpooler) {
    const Edition& edition = GetParam();
    // The keys to type, the pool shown and the print job expected differ by edition and come from
    // this one record.
    const TypedBox& box = typed_box(edition.name);
    TempFolder folder;
    const StandInPrinter lp(folder.path);
    PtyProgram program(edition.program, folder.path);
    ASSERT_NO_FATAL_FAILURE(open_quick_pick(program));
    ASSERT_TRUE(send_and_wait_for(program, "5", 6, 2, "1. BOX 8 NUMBERS (16 dollars)"));
    ASSERT_TRUE(send_and_wait_for(program, box.size_key, 8, 2, "2. SELECT YOUR OWN NUMBERS"));
    ASSERT_TRUE(send_and_wait_for(program, "2", 7, 2, "ENTRY  1"));
    ASSERT_TRUE(send_and_wait_for(program, box.typed, 23, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
    // Leaves out the first column and compares as many characters as the expected text has.
    EXPECT_EQ(program.row_text(2).substr(1, std::string(box.pool_text).size()), box.pool_text);
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to PRINT these numbers? (y,n)"));
    EXPECT_TRUE(program.is_reverse(1, 2));
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to Save these numbers? (y,n)"));
    // The job is read once the next prompt is up, and is compared whole.
    EXPECT_EQ(lp.job(), box.job);
    ASSERT_TRUE(send_and_wait_for(program, "n", 2, 35, "QUICK PICK"));
    // Answering no to the save must leave the folder without a directory file.
    EXPECT_EQ(file_bytes(folder.path / edition.directory_file), "<missing>");
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
