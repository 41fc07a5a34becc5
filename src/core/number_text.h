// Numbers as the program shows, stores and reads them. The string form of a number has a leading
// blank (or "-") and no trailing blank: " 7", "-2", " 7.5". The console form adds one trailing
// blank: " 7 ". Whole values are written without a decimal point, others with at most seven
// significant digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varko {

std::string number_text(double value);
std::string console_number(double value);

// The value of the longest leading piece that forms a decimal number (optional sign, digits,
// optional point and digits) after leading blanks; 0 when there is none: "3 tickets" is 3,
// "2A" is 2, "SMITHS" and "" are 0.
double numeric_value(std::string_view text);
// True when the text begins with such a piece: its 0 is a number, not the lack of one.
bool has_numeric_value(std::string_view text);

// The value of a typed line that must be one number (with an optional exponent) and nothing
// else but blanks; an empty or blank line is 0; anything else is no number at all.
std::optional<double> typed_number_value(std::string_view line);

// Rounds to the nearest whole number, halves to the even one; far-out values are clamped.
long round_half_even(double value);
bool is_whole(double value);

}  // namespace varko
