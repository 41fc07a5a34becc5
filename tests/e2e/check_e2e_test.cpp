// Checking a group for winners end to end, in both real programs under a pseudo-terminal: the
// draw typed and confirmed, the Big Winner alert, the WINNERS screen, logging into the hot list,
// then the full win list listing of the entry just saved.
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// The group SMITHS: a second prize, a four-numbers win and a ticket that wins nothing against
// the draw 3 11 19 25 38 44, bonus 7.
void write_group(const fs::path& folder, const Edition& edition) {
    write_file(folder / edition.directory_file, directory_bytes({"SMITHS"}));
    write_file(folder / "SMITHS",
               group_bytes({{3, 7, 11, 19, 25, 38}, {1, 3, 11, 19, 25, 40}, {1, 2, 4, 5, 6, 8}}));
}

// Today as the listing shows it: mm-dd-yy.
std::string listing_date() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", local.tm_mon + 1, local.tm_mday,
                  (local.tm_year + 1900) % 100);
    return text;
}

std::string text_at(const PtyProgram& program, int row, int column, std::size_t length) {
    return program.row_text(row).substr(static_cast<std::size_t>(column - 1), length);
}

class CheckEndToEnd : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, CheckEndToEnd, ::testing::ValuesIn(editions()), edition_name);

TEST_P(CheckEndToEnd, CheckWithWinnersThenTheFullListing) {
    const Edition& edition = GetParam();
    TempFolder folder;
    write_group(folder.path, edition);
    PtyProgram program(edition.program, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));

    ASSERT_TRUE(
        send_and_wait_for(program, "1", 4, 2, "ENTER SIX WINNING NUMBERS FOR GROUP...SMITHS"));
    // One number past the edition's range is refused with a beep first.
    program.send(std::to_string(edition.maxnum + 1) + "\r");
    EXPECT_TRUE(program.wait_for_bells(1)) << program.bells();
    ASSERT_TRUE(send_and_wait_for(program, "44\r3\r25\r11\r38\r19\r7\r", 24, 2,
                                  "ARE THE NUMBERS CORRECT (Y,N)?"));
    EXPECT_EQ(text_at(program, 5, 2, 40), " 3 - 11 - 19 - 25 - 38 - 44  Bonus #  7 ");

    ASSERT_TRUE(send_and_wait_for(program, "y", 12, 35, "Big Winner"));
    program.settle();
    EXPECT_TRUE(program.is_blink(12, 35));
    EXPECT_EQ(program.foreground(12, 35), 11) << "bright yellow";
    EXPECT_EQ(program.background(12, 35), 2) << "green";

    ASSERT_TRUE(send_and_wait_for(program, " ", 24, 2, "Press <SPACE BAR> For Menu"));
    EXPECT_EQ(text_at(program, 2, 35, 7), "WINNERS");
    EXPECT_EQ(text_at(program, 6, 2, 16), " 3 7 11 19 25 38");
    EXPECT_EQ(text_at(program, 6, 22, 19), " 3 11 19 25 38 B# 7");
    EXPECT_EQ(text_at(program, 6, 45, 9), "2nd Prize");
    EXPECT_EQ(text_at(program, 7, 2, 16), " 1 3 11 19 25 40");
    EXPECT_EQ(text_at(program, 7, 22, 11), " 3 11 19 25");
    EXPECT_EQ(text_at(program, 7, 45, 11), " 4  numbers");

    ASSERT_TRUE(send_and_wait_for(program, " ", 22, 2, "Would you like to check another group"));
    ASSERT_TRUE(
        send_and_wait_for(program, "n", 22, 2, "Would you like to Log the winning numbers"));
    ASSERT_TRUE(send_and_wait_for(program, "y", 4, 29, "CHOOSE OPTION BELOW..."));

    ASSERT_TRUE(send_and_wait_for(program, "3", 2, 36, "WIN LIST"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 23, 2, "Press <SPACE BAR> for Menu"));
    EXPECT_EQ(text_at(program, 2, 33, 15), "WINNERS TO DATE");
    EXPECT_EQ(text_at(program, 6, 1, 40), listing_date() + " SMITHS  3 11 19 25 38 44 B# 7  ");
    EXPECT_TRUE(program.is_reverse(6, 18));
    EXPECT_EQ(text_at(program, 6, 42, 16), " 3 7 11 19 25 38");
    EXPECT_NE(program.row_text(6).find("*** SECOND PRIZE ***"), std::string::npos)
        << program.screen_text();
    // The bonus of a second prize blinks with the five matched numbers.
    EXPECT_TRUE(program.is_blink(6, 43));
    EXPECT_TRUE(program.is_blink(6, 45));
    EXPECT_NE(program.row_text(7).find(edition.prize_text_4), std::string::npos)
        << program.screen_text();
    EXPECT_FALSE(program.is_blink(7, 43)) << "1 is no winning number";

    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));

    EXPECT_EQ(fs::file_size(folder.path / edition.win_list_file), 2u * 83u);
    EXPECT_EQ(
        file_bytes(folder.path / edition.hot_list_file),
        hot_list_bytes(edition.maxnum, {{3, 1}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}}));
}

}  // namespace
}  // namespace varko::testing
