// The program's one date: which figures are a day of the calendar (the leap-year rule with its
// centuries) and the two forms a date is written in.
#include "core/date.h"

#include <gtest/gtest.h>

#include "core/draw_history.h"

namespace varko {
namespace {

TEST(Date, ARealDateKeepsTheLeapYearRuleAndItsCenturies) {
    struct Case {
        int year, month, day;
        bool real;
    } cases[] = {
        {1900, 2, 29, false},  {2000, 2, 29, true},   {2100, 2, 29, false}, {2024, 2, 29, true},
        {2023, 2, 29, false},  {2023, 2, 28, true},   {1982, 4, 31, false}, {1982, 12, 31, true},
        {1982, 13, 1, false},  {1982, 0, 1, false},   {1982, 1, 0, false},  {1982, 1, 32, false},
        {1982, 6, 300, false}, {1982, -1, 12, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_real_date(date_of(c.year, c.month, c.day)), c.real)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // The history reader keeps the same rule.
    const HistoryResult leap = read_draw_history("2000-02-29,1,2,3,4,5,6,7\n", "h.csv", 49);
    ASSERT_TRUE(std::holds_alternative<std::vector<HistoryDraw>>(leap));
    EXPECT_EQ(std::get<std::vector<HistoryDraw>>(leap).front().date, date_of(2000, 2, 29));
}

TEST(Date, IsWrittenAsTheCommandsAndTheWinListWriteIt) {
    struct Case {
        Date date;
        const char* iso;
        const char* check;
    } cases[] = {
        {date_of(1982, 6, 12), "1982-06-12", "06-12-1982"},
        {date_of(2024, 11, 2), "2024-11-02", "11-02-2024"},
        {date_of(999, 1, 1), "0999-01-01", "01-01-0999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iso_date_text(c.date), c.iso);
        EXPECT_EQ(check_date_text(c.date), c.check);
    }
    // Dates outside the calendar's usual figures are written whole, as printf's %04d-%02u-%02u.
    for (const auto& [date, iso] : {std::pair{date_of(12345, 1, 2), "12345-01-02"},
                                    std::pair{date_of(-5, 3, 4), "-005-03-04"},
                                    std::pair{date_of(-1234, 3, 4), "-1234-03-04"},
                                    std::pair{date_of(0, 10, 1), "0000-10-01"},
                                    std::pair{date_of(1982, 13, 200), "1982-13-200"}}) {
        EXPECT_EQ(iso_date_text(date), iso);
        std::string appended = "x";
        add_iso_date(appended, date);
        EXPECT_EQ(appended, "x" + std::string(iso));
    }
}

}  // namespace
}  // namespace varko
