// The screen model: writing, wrapping, line ends, scrolling, clearing and blanking.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::shows;

TEST(ScreenModel, WriteLeavesTheCursorBehindTheText) {
    Screen screen;
    screen.locate(6, 34);
    screen.write(" LOTTO VARKO ");
    EXPECT_TRUE(shows(screen, 6, 34, " LOTTO VARKO "));
    EXPECT_EQ(screen.row(), 6);
    // The text has 13 characters, blanks included: 34 + 13 = 47.
    EXPECT_EQ(screen.column(), 47);
    screen.line_end();
    EXPECT_EQ(screen.row(), 7);
    EXPECT_EQ(screen.column(), 1);
}

// Filling column 80 does not move the cursor to the next row at once; the move waits for another
// character. Otherwise a full row followed by a line end would leave an empty row behind it.
TEST(ScreenModel, WrapsAtColumnEightyOnlyWhenMoreFollows) {
    Screen screen;
    screen.locate(4, 1);
    screen.write(std::string(80, 'x'));
    EXPECT_EQ(screen.row(), 4) << "a text that fills the row wraps only when more follows";
    screen.line_end();
    EXPECT_EQ(screen.row(), 5) << "the line end after a full row moves down one row, not two";

    // Columns 78 to 80 take "abc" and the rest goes on at column 1 of the next row.
    screen.locate(10, 78);
    screen.write("abcde");
    EXPECT_TRUE(shows(screen, 10, 78, "abc"));
    EXPECT_TRUE(shows(screen, 11, 1, "de"));
}

// Everything moves up one row: the text of row 1 is lost, row 25 becomes empty, and the cursor
// stays on row 25.
TEST(ScreenModel, LineEndOnTheLastRowScrolls) {
    Screen screen;
    screen.locate(1, 1);
    screen.write("top");
    screen.locate(25, 1);
    screen.write("bottom");
    screen.line_end();
    EXPECT_TRUE(shows(screen, 24, 1, "bottom"));
    EXPECT_EQ(testing::text_at(screen, 25), "");
    EXPECT_EQ(testing::text_at(screen, 1), "");
    EXPECT_EQ(screen.row(), 25);
}

TEST(ScreenModel, ClearUsesTheCurrentColoursAndHomesTheCursor) {
    Screen screen;
    screen.locate(12, 40);
    screen.write("x");
    screen.color(kReverse);
    screen.clear();
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
    EXPECT_TRUE(colored(screen, 12, 1, 80, kReverse));
    EXPECT_EQ(testing::text_at(screen, 12), "");
}

TEST(ScreenModel, BlankWritesBlanksWithoutWrapping) {
    Screen screen;
    screen.locate(23, 1);
    screen.write(std::string(80, '#'));
    screen.locate(24, 1);
    screen.write("keep");
    // 29 blanks from column 50 reach column 78, so the last two marks remain.
    screen.blank(23, 50, 29);
    EXPECT_EQ(testing::text_at(screen, 23), std::string(49, '#') + std::string(29, ' ') + "##");
    screen.blank(23, 2, 200);  // too many: stops at column 80
    // Only column 1 lies before the blanked stretch. The row below keeps its text, so the surplus
    // did not wrap.
    EXPECT_EQ(testing::text_at(screen, 23), "#");
    EXPECT_TRUE(shows(screen, 24, 1, "keep"));
}

TEST(ScreenModel, AttributesFollowTheColourSetting) {
    Screen screen;
    screen.locate(12, 35);
    screen.color(kBigWinner);
    screen.write("Big Winner");
    screen.color(kNormal);
    screen.write("!");
    // A cell keeps the colours it was written with; changing to kNormal afterwards affects only
    // the "!" in column 45.
    const Cell& cell = screen.cell(12, 35);
    EXPECT_EQ(cell.foreground, 14);
    EXPECT_EQ(cell.background, 2);
    EXPECT_TRUE(cell.blink);
    EXPECT_TRUE(colored(screen, 12, 45, 1, kNormal));
}

TEST(ScreenModel, PositionsOffTheScreenAreClamped) {
    Screen screen;
    // Row and column are limited separately to 25 and 80, and below to 1 and 1.
    screen.locate(40, 100);
    screen.write("x");
    EXPECT_TRUE(shows(screen, 25, 80, "x"));
    screen.locate(-3, 0);
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
}

// The writer: a text is cut where its row ends and never reaches the row below, and the
// colours in use before come back, whatever style the text was written in.
TEST(ScreenModel, PutCutsAtTheRowsEndAndRestoresTheColours) {
    struct Case {
        const char* name;
        int column;
        std::string text;
        std::string row_after;  // columns 75 to 80
        // 81 means the row is full and the cursor stands behind its last column. A text placed
        // past column 80 writes nothing and leaves the cursor where it was, at 1.
        int cursor_column;
    } cases[] = {
        {"fits", 75, "ABC", "ABC   ", 78},
        {"ends at the last column", 76, "ABCDE", " ABCDE", 81},
        {"runs past the row's end", 78, "ABCDEFG", "   ABC", 81},
        {"past column 80", 81, "ABC", "      ", 1},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.locate(1, 1);
        screen.color(kBlinking);
        screen.put(3, c.column, c.text, kReverse);
        // row_text counts from 0, so offset 74 is column 75.
        EXPECT_EQ(screen.row_text(3).substr(74), c.row_after) << c.name;
        EXPECT_EQ(screen.row_text(4), std::string(80, ' ')) << c.name;
        EXPECT_EQ(screen.colors(), kBlinking) << c.name;
        EXPECT_EQ(screen.column(), c.cursor_column) << c.name;
        // Column 81 has no cell to look at. In the other cases the background 7 shows that the
        // text itself was written in kReverse, although kBlinking is back in use.
        if (c.column <= 80) {
            EXPECT_EQ(screen.cell(3, c.column).background, 7) << c.name;
        }
    }
    // Parts written one after the other from the cursor stop at the row's end too.
    Screen screen;
    // "WXY" fills columns 76 to 78, "Z" takes 79 and "a" takes 80. The "b" is cut, and "c" is
    // dropped because the row is already full.
    screen.put(5, 76, "WXY");
    screen.put("Z", kReverse);
    screen.put("ab");
    screen.put("c");
    EXPECT_EQ(screen.row_text(5).substr(75), "WXYZa");
    EXPECT_EQ(screen.cell(5, 79).background, 7);
    EXPECT_EQ(screen.row_text(6), std::string(80, ' '));
}

}  // namespace
}  // namespace varko
