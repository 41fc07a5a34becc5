#include "core/number_text.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace varko {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of `text` (sign, digits, point, digits), and
// whether it held at least one digit.
std::size_t decimal_length(std::string_view text, bool& has_digits) {
    std::size_t i = 0;
    has_digits = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && is_digit(text[i])) {
        ++i;
        has_digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            ++i;
            has_digits = true;
        }
    }
    return i;
}

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

double parse(std::string_view piece) {
    // A whole number of up to 15 digits is exact as a double: it is read without the library,
    // which the win list's walks would call for every record.
    std::string_view digits = piece;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (!digits.empty() && digits.size() <= 15 &&
        std::all_of(digits.begin(), digits.end(), is_digit)) {
        long long value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return negative ? -static_cast<double>(value) : static_cast<double>(value);
    }
    std::string copy(piece);
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::string number_text(double value) {
    char buffer[64];
    const char* sign = value < 0 ? "-" : " ";
    const double magnitude = std::fabs(value);
    if (is_whole(magnitude) && magnitude < 1e15) {
        // Whole numbers are most of what the program writes (every ticket of a group it loads
        // is held against its own texts): their digits are written without the library.
        auto whole = static_cast<long long>(magnitude);
        char* at = buffer + sizeof buffer;
        do {
            *--at = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        *--at = *sign;
        return std::string(at, static_cast<std::size_t>(buffer + sizeof buffer - at));
    }
    // The program computes in single precision: seven significant digits at most. A typed
    // value beyond single precision's range keeps its own magnitude instead of reading "inf".
    const double shown = magnitude <= std::numeric_limits<float>::max()
                             ? static_cast<double>(static_cast<float>(magnitude))
                             : magnitude;
    std::snprintf(buffer, sizeof buffer, "%s%.7g", sign, shown);
    return buffer;
}

std::string console_number(double value) {
    return number_text(value) + " ";
}

double numeric_value(std::string_view text) {
    text = skip_blanks(text);
    bool has_digits = false;
    const std::size_t length = decimal_length(text, has_digits);
    return has_digits ? parse(text.substr(0, length)) : 0.0;
}

bool has_numeric_value(std::string_view text) {
    bool has_digits = false;
    decimal_length(skip_blanks(text), has_digits);
    return has_digits;
}

std::optional<double> typed_number_value(std::string_view line) {
    line = skip_blanks(line);
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    if (line.empty()) return 0.0;
    bool has_digits = false;
    std::size_t length = decimal_length(line, has_digits);
    if (!has_digits) return std::nullopt;
    if (length < line.size() && (line[length] == 'e' || line[length] == 'E')) {
        std::size_t i = length + 1;
        if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
        const std::size_t digits_start = i;
        while (i < line.size() && is_digit(line[i]))
            ++i;
        if (i == digits_start) return std::nullopt;
        length = i;
    }
    if (length != line.size()) return std::nullopt;
    const double value = parse(line);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

long round_half_even(double value) {
    if (std::isnan(value)) return 0;
    if (value > 1e9) return 1000000000L;
    if (value < -1e9) return -1000000000L;
    // A whole value is itself, whatever the rounding mode: no mode to set and restore.
    if (std::floor(value) == value) return static_cast<long>(value);
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<long>(rounded);
}

bool is_whole(double value) {
    return std::isfinite(value) && std::floor(value) == value;
}

}  // namespace varko
