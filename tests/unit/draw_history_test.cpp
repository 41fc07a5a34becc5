// Reading draw histories: the fixture's forms, and a table of the lines refused with their
// reasons.
#include "core/draw_history.h"

#include <gtest/gtest.h>

#include "support/history_fixture.h"

namespace varko {
namespace {

using testing::kFixtureDraws;
using testing::kHistoryFixture;

// Feeds texts to read_draw_history and checks which side of its result comes back: the draws in
// file order, or one error that names the file, the line and the reason. The reader takes the
// bytes, a name used only in messages here, and the highest number allowed. Each test first
// asserts which alternative is held, because std::get throws on the other one. Lines before the
// first draw are judged more mildly than those after it, so the refused lines are read in both
// places.
TEST(DrawHistory, ReadsEveryFormOfTheFixtureInOrder) {
    const HistoryResult result = read_draw_history(kHistoryFixture, "fixture.csv", 45);
    // The error text is evaluated only when the assertion fails, which is when the result does
    // hold an error.
    ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(result))
        << std::get<HistoryError>(result).message;
    const auto& draws = std::get<std::vector<HistoryDraw>>(result);
    // A differing size ends the test here, since the loop indexes both lists with the same k.
    ASSERT_EQ(draws.size(), kFixtureDraws.size());
    for (std::size_t k = 0; k < draws.size(); ++k) {
        SCOPED_TRACE(kFixtureDraws[k].date);
        EXPECT_EQ(iso_date_text(draws[k].date), kFixtureDraws[k].date);
        EXPECT_EQ(draws[k].numbers, kFixtureDraws[k].numbers);
        EXPECT_EQ(draws[k].bonus, kFixtureDraws[k].bonus);
    }
}

TEST(DrawHistory, HeadersAloneAndEmptyFilesHoldNoDraw) {
    // The last text has a date but too few numbers to look like a draw, so it passes as a header
    // instead of being refused.
    for (const std::string_view bytes :
         {"", "\r\n\r\n", "Date,N1,N2\nno draws yet\n", "Exported 2024-05-01 at 10:00\n"}) {
        const HistoryResult result = read_draw_history(bytes, "h", 49);
        ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(result)) << bytes;
        EXPECT_TRUE(std::get<std::vector<HistoryDraw>>(result).empty()) << bytes;
    }
}

TEST(DrawHistory, RefusesEachBadLineWithItsFileLineAndReason) {
    struct Case {
        const char* name;
        std::string_view line;
        // The highest number allowed. It appears in the reason, so 46 is refused as out of 1..45
        // when this is 45.
        int maxnum;
        std::string reason;
        // Six numbers or more besides the first field: refused even before the first draw,
        // where any other line is a header.
        bool draw_shaped;
    };
    // The ending shared by the reasons where the date's form cannot be read. A form that is
    // understood but wrong, such as a day that does not exist or a misspelt month, gets a reason
    // of its own without this list.
    const std::string forms =
        "; dates are read as 1982-06-12, 1982/06/12, June 12 1982, 12 June 1982 or 12-Jun-1982";
    const std::string needs_seven = ", and a draw needs seven: the six drawn and the bonus";
    // Some rows fix which reason wins. "1,2,3,4,5,-1" has only six fields after its date, yet the
    // refusal names '-1' and not the missing seventh number. A repeat within the six is "drawn
    // twice", while a bonus equal to one of them has its own wording. The number of twenty figures
    // must come back as written, so the message cannot be made from a converted integer.
    const Case cases[] = {
        {"day and month order", "06/12/1982,1,2,3,4,5,6,7", 49,
         "the date '06/12/1982' does not say whether the day or the month comes first" + forms,
         true},
        {"a day above 12 still no order", "25/12/1982,1,2,3,4,5,6,7", 49,
         "the date '25/12/1982' does not say whether the day or the month comes first" + forms,
         true},
        {"short year of figures", "12-06-82 1 2 3 4 5 6 7", 49,
         "the date '12-06-82' does not say whether the day or the month comes first" + forms, true},
        {"short year after a month's name", "12-Jun-82,1,2,3,4,5,6,7", 49,
         "the date '12-Jun-82' has a two-digit year; write the year whole", true},
        {"misspelt month of words", "Febraury 12 1982,1,2,3,4,5,6,7", 49,
         "\"Febraury\" is no month name", true},
        {"misspelt month before the year", "1001,12 Febraury 1982,1,2,3,4,5,6,7", 49,
         "\"Febraury\" is no month name", true},
        {"misspelt month hyphened", "12-Jum-1982,1,2,3,4,5,6,7", 49, "\"Jum\" is no month name",
         true},
        {"no such day", "1982-02-29,1,2,3,4,5,6,7", 49, "no such date '1982-02-29'", true},
        {"a century not leap", "1900-02-29,1,2,3,4,5,6,7", 49, "no such date '1900-02-29'", true},
        {"no such month day", "June 31 1982 1 2 3 4 5 6 7", 49, "no such date 'June 31 1982'",
         true},
        {"no such hyphened day", "31-Jun-1982 1 2 3 4 5 6 7", 49, "no such date '31-Jun-1982'",
         true},
        {"five-figure year", "99999-01-03,1,2,3,4,5,6,7", 49, "'99999-01-03' is no date" + forms,
         true},
        {"zero", "1982-06-12,0,2,3,4,5,6,7", 49, "number 0 is out of 1..49", true},
        {"above the edition", "1982-06-12,1,2,3,4,5,46,7", 45, "number 46 is out of 1..45", true},
        {"bonus above", "1982-06-12,1,2,3,4,5,6,50", 49, "number 50 is out of 1..49", true},
        {"a huge number, named as written", "1982-06-12,1,2,3,4,5,99999999999999999999,7", 49,
         "number 99999999999999999999 is out of 1..49", true},
        {"twice", "1982-06-12,1,2,3,4,2,6,7", 49, "number 2 is drawn twice", true},
        {"bonus among the six", "1982-06-12,1,2,3,4,5,6,3", 49,
         "the bonus 3 is among the six numbers", true},
        {"no date", "Total,7,8,9,10,11,12,13", 49, "no date" + forms, true},
        {"six numbers, no bonus", "1982-06-12,1,2,3,4,5,6", 49,
         "the line holds six numbers after the date" + needs_seven, true},
        {"five numbers", "1982-06-12,1,2,3,4,5", 49, "5 numbers after the date" + needs_seven,
         false},
        {"a word among the numbers", "1982-06-12,1,2,x,4,5,6,7", 49, "'x' is no whole number",
         true},
        {"a fraction", "1982-06-12,1,2,3.5,4,5,6,7", 49, "'3.5' is no whole number", true},
        {"a minus", "2024-01-03,1,2,3,4,5,-1", 49, "'-1' is no whole number", true},
        {"a plus", "2024-01-03,+5,2,3,4,6,7,8", 49, "'+5' is no whole number", true},
        {"a point nought", "2024-01-03,1,2,3,4,5.0,7,8", 49, "'5.0' is no whole number", true},
        {"an exponent", "2024-01-03,1,2,3,4,5,7,1e3", 49, "'1e3' is no whole number", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After a draw, the line is refused under its own number.
        const std::string after = "2001-01-06,1,2,3,4,5,6,7\r\n" + std::string(c.line) + "\r\n";
        const HistoryResult refused = read_draw_history(after, "h.txt", c.maxnum);
        ASSERT_TRUE(std::holds_alternative<HistoryError>(refused));
        EXPECT_EQ(std::get<HistoryError>(refused).message, std::string("h.txt:2: ") + c.reason);
        // Before the first draw.
        const HistoryResult first = read_draw_history(c.line, "h.txt", c.maxnum);
        if (c.draw_shaped) {
            ASSERT_TRUE(std::holds_alternative<HistoryError>(first));
            EXPECT_EQ(std::get<HistoryError>(first).message, std::string("h.txt:1: ") + c.reason);
        } else {
            // With five numbers and no draw before it, the line is taken as a header: the read
            // succeeds and holds no draws.
            ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(first));
            EXPECT_TRUE(std::get<std::vector<HistoryDraw>>(first).empty());
        }
    }
}

TEST(DrawHistory, ReadsDaysBeforeHyphenedMonthNamesAndLinesEndedByTwoCarriageReturns) {
    // A draw line of a million fields beyond the bonus is one draw like any other.
    std::string many_fields = "2001-01-13,1,2,3,4,5,6,7";
    // The added nines repeat one another, which would be refused among the six; after the bonus
    // they are not looked at.
    for (int k = 0; k < 1000000; ++k)
        many_fields += ",9";
    // The lines mix commas, blanks and semicolons, a quoted date, and month names in small,
    // capital and mixed letters. Two line ends have one carriage return or none, the others two.
    const std::string bytes =
        "Date,Numbers\r\r\n"
        "12-Jun-1982,3,11,19,25,38,44,7\r\r\n"
        "1-jan-2000 1 2 3 4 5 6 7\r\n"
        "\"03-SEPTEMBER-1983\";10;20;30;40;41;42;43\n" +
        many_fields + "\r\r\n";
    const HistoryResult result = read_draw_history(bytes, "h", 49);
    ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(result))
        << std::get<HistoryError>(result).message;
    const auto& draws = std::get<std::vector<HistoryDraw>>(result);
    // The header gives no draw, and the doubled carriage returns neither add lines nor spoil the
    // last number of a line.
    ASSERT_EQ(draws.size(), 4U);
    EXPECT_EQ(draws[0], (HistoryDraw{date_of(1982, 6, 12), {3, 11, 19, 25, 38, 44}, 7}));
    EXPECT_EQ(iso_date_text(draws[1].date), "2000-01-01");
    // The seventh number, 43, is the bonus and stays out of the six.
    EXPECT_EQ(draws[2], (HistoryDraw{date_of(1983, 9, 3), {10, 20, 30, 40, 41, 42}, 43}));
    EXPECT_EQ(draws[3], (HistoryDraw{date_of(2001, 1, 13), {1, 2, 3, 4, 5, 6}, 7}));
}

TEST(DrawHistory, LargeNumbersOfLinesCountLinesNotDraws) {
    std::string bytes = "Date\n";
    for (int k = 0; k < 1000; ++k)
        bytes += "2001-01-06,1,2,3,4,5,6,7\n";
    bytes += "2001-01-06,1,2,3,4,5,6\n";
    const HistoryResult result = read_draw_history(bytes, "big", 49);
    ASSERT_TRUE(std::holds_alternative<HistoryError>(result));
    EXPECT_EQ(
        std::get<HistoryError>(result).message,
        "big:1002: the line holds six numbers after the date, and a draw needs seven: the six "
        "drawn and the bonus");
}

}  // namespace
}  // namespace varko
