#include "core/date.h"

#include <algorithm>
#include <charconv>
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

namespace {

// `value`'s figures at `at`, led by noughts to `width` of them; the place after them.
char* put_figures(char* at, unsigned value, std::size_t width) {
    char figures[12];
    const auto [end, error] = std::to_chars(figures, figures + sizeof figures, value);
    const auto count = static_cast<std::size_t>(end - figures);
    for (std::size_t k = count; k < width; ++k)
        *at++ = '0';
    return std::copy(figures, end, at);
}

}  // namespace

void add_iso_date(std::string& out, const Date& date) {
    // As "%04d-%02u-%02u" writes it: a year before 1 is led by its sign.
    char text[24];
    char* at = text;
    const int year = static_cast<int>(date.year());
    if (year < 0) {
        *at++ = '-';
        at = put_figures(at, static_cast<unsigned>(-year), 3);
    } else {
        at = put_figures(at, static_cast<unsigned>(year), 4);
    }
    *at++ = '-';
    at = put_figures(at, static_cast<unsigned>(date.month()), 2);
    *at++ = '-';
    at = put_figures(at, static_cast<unsigned>(date.day()), 2);
    out.append(text, static_cast<std::size_t>(at - text));
}

std::string iso_date_text(const Date& date) {
    std::string text;
    add_iso_date(text, date);
    return text;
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
