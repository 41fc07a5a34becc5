// Reading draw histories: fields, dates in their three forms, and the checks of one draw line.
#include "core/draw_history.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "core/text_values.h"

namespace varko {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

bool is_separator(char c) {
    return c == ',' || c == ';' || c == '\t' || c == ' ';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The value of a field of figures only; longer ones than any number drawn read as too large.
std::optional<int> whole_number(std::string_view text) {
    if (!all_digits(text)) return std::nullopt;
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > 6) return 1000000;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// A line's fields: separators between them (runs of them count as one), a double-quoted field
// keeping its separators ("" inside stands for one quote).
std::vector<std::string> split_fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t k = 0;
    while (k < line.size()) {
        if (is_separator(line[k])) {
            ++k;
            continue;
        }
        std::string field;
        while (k < line.size() && !is_separator(line[k])) {
            if (line[k] != '"') {
                field += line[k++];
                continue;
            }
            for (++k; k < line.size(); ++k) {
                if (line[k] != '"') {
                    field += line[k];
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    field += '"';
                    ++k;
                } else {
                    ++k;
                    break;
                }
            }
        }
        if (!field.empty()) fields.push_back(std::move(field));
    }
    return fields;
}

// 1..12 for a month's English name, whole or its first three letters, any case, a full stop
// after it allowed.
int month_of(std::string_view word) {
    if (!word.empty() && word.back() == '.') word.remove_suffix(1);
    const std::string name = lower_case(word);
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        if (name == kMonthNames[m] || (name.size() == 3 && kMonthNames[m].starts_with(name))) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

bool is_real_date(const HistoryDate& date) {
    if (date.year < 1000 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    if (date.month == 2 && !leap) return date.day <= 28;
    return date.day <= kDays[static_cast<std::size_t>(date.month - 1)];
}

struct DateFound {
    enum class Kind { None, Date, NoSuchDate, Ambiguous } kind = Kind::None;
    HistoryDate date;
    std::size_t fields = 0;  // how many fields the date takes
    std::string text;        // as written, for a refusal
};

DateFound judged(HistoryDate date, std::size_t fields, std::string text) {
    const auto kind = is_real_date(date) ? DateFound::Kind::Date : DateFound::Kind::NoSuchDate;
    return DateFound{kind, date, fields, std::move(text)};
}

// Splits "1982-06-12" or "06/12/1982" into its three runs of figures and their separator.
bool numeric_parts(std::string_view text, std::array<std::string_view, 3>& parts, char& mark) {
    std::size_t start = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        std::size_t end = start;
        while (end < text.size() && is_digit(text[end]))
            ++end;
        if (end == start) return false;
        parts[p] = text.substr(start, end - start);
        if (p < 2) {
            if (end >= text.size()) return false;
            const char c = text[end];
            if (c != '-' && c != '/' && c != '.') return false;
            if (p == 0) mark = c;
            if (c != mark) return false;
            start = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    return true;
}

// A date of words: "June 12 1982" or "12 June 1982" (a comma after the day was a separator).
DateFound word_date(const std::array<std::string_view, 3>& words) {
    const auto year = [](std::string_view text) {
        return text.size() == 4 && all_digits(text) ? *whole_number(text) : 0;
    };
    const auto day = [](std::string_view text) {
        return text.size() <= 2 && all_digits(text) ? *whole_number(text) : 0;
    };
    const std::string text =
        std::string(words[0]) + " " + std::string(words[1]) + " " + std::string(words[2]);
    if (const int month = month_of(words[0]); month != 0 && day(words[1]) && year(words[2])) {
        return judged({year(words[2]), month, day(words[1])}, 3, text);
    }
    if (const int month = month_of(words[1]); month != 0 && day(words[0]) && year(words[2])) {
        return judged({year(words[2]), month, day(words[0])}, 3, text);
    }
    return {};
}

// The date that one field is, in any of the forms.
DateFound field_date(const std::string& field) {
    std::array<std::string_view, 3> parts;
    char mark = 0;
    if (numeric_parts(field, parts, mark)) {
        if (parts[0].size() == 4 && mark != '.' && parts[1].size() <= 2 && parts[2].size() <= 2) {
            return judged(
                {*whole_number(parts[0]), *whole_number(parts[1]), *whole_number(parts[2])}, 1,
                field);
        }
        if (parts[0].size() <= 2 && parts[1].size() <= 2 &&
            (parts[2].size() == 4 || parts[2].size() == 2)) {
            return DateFound{DateFound::Kind::Ambiguous, {}, 1, field};
        }
        return {};
    }
    // A quoted "June 12, 1982" is one field of three words.
    const std::vector<std::string> words = split_fields(field);
    if (words.size() != 3) return {};
    DateFound found = word_date({words[0], words[1], words[2]});
    found.fields = 1;
    return found;
}

// The first date of the line, looking at each field in turn.
DateFound find_date(const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        DateFound found = field_date(fields[k]);
        if (found.kind == DateFound::Kind::None && k + 2 < fields.size()) {
            found = word_date({fields[k], fields[k + 1], fields[k + 2]});
        }
        if (found.kind != DateFound::Kind::None) {
            found.fields += k;
            return found;
        }
    }
    return {};
}

// How many whole numbers follow the date, up to seven.
std::size_t numbers_after(const std::vector<std::string>& fields, const DateFound& found) {
    std::size_t count = 0;
    for (std::size_t k = found.fields; k < fields.size() && count < 7 && whole_number(fields[k]);
         ++k)
        ++count;
    return count;
}

// What is wrong with the line as a draw, or nothing when `draw` holds it.
std::optional<std::string> read_draw(const std::vector<std::string>& fields, const DateFound& found,
                                     int highest, HistoryDraw& draw) {
    if (found.kind == DateFound::Kind::Ambiguous) {
        return "ambiguous date '" + found.text +
               "' (day and month cannot be told apart; write it as YYYY-MM-DD)";
    }
    if (found.kind == DateFound::Kind::NoSuchDate) return "no such date '" + found.text + "'";
    draw.date = found.date;
    std::array<int, 7> numbers{};
    std::size_t taken = 0;
    for (std::size_t k = found.fields; k < fields.size() && taken < numbers.size(); ++k) {
        const std::optional<int> value = whole_number(fields[k]);
        if (!value) break;
        numbers[taken++] = *value;
    }
    if (taken < numbers.size()) return "fewer than seven numbers after the date";
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (numbers[k] < 1 || numbers[k] > highest) {
            return "number " + std::to_string(numbers[k]) + " is out of 1.." +
                   std::to_string(highest);
        }
    }
    for (std::size_t k = 0; k < 6; ++k) {
        for (std::size_t j = 0; j < k; ++j) {
            if (numbers[j] == numbers[k]) {
                return "number " + std::to_string(numbers[k]) + " is drawn twice";
            }
        }
        if (numbers[k] == numbers[6]) {
            return "the bonus " + std::to_string(numbers[6]) + " is among the six numbers";
        }
    }
    std::copy_n(numbers.begin(), 6, draw.numbers.begin());
    draw.bonus = numbers[6];
    return std::nullopt;
}

}  // namespace

std::string history_date_text(const HistoryDate& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

HistoryResult read_draw_history(std::string_view bytes, std::string_view file_name, int highest) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<HistoryDraw> draws;
    long line_number = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        ++line_number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::vector<std::string> fields = split_fields(line);
        if (fields.empty()) continue;
        const DateFound found = find_date(fields);
        std::optional<std::string> wrong;
        HistoryDraw draw;
        if (found.kind == DateFound::Kind::None) {
            if (draws.empty()) continue;  // a header
            wrong = "no date";
        } else if (draws.empty() && numbers_after(fields, found) < 7) {
            continue;  // a header with a date in it ("Exported 2024-05-01")
        } else {
            wrong = read_draw(fields, found, highest, draw);
        }
        if (wrong) {
            return HistoryError{std::string(file_name) + ":" + std::to_string(line_number) + ": " +
                                *wrong};
        }
        draws.push_back(draw);
    }
    return draws;
}

}  // namespace varko
