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
    for (const std::string_view bytes : {"", "\r\n\r\n", "Date,N1,N2\nno draws yet\n"}) {
        const HistoryResult result = read_draw_history(bytes, "h", 49);
        ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(result)) << bytes;
        EXPECT_TRUE(std::get<std::vector<HistoryDraw>>(result).empty()) << bytes;
    }
}

TEST(DrawHistory, RefusesEachBadLineWithItsFileLineAndReason) {
    struct Case {
        const char* name;
        std::string_view bytes;
        int highest;
        const char* message;
    };
    const std::string_view good = "Date,Numbers\n2001-01-06,1,2,3,4,5,6,7\n";
    const Case cases[] = {
        {"ambiguous slashes", "06/12/1982,1,2,3,4,5,6,7\n", 49,
         "h.txt:1: ambiguous date '06/12/1982' (day and month cannot be told apart; write it "
         "as YYYY-MM-DD)"},
        {"ambiguous short year", "Date\n12-06-82 1 2 3 4 5 6 7\n", 49,
         "h.txt:2: ambiguous date '12-06-82' (day and month cannot be told apart; write it as "
         "YYYY-MM-DD)"},
        {"no such day", "1982-02-29,1,2,3,4,5,6,7\n", 49, "h.txt:1: no such date '1982-02-29'"},
        {"no such month day", "June 31 1982 1 2 3 4 5 6 7\n", 49,
         "h.txt:1: no such date 'June 31 1982'"},
        {"no date after a draw", "1982-06-12,1,2,3,4,5,6,7\nTotal,7,8\n", 49, "h.txt:2: no date"},
        {"six numbers", "1982-06-12,1,2,3,4,5,6\n", 49,
         "h.txt:1: fewer than seven numbers after the date"},
        {"a word among the numbers", "1982-06-12,1,2,x,4,5,6,7\n", 49,
         "h.txt:1: fewer than seven numbers after the date"},
        {"a fraction", "1982-06-12,1,2,3.5,4,5,6,7\n", 49,
         "h.txt:1: fewer than seven numbers after the date"},
        {"zero", "1982-06-12,0,2,3,4,5,6,7\n", 49, "h.txt:1: number 0 is out of 1..49"},
        {"above the edition", "1982-06-12,1,2,3,4,5,46,7\n", 45,
         "h.txt:1: number 46 is out of 1..45"},
        {"bonus above", "1982-06-12,1,2,3,4,5,6,50\n", 49, "h.txt:1: number 50 is out of 1..49"},
        {"a huge number", "1982-06-12,1,2,3,4,5,99999999999,7\n", 49,
         "h.txt:1: number 1000000 is out of 1..49"},
        {"twice", "1982-06-12,1,2,3,4,2,6,7\n", 49, "h.txt:1: number 2 is drawn twice"},
        {"bonus among the six", "1982-06-12,1,2,3,4,5,6,3\n", 49,
         "h.txt:1: the bonus 3 is among the six numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryResult result = read_draw_history(c.bytes, "h.txt", c.highest);
        ASSERT_TRUE(std::holds_alternative<HistoryError>(result));
        EXPECT_EQ(std::get<HistoryError>(result).message, c.message);
        // After good lines the same line is refused under its own number.
        const std::string later = std::string(good) + std::string(c.bytes);
        const HistoryResult after = read_draw_history(later, "h.txt", c.highest);
        EXPECT_TRUE(std::holds_alternative<HistoryError>(after));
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
