#include "core/date.h"

#include <algorithm>
#include <cstdio>

namespace varko {

Date date_of(int year, int month, int day) {
    // A figure outside what the calendar's parts hold stays out of it rather than wrapping.
    const auto part = [](int value) { return static_cast<unsigned>(std::clamp(value, 0, 255)); };
    return Date{std::chrono::year{std::clamp(year, -32767, 32767)}, std::chrono::month{part(month)},
                std::chrono::day{part(day)}};
}

bool is_real_date(const Date& date) {
    return date.ok();
}

std::string iso_date_text(const Date& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string check_date_text(const Date& date) {
    // Ten characters whatever the clock says, so the record's field holds it whole.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u-%02u-%04d",
                  std::min(static_cast<unsigned>(date.month()), 99u),
                  std::min(static_cast<unsigned>(date.day()), 99u),
                  std::clamp(static_cast<int>(date.year()), 0, 9999));
    return buffer;
}

}  // namespace varko
