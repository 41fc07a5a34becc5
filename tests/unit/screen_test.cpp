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
    EXPECT_EQ(screen.column(), 47);
    screen.line_end();
    EXPECT_EQ(screen.row(), 7);
    EXPECT_EQ(screen.column(), 1);
}

TEST(ScreenModel, WrapsAtColumnEightyOnlyWhenMoreFollows) {
    Screen screen;
    screen.locate(4, 1);
    screen.write(std::string(80, 'x'));
    EXPECT_EQ(screen.row(), 4) << "a text that fills the row wraps only when more follows";
    screen.line_end();
    EXPECT_EQ(screen.row(), 5) << "the line end after a full row moves down one row, not two";

    screen.locate(10, 78);
    screen.write("abcde");
    EXPECT_TRUE(shows(screen, 10, 78, "abc"));
    EXPECT_TRUE(shows(screen, 11, 1, "de"));
}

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
    screen.blank(23, 50, 29);
    EXPECT_EQ(testing::text_at(screen, 23), std::string(49, '#') + std::string(29, ' ') + "##");
    screen.blank(23, 2, 200);  // too many: stops at column 80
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
    const Cell& cell = screen.cell(12, 35);
    EXPECT_EQ(cell.foreground, 14);
    EXPECT_EQ(cell.background, 2);
    EXPECT_TRUE(cell.blink);
    EXPECT_TRUE(colored(screen, 12, 45, 1, kNormal));
}

TEST(ScreenModel, PositionsOffTheScreenAreClamped) {
    Screen screen;
    screen.locate(40, 100);
    screen.write("x");
    EXPECT_TRUE(shows(screen, 25, 80, "x"));
    screen.locate(-3, 0);
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
}

}  // namespace
}  // namespace varko
