// The real programs of both editions on a terminal of 80 x 24, the size most terminals open at:
// the screens run on rows 1 to 24, a WINNERS list of more than 40 entries pages through to its
// end, and a win-list page break leaves nothing of the page before, whatever ended at column 80.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"

namespace varko::testing {
namespace {

constexpr int kRows24 = 24;

class TerminalRowsEndToEnd : public EditionTest {
  protected:
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }
    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, TerminalRowsEndToEnd, ::testing::ValuesIn(editions()),
                         edition_name);

// Tickets 1 2 3 and three of 8 upwards: each holds three of the draw 1 2 3 4 5 6.
std::vector<std::vector<int>> three_number_winners(int count) {
    std::vector<std::vector<int>> tickets;
    for (int a = 8; a <= 45 && static_cast<int>(tickets.size()) < count; ++a) {
        for (int b = a + 1; b <= 45 && static_cast<int>(tickets.size()) < count; ++b) {
            for (int c = b + 1; c <= 45 && static_cast<int>(tickets.size()) < count; ++c)
                tickets.push_back({1, 2, 3, a, b, c});
        }
    }
    return tickets;
}

TEST_P(TerminalRowsEndToEnd, ACheckOf41WinnersOnATerminalOf24Rows) {
    const Edition& edition = GetParam();
    const std::vector<std::vector<int>> tickets = three_number_winners(41);
    write_file(folder.path / edition.directory_file, directory_bytes({"BIG"}));
    write_file(folder.path / "BIG", group_bytes(tickets));
    PtyProgram program(edition.program, folder.path, kRows24, 80);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    EXPECT_FALSE(program.wait_for_text("Please enlarge", 0.2)) << program.screen_text();
    EXPECT_TRUE(program.wait_for_text_at(2, edition.menu_column, edition.menu_title))
        << program.screen_text();

    ASSERT_TRUE(send_and_wait_for(program, "1", 4, 2, "ENTER SIX WINNING NUMBERS FOR GROUP...BIG"));
    ASSERT_TRUE(send_and_wait_for(program, "1\r2\r3\r4\r5\r6\r7\r", 24, 2,
                                  "ARE THE NUMBERS CORRECT (Y,N)?"));
    ASSERT_TRUE(send_and_wait_for(program, "y", 24, 2, "Press <SPACE BAR> For More"));
    EXPECT_EQ(program.row_text(6).substr(1, 15), " 1 2 3 8 9 10  ");
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE(page);
        program.send(" ");
        const std::vector<int>& first = tickets[static_cast<std::size_t>(10 * (page - 1))];
        const std::string text = " 1 2 3 " + std::to_string(first[3]) + " " +
                                 std::to_string(first[4]) + " " + std::to_string(first[5]);
        ASSERT_TRUE(program.wait_for_text_at(6, 2, text)) << program.screen_text();
        EXPECT_TRUE(program.wait_for_text_at(24, 2, "Press <SPACE BAR> For More"));
    }
    // The 41st entry stands alone on a fifth page; the prompt below it is on row 24.
    const std::vector<int>& last = tickets.back();
    const std::string last_text = " 1 2 3 " + std::to_string(last[3]) + " " +
                                  std::to_string(last[4]) + " " + std::to_string(last[5]);
    ASSERT_TRUE(send_and_wait_for(program, " ", 24, 2, "Press <SPACE BAR> For Menu"));
    EXPECT_TRUE(program.wait_for_text_at(6, 2, last_text)) << program.screen_text();
    EXPECT_EQ(program.row_text(7).find_first_not_of(' '), std::string::npos)
        << program.screen_text();
    EXPECT_EQ(std::filesystem::file_size(folder.path / edition.win_list_file), 41u * 83u);

    ASSERT_TRUE(send_and_wait_for(program, " ", 22, 2, "Would you like to check another group"));
    ASSERT_TRUE(
        send_and_wait_for(program, "n", 22, 2, "Would you like to Log the winning numbers"));
    ASSERT_TRUE(send_and_wait_for(program, "n", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST_P(TerminalRowsEndToEnd, AWinListPageBreakLeavesNothingOfThePageBefore) {
    const Edition& edition = GetParam();
    write_file(folder.path / edition.directory_file, directory_bytes({"BIG", "G"}));
    write_file(folder.path / "BIG", group_bytes({{40, 41, 42, 43, 44, 45}}));
    write_file(folder.path / "G", group_bytes({{1, 2, 3, 4, 5, 6}}));
    // A second prize first: its wording ends at column 80 of row 6.
    ASSERT_EQ(run({"check", "BIG", "41", "42", "43", "44", "45", "1", "40", "--record"}).status, 0);
    // Nineteen draws (the same draw twice is recorded once), bonus 13 to 31.
    for (int k = 0; k < 19; ++k) {
        const Captured recorded = run(
            {"check", "G", "7", "8", "9", "10", "11", "12", std::to_string(13 + k), "--record"});
        ASSERT_EQ(recorded.status, 0) << recorded.errors;
    }
    for (const int rows : {25, kRows24}) {
        SCOPED_TRACE(rows);
        PtyProgram program(edition.program, folder.path, rows, 80);
        ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
        ASSERT_TRUE(send_and_wait_for(program, "3", 2, 36, "WIN LIST"));
        ASSERT_TRUE(send_and_wait_for(program, "1", 23, 2, "Press "));
        EXPECT_EQ(program.row_text(6).substr(60), "*** SECOND PRIZE ***") << program.screen_text();
        program.send(" ");
        ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> for Menu"))
            << program.screen_text();
        EXPECT_EQ(program.row_text(6), std::string(80, ' ')) << program.screen_text();
        EXPECT_NE(program.row_text(7).find(" G "), std::string::npos) << program.screen_text();
        ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));
        EXPECT_TRUE(quits_from_main_menu(program));
    }
}

}  // namespace
}  // namespace varko::testing
