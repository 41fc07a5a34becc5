// Reading draw histories: the fixture's forms, and a table of the lines refused with their
// reasons.
#include "core/draw_history.h"

#include <gtest/gtest.h>

#include "support/history_fixture.h"

namespace varko {
namespace {

using testing::kFixtureDraws;
using testing::kHistoryFixture;

TEST(DrawHistory, ReadsEveryFormOfTheFixtureInOrder) {
    const HistoryResult result = read_draw_history(kHistoryFixture, "fixture.csv", 45);
    ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(result))
        << std::get<HistoryError>(result).message;
    const auto& draws = std::get<std::vector<HistoryDraw>>(result);
    ASSERT_EQ(draws.size(), kFixtureDraws.size());
    for (std::size_t k = 0; k < draws.size(); ++k) {
        SCOPED_TRACE(kFixtureDraws[k].date);
        EXPECT_EQ(history_date_text(draws[k].date), kFixtureDraws[k].date);
        EXPECT_EQ(draws[k].numbers, kFixtureDraws[k].numbers);
        EXPECT_EQ(draws[k].bonus, kFixtureDraws[k].bonus);
    }
}

TEST(DrawHistory, HeadersAloneAndEmptyFilesHoldNoDraw) {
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
        int highest;
        const char* reason;
        // A date and seven whole numbers: refused even before the first draw, where any other
        // line is a header.
        bool draw_shaped;
    };
    const Case cases[] = {
        {"ambiguous slashes", "06/12/1982,1,2,3,4,5,6,7", 49,
         "ambiguous date '06/12/1982' (day and month cannot be told apart; write it as "
         "YYYY-MM-DD)",
         true},
        {"ambiguous short year", "12-06-82 1 2 3 4 5 6 7", 49,
         "ambiguous date '12-06-82' (day and month cannot be told apart; write it as "
         "YYYY-MM-DD)",
         true},
        {"no such day", "1982-02-29,1,2,3,4,5,6,7", 49, "no such date '1982-02-29'", true},
        {"no such month day", "June 31 1982 1 2 3 4 5 6 7", 49, "no such date 'June 31 1982'",
         true},
        {"zero", "1982-06-12,0,2,3,4,5,6,7", 49, "number 0 is out of 1..49", true},
        {"above the edition", "1982-06-12,1,2,3,4,5,46,7", 45, "number 46 is out of 1..45", true},
        {"bonus above", "1982-06-12,1,2,3,4,5,6,50", 49, "number 50 is out of 1..49", true},
        {"a huge number", "1982-06-12,1,2,3,4,5,99999999999,7", 49,
         "number 1000000 is out of 1..49", true},
        {"twice", "1982-06-12,1,2,3,4,2,6,7", 49, "number 2 is drawn twice", true},
        {"bonus among the six", "1982-06-12,1,2,3,4,5,6,3", 49,
         "the bonus 3 is among the six numbers", true},
        {"no date", "Total,7,8,9,10,11,12,13", 49, "no date", false},
        {"six numbers", "1982-06-12,1,2,3,4,5,6", 49, "fewer than seven numbers after the date",
         false},
        {"a word among the numbers", "1982-06-12,1,2,x,4,5,6,7", 49,
         "fewer than seven numbers after the date", false},
        {"a fraction", "1982-06-12,1,2,3.5,4,5,6,7", 49, "fewer than seven numbers after the date",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After a draw, the line is refused under its own number.
        const std::string after = "2001-01-06,1,2,3,4,5,6,7\r\n" + std::string(c.line) + "\r\n";
        const HistoryResult refused = read_draw_history(after, "h.txt", c.highest);
        ASSERT_TRUE(std::holds_alternative<HistoryError>(refused));
        EXPECT_EQ(std::get<HistoryError>(refused).message, std::string("h.txt:2: ") + c.reason);
        // Before the first draw.
        const HistoryResult first = read_draw_history(c.line, "h.txt", c.highest);
        if (c.draw_shaped) {
            ASSERT_TRUE(std::holds_alternative<HistoryError>(first));
            EXPECT_EQ(std::get<HistoryError>(first).message, std::string("h.txt:1: ") + c.reason);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(first));
            EXPECT_TRUE(std::get<std::vector<HistoryDraw>>(first).empty());
        }
    }
}

TEST(DrawHistory, LargeNumbersOfLinesCountLinesNotDraws) {
    std::string bytes = "Date\n";
    for (int k = 0; k < 1000; ++k)
        bytes += "2001-01-06,1,2,3,4,5,6,7\n";
    bytes += "2001-01-06,1,2,3,4,5,6\n";
    const HistoryResult result = read_draw_history(bytes, "big", 49);
    ASSERT_TRUE(std::holds_alternative<HistoryError>(result));
    EXPECT_EQ(std::get<HistoryError>(result).message,
              "big:1002: fewer than seven numbers after the date");
}

}  // namespace
}  // namespace varko
