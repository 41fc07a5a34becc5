// The one date of the program: a day of the Gregorian calendar, as the draw histories, the
// win list's check dates and the clock give it, and its two written forms.
#pragma once

#include <chrono>
#include <string>

namespace varko {

using Date = std::chrono::year_month_day;

// The date of these figures; one that is no day of the calendar (a 31 April, a 29 February
// outside a leap year, a month 13) is not ok().
Date date_of(int year, int month, int day);

// True when `date` is a day of the calendar: leap years are those divisible by 4, except the
// centuries not divisible by 400 (1900-02-29 is no date, 2000-02-29 is).
bool is_real_date(const Date& date);

// YYYY-MM-DD, as the commands write a draw's date; the same added to the end of `out`.
std::string iso_date_text(const Date& date);
void add_iso_date(std::string& out, const Date& date);
// MM-DD-YYYY, as a win-list record keeps the day of a check.
std::string check_date_text(const Date& date);

}  // namespace varko
