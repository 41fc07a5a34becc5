// Main-menu item 3 on the test console: the empty-file notice, the WIN LIST menu, the full
// listing with its paging and prize wording, the month listing and its prompts, and damaged
// files.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records/win_list.h"
#include "support/test_console.h"
#include "winners/win_list_screens.h"

namespace varko {
namespace {

using testing::colored;
using testing::ScreenTest;
using testing::shows;
using testing::text_at;

const Draw kDraw = Draw{{3, 11, 19, 25, 38, 44}, 7};

class WinListScreens : public ScreenTest {
  protected:
    // Saves an entry dated `date`, as a check would.
    void saved(Date date, const std::string& group, const std::vector<WinnerEntry>& winners = {}) {
        // append_draw_entry is given no date, so the clock has to be moved first. It stays at the
        // last saved date afterwards.
        clock.date = date;
        append_draw_entry(session, kDraw, group, winners);
    }
};

TEST_F(WinListScreens, EmptyFileShowsItsNoticeAndWaitsForEnter) {
    // The blank and the 1 are passed over: had either one left the notice, the Enter would still
    // be in the script at the end.
    console.type(" 1\r");
    EXPECT_EQ(run(list_win_list), "main");
    EXPECT_TRUE(shows(screen(), 12, 2, "The Win List File is empty"));
    EXPECT_TRUE(colored(screen(), 12, 2, 26, kReverse));
    EXPECT_TRUE(shows(screen(), 23, 25, "Press <ENTER KEY> For Main Menu"));
    EXPECT_TRUE(console.script_empty());
}

TEST_F(WinListScreens, MenuIgnoresOtherKeysAndEnterLeaves) {
    saved(date_of(1992, 10, 15), "SMITHS");
    console.type("x93");
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 36, "WIN LIST"));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. LIST ALL WINNERS"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. LIST BY MONTH ONLY"));
    EXPECT_TRUE(shows(screen(), 23, 27, "Press <ENTER KEY> to Abort"));
    console.type("\r");
    EXPECT_EQ(run(list_win_list), "main");
}

TEST_F(WinListScreens, FullListingShowsEntriesTicketsAndPrizes) {
    saved(date_of(1992, 10, 15), "SMITHS",
          {WinnerEntry{" 3 11 19 25 40 41", " 3 11 19 25", 4},
           WinnerEntry{" 3 7 11 19 25 38", " 3 11 19 25 38 B# 7", 5}});
    saved(date_of(1992, 10, 22), "JONES");
    console.type("1");
    EXPECT_EQ(run(list_win_list), "script ended");
    const Screen& s = screen();
    EXPECT_TRUE(shows(s, 2, 33, "WINNERS TO DATE"));
    EXPECT_TRUE(
        shows(s, 4, 1, " DATE     GROUP       DRAW NUMBERS        WINNING TICKET       PRIZE"));
    EXPECT_TRUE(colored(s, 4, 1, 80, kReverse));
    // The first ticket shares the entry's line; the second takes its own; then one empty line.
    EXPECT_EQ(text_at(s, 6),
              "10-15-92 SMITHS  3 11 19 25 38 44 B# 7    3 11 19 25 40 41   4#'s ($50-$100)");
    EXPECT_TRUE(colored(s, 6, 18, 23, kReverse));
    EXPECT_EQ(text_at(s, 7, 41), "  3 7 11 19 25 38   *** SECOND PRIZE ***");
    EXPECT_EQ(text_at(s, 8), "");
    EXPECT_EQ(text_at(s, 9), "10-22-92 JONES   3 11 19 25 38 44 B# 7");
    EXPECT_TRUE(shows(s, 23, 2, "Press <SPACE BAR> for Menu"));
    EXPECT_TRUE(colored(s, 23, 2, 26, kReverse));

    // Matched numbers blink; a second prize blinks all six, the bonus included.
    struct Case {
        int row;
        int column;
        std::size_t length;
        Colors colors;
    } numbers[] = {
        {6, 43, 1, kBlinking}, {6, 45, 2, kBlinking}, {6, 48, 2, kBlinking}, {6, 51, 2, kBlinking},
        {6, 54, 2, kNormal},   {6, 57, 2, kNormal},   {7, 43, 1, kBlinking}, {7, 45, 1, kBlinking},
        {7, 47, 2, kBlinking}, {7, 50, 2, kBlinking}, {7, 53, 2, kBlinking}, {7, 56, 2, kBlinking},
        {6, 62, 15, kNormal},  {7, 61, 20, kNormal},
    };
    // The first ticket starts with a blank at column 42, so its 40 and 41 stand at columns 54 and
    // 57, and they stay normal because they were not drawn. In the second ticket the 7 at column
    // 45 is the bonus.
    for (const Case& c : numbers) {
        EXPECT_TRUE(colored(s, c.row, c.column, c.length, c.colors)) << c.row << "/" << c.column;
    }

    console.type("1 ");
    EXPECT_EQ(run(list_win_list), "main");
}

TEST_F(WinListScreens, LongPrizeWordingEndsAtColumnEighty) {
    saved(date_of(2003, 1, 2), "BIG",
          {WinnerEntry{" 40 41 42 43 44 45", " 41 42 43 44 45 B# 40", 5}});
    console.type("1");
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_EQ(text_at(screen(), 6, 42), " 40 41 42 43 44 45 *** SECOND PRIZE ***");
    // The wording has 20 characters, so from column 62, where the shorter prizes start, it would
    // reach column 81. Starting at 61 it ends on column 80 and does not run on to row 7.
    EXPECT_TRUE(shows(screen(), 6, 61, "*** SECOND PRIZE ***"));
    EXPECT_EQ(text_at(screen(), 7), "");
}

TEST_F(WinListScreens, FullListingPagesAfterFifteenLines) {
    for (int day = 1; day <= 20; ++day)
        saved(date_of(1995, 3, day), "G" + std::to_string(day));
    // Entries 1 to 15 fill rows 6 to 20, one line each. "1" stops at that page break and "1 "
    // stops at the end of the second page; Enter at the break and a second space at the end both
    // lead to the main menu.
    struct Case {
        const char* keys;
        const char* went;
        int first_row;  // where entry 16 stands after the page break; 0 before it
    } cases[] = {
        {"1", "script ended", 0},
        {"1 ", "script ended", 7},
        {"1\r", "main", 0},
        {"1  ", "main", 7},
    };
    for (const Case& c : cases) {
        console.type(c.keys);
        EXPECT_EQ(run(list_win_list), c.went) << c.keys;
        const Screen& s = screen();
        if (c.first_row == 0 && std::string(c.went) == "script ended") {
            EXPECT_TRUE(shows(s, 20, 1, "03-15-95 G15")) << c.keys;
            EXPECT_EQ(text_at(s, 21), "");
            EXPECT_EQ(text_at(s, 23, 2),
                      "Press <SPACE BAR> For More...or Press <ENTER KEY> to Abort List");
            EXPECT_TRUE(colored(s, 23, 8, 11, kBlinking));
            EXPECT_TRUE(colored(s, 23, 40, 11, kReverse));
            EXPECT_TRUE(colored(s, 23, 51, 14, kNormal));
        }
        if (c.first_row != 0) {
            EXPECT_EQ(text_at(s, 6), "") << c.keys;
            EXPECT_TRUE(shows(s, c.first_row, 1, "03-16-95 G16")) << c.keys;
            EXPECT_TRUE(shows(s, c.first_row + 4, 1, "03-20-95 G20")) << c.keys;
            EXPECT_EQ(text_at(s, c.first_row + 5), "") << c.keys;
            EXPECT_EQ(text_at(s, 23, 2), "Press <SPACE BAR> for Menu") << c.keys;
        }
    }
}

// A prize wording that ends at column 80 leaves nothing on the next page.
TEST_F(WinListScreens, APageBreakBlanksTheRowsToColumnEighty) {
    saved(date_of(1995, 3, 1), "BIG",
          {WinnerEntry{" 40 41 42 43 44 45", " 41 42 43 44 45 B# 40", 5}});
    for (int day = 2; day <= 20; ++day)
        saved(date_of(1995, 3, day), "G" + std::to_string(day));
    console.type("1 ");
    EXPECT_EQ(run(list_win_list), "script ended");
    // G15 rather than G16 opens the second page: the first entry with its ticket uses two of the
    // fifteen lines, and G2 to G14 take the other 13.
    EXPECT_TRUE(shows(screen(), 7, 1, "03-15-95 G15")) << testing::render(screen());
    // The long wording stood on row 6 of the first page, so its last characters would show here if
    // the break blanked fewer columns.
    EXPECT_EQ(text_at(screen(), 6), "");
}

// A page is a function of the records alone. An entry whose first ticket fills the last line
// goes on over the break: the first page says where, and the next page, drawn whole on a fresh
// screen, holds the entry's other tickets one line lower and then the last entry.
TEST_F(WinListScreens, APageIsDrawnWholeFromTheRecordsAlone) {
    for (int day = 1; day <= 14; ++day)
        saved(date_of(1995, 3, day), "G" + std::to_string(day));
    saved(date_of(1995, 3, 15), "G15",
          {WinnerEntry{" 3 11 19 25 40 41", " 3 11 19 25", 4},
           WinnerEntry{" 3 7 11 19 20 21", " 3 11 19", 3},
           WinnerEntry{" 3 11 19 25 38 44", " 3 11 19 25 38 44", 6}});
    saved(date_of(1995, 3, 16), "G16");
    WinListReader reader(session);

    Screen first;
    // Fourteen one-line entries leave one line, row 20, for G15 with its first ticket. The place
    // returned names entry 15 and where to go on, and it is the whole link between the two pages:
    // the second call gets it as its argument and draws on a new screen.
    EXPECT_EQ(draw_win_list_page(first, session.profile, reader, std::nullopt, {}),
              (WinListPlace{15, 2, 2}));
    EXPECT_EQ(text_at(first, 19), "03-14-95 G14     3 11 19 25 38 44 B# 7");
    EXPECT_EQ(text_at(first, 20),
              "03-15-95 G15     3 11 19 25 38 44 B# 7    3 11 19 25 40 41   4#'s ($50-$100)");

    Screen next;
    EXPECT_EQ(draw_win_list_page(next, session.profile, reader, std::nullopt, {15, 2, 2}),
              std::nullopt);
    std::vector<std::string> expected(kRows, std::string(kColumns, ' '));
    // Rows and columns count from 1 and the strings from 0. The replaced length equals the text's,
    // which keeps each row kColumns wide as long as the text ends within the row.
    const auto place = [&](int row, int column, std::string_view text) {
        expected[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1),
                                                            text.size(), text);
    };
    place(7, 42, " 3 7 11 19 20 21");
    place(7, 62, "3#'s ($10)");
    place(8, 42, " 3 11 19 25 38 44");
    place(8, 62, "*** JACK POT ***");
    place(10, 1, "03-16-95 G16     3 11 19 25 38 44 B# 7");
    // Comparing whole rows also catches text that should not be there. Rows 1 to 6 and row 23 are
    // expected blank, so the page function draws neither title nor headings nor prompt; row 9 is
    // the empty line that closes an entry of several tickets.
    for (int row = 1; row <= kRows; ++row)
        EXPECT_EQ(next.row_text(row), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
    // Only the matched numbers blink: 3, 11 and 19 of the second ticket, all six of the third.
    EXPECT_TRUE(colored(next, 7, 42, 2, kBlinking));
    // The 7 is the bonus number of the draw but not part of this ticket's matched text " 3 11 19",
    // so it does not blink. The blank before each number shares its color.
    EXPECT_TRUE(colored(next, 7, 44, 2, kNormal));
    EXPECT_TRUE(colored(next, 7, 46, 6, kBlinking));
    EXPECT_TRUE(colored(next, 7, 52, 6, kNormal));
    EXPECT_TRUE(colored(next, 8, 42, 17, kBlinking));
}

class MonthListing : public WinListScreens {
  protected:
    // The two October 1992 entries are separated by others, and the later one follows a November
    // entry, so a listing that stopped at the first other month would lose OCT92B. OCT93 has the
    // same month in another year.
    MonthListing() {
        saved(date_of(1992, 10, 3), "OCT92A");
        saved(date_of(1993, 10, 9), "OCT93", {WinnerEntry{" 3 11 19 20 21 22", " 3 11 19", 3}});
        saved(date_of(1992, 11, 1), "NOV92");
        saved(date_of(1992, 10, 28), "OCT92B",
              {WinnerEntry{" 3 11 19 25 38 44", " 3 11 19 25 38 44", 6}});
        saved(date_of(2000, 1, 5), "JAN00");
    }
};

TEST_F(MonthListing, ListsOnlyTheEntriesOfThatMonthAndYear) {
    struct Case {
        const char* answer;
        std::vector<std::string> lines;  // rows 6 on
    } cases[] = {
        {"10/92",
         {"10-03-92 OCT92A  3 11 19 25 38 44 B# 7",
          "10-28-92 OCT92B  3 11 19 25 38 44 B# 7    3 11 19 25 38 44   *** JACK POT ***"}},
        {" 10-1992 ",
         {"10-03-92 OCT92A  3 11 19 25 38 44 B# 7",
          "10-28-92 OCT92B  3 11 19 25 38 44 B# 7    3 11 19 25 38 44   *** JACK POT ***"}},
        {"10/93", {"10-09-93 OCT93   3 11 19 25 38 44 B# 7    3 11 19 20 21 22   3#'s ($10)"}},
        {"1/00", {"01-05-00 JAN00   3 11 19 25 38 44 B# 7"}},
    };
    // The answers show what the prompt takes: slash or dash, blanks around, a one-digit month, and
    // a year of two or four digits, where 00 finds the entry of 2000.
    for (const Case& c : cases) {
        console.type("2");
        console.type_line(c.answer);
        console.type(" ");
        EXPECT_EQ(run(list_win_list), "main") << c.answer;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(text_at(screen(), 6 + static_cast<int>(i)), c.lines[i]) << c.answer;
        }
        EXPECT_EQ(text_at(screen(), 6 + static_cast<int>(c.lines.size()) + 1), "") << c.answer;
        EXPECT_EQ(text_at(screen(), 23, 2), "Press <SPACE BAR> For Menu") << c.answer;
        EXPECT_EQ(console.bells, 0) << c.answer;
    }
}

TEST_F(MonthListing, PromptRefusesMonthsOutsideTheYearWithABell) {
    console.type("2");
    // The first three have months below 1 or above 12. In "12/.5" the month is good, so the year
    // alone causes the refusal.
    for (const char* answer : {"13/92", "0/92", "-1/92", "12/.5"})
        console.type_line(answer);
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_EQ(console.bells, 4);
    EXPECT_TRUE(shows(screen(), 12, 2, "ENTER MONTH AND YEAR (mm/yy)..."));
    EXPECT_TRUE(colored(screen(), 12, 2, 31, kReverse));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    // The prompt ends at column 32, so an empty remainder from column 33 shows that the refused
    // answer was wiped.
    EXPECT_EQ(text_at(screen(), 12, 33), "");

    console.type("2\r");
    EXPECT_EQ(run(list_win_list), "main");
}

TEST_F(MonthListing, MonthWithoutEntriesSaysSo) {
    console.type("2");
    console.type_line("05/92");
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(shows(screen(), 12, 2, "There is no data for that month and year...."));
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu..."));
    EXPECT_TRUE(colored(screen(), 23, 2, 29, kReverse));
    console.type("2");
    console.type_line("05/92");
    console.type(" ");
    EXPECT_EQ(run(list_win_list), "main");
}

TEST_F(WinListScreens, MonthListingPagesWithItsOwnPrompt) {
    for (int day = 1; day <= 16; ++day)
        saved(date_of(2024, 7, day), "JULY");
    saved(date_of(2024, 8, 1), "AUGUST");
    console.type("2");
    console.type_line("07/24");
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_EQ(text_at(screen(), 23, 2),
              "Press <SPACE BAR> For More...or Press <ENTER KEY> to Abort List");
    // Unlike the full listing, where parts of this prompt blink, are reversed or stay normal, here
    // all 63 characters are in reverse video.
    EXPECT_TRUE(colored(screen(), 23, 2, 63, kReverse));
    console.type("2");
    console.type_line("07/24");
    console.type(" ");
    EXPECT_EQ(run(list_win_list), "script ended");
    EXPECT_TRUE(shows(screen(), 7, 1, "07-16-24 JULY"));
    // The sixteenth July entry is alone on the second page; a blank row 8 shows that the August
    // entry was left out.
    EXPECT_EQ(text_at(screen(), 8), "");
    EXPECT_EQ(text_at(screen(), 23, 2), "Press <SPACE BAR> For Menu");
}

// Files no program of ours wrote: random bytes, counts that run past the end or below zero.
TEST_F(WinListScreens, DamagedFilesAreListedWithoutHarm) {
    // The fixed seed gives the same 60 files on each run, so a failing trial number can be
    // repeated.
    std::mt19937 generator(7);
    for (int trial = 0; trial < 60; ++trial) {
        std::string bytes(generator() % 2000, ' ');
        for (char& c : bytes)
            c = static_cast<char>(generator() % 256);
        // Mostly small counts, so the listing walks the records rather than stopping at once.
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 83) {
            // Two byte pairs are set every 83 bytes, low byte first. The first is 0 to 29, or
            // negative in every third trial through its 0xFF high byte. For the second, remainders
            // 0 and 1 wrap around in the unsigned subtraction and become -2 and -1 where char is
            // signed; the high byte repeats the sign, which gives -2 to 5.
            bytes[at] = static_cast<char>(generator() % 30);
            bytes[at + 1] = trial % 3 == 0 ? '\xFF' : '\0';
            bytes[at + 2] = static_cast<char>(generator() % 8 - 2);
            bytes[at + 3] = bytes[at + 2] < 0 ? '\xFF' : '\0';
        }
        write_file("winlst", bytes);
        // One session serves all the trials, so its working state is reset before each new file is
        // listed.
        session.reset_working_state();
        console.type("1");
        // Forty spaces answer the page prompts. A listing may use them all up before it ends, so a
        // finished script is accepted below as well as the main menu.
        console.type(std::string(40, ' '));
        const std::string went = run(list_win_list);
        EXPECT_TRUE(went == "main" || went == "script ended") << "trial " << trial << ": " << went;
        EXPECT_TRUE(read_file("winlst") == bytes) << "trial " << trial << ": the file changed";
        // Rows 21 and 22 lie between the last listing line and the prompt; text there would mean a
        // page ran past its fifteen lines.
        for (int row = 21; row <= 22; ++row)
            EXPECT_EQ(text_at(screen(), row), "") << trial;
    }
}

}  // namespace
}  // namespace varko
