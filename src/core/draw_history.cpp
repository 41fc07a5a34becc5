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

// A line's fields one at a time: separators between them (runs of them count as one), a
// double-quoted field keeping its separators ("" inside stands for one quote). Fields are taken
// only as far as a reader asks, so a line of millions of them costs no more than a few.
class Fields {
  public:
    explicit Fields(std::string_view line) : line_(line) {}

    // The next field into `field`; false at the line's end.
    bool next(std::string& field) {
        field.clear();
        while (at_ < line_.size()) {
            if (is_separator(line_[at_])) {
                ++at_;
                continue;
            }
            while (at_ < line_.size() && !is_separator(line_[at_])) {
                if (line_[at_] != '"') {
                    // The run up to a separator or a quote, taken at once.
                    const std::size_t start = at_;
                    while (at_ < line_.size() && line_[at_] != '"' && !is_separator(line_[at_]))
                        ++at_;
                    field.append(line_, start, at_ - start);
                    continue;
                }
                for (++at_; at_ < line_.size(); ++at_) {
                    if (line_[at_] != '"') {
                        field += line_[at_];
                    } else if (at_ + 1 < line_.size() && line_[at_ + 1] == '"') {
                        field += '"';
                        ++at_;
                    } else {
                        ++at_;
                        break;
                    }
                }
            }
            if (!field.empty()) return true;
        }
        return false;
    }

    // Passes over `count` fields; false when the line holds fewer.
    bool skip(std::size_t count) {
        std::string field;
        for (std::size_t k = 0; k < count; ++k) {
            if (!next(field)) return false;
        }
        return true;
    }

  private:
    std::string_view line_;
    std::size_t at_ = 0;
};

// The fields of a text, all of them: for a quoted date of words, a few fields at most.
std::vector<std::string> split_fields(std::string_view text) {
    std::vector<std::string> fields;
    Fields cursor(text);
    for (std::string field; cursor.next(field);)
        fields.push_back(field);
    return fields;
}

// A field written as a number of any kind: a sign, a fraction or an exponent allowed ("-1",
// "+5", "5.0", "1e3"). Such a field counts towards a draw line, to be refused when it is no
// whole number.
bool looks_like_number(std::string_view text) {
    std::size_t k = 0;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    std::size_t digits = 0;
    for (; k < text.size() && is_digit(text[k]); ++k)
        ++digits;
    if (k < text.size() && text[k] == '.') {
        for (++k; k < text.size() && is_digit(text[k]); ++k)
            ++digits;
    }
    if (digits == 0) return false;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        const std::size_t first = k;
        while (k < text.size() && is_digit(text[k]))
            ++k;
        if (k == first) return false;
    }
    return k == text.size();
}

// A line holding six numbers or more besides its first field is meant as a draw, wherever it
// stands: a damaged first draw is refused, never passed over as a header.
bool is_draw_line(std::string_view line) {
    Fields fields(line);
    std::string field;
    if (!fields.next(field)) return false;
    int numbers = 0;
    while (numbers < 6 && fields.next(field)) {
        if (looks_like_number(field)) ++numbers;
    }
    return numbers == 6;
}

// 1..12 for a month's English name, whole or its first three letters, any case, a full stop
// after it allowed.
int month_of(std::string_view word) {
    // Every name begins with a letter: figures and dates are passed over before any copy.
    if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z')))
        return 0;
    if (!word.empty() && word.back() == '.') word.remove_suffix(1);
    const std::string name = lower_case(word);
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        if (name == kMonthNames[m] || (name.size() == 3 && kMonthNames[m].starts_with(name))) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

// A day of the calendar in a year of four figures.
bool is_history_date(const Date& date) {
    return is_real_date(date) && date.year() >= std::chrono::year{1000};
}

constexpr std::string_view kDateForms =
    "dates are read as 1982-06-12, 1982/06/12, June 12 1982, 12 June 1982 or 12-Jun-1982";

struct DateFound {
    // NoMonth and TwoDigitYear are dates but for a month's name or a year's first figures;
    // NoMonth stands only when the line holds no date at all.
    enum class Kind { None, Date, NoSuchDate, Ambiguous, NoMonth, TwoDigitYear } kind = Kind::None;
    Date date;
    std::size_t fields = 0;  // how many fields the date takes
    std::string text;        // as written, for a refusal (the word, for NoMonth)
};

DateFound judged(Date date, std::size_t fields, std::string text) {
    const auto kind = is_history_date(date) ? DateFound::Kind::Date : DateFound::Kind::NoSuchDate;
    return DateFound{kind, date, fields, std::move(text)};
}

bool all_letters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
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

bool is_day_text(std::string_view text) {
    return text.size() <= 2 && all_digits(text);
}

bool is_year_text(std::string_view text) {
    return text.size() == 4 && all_digits(text);
}

// "12-Jun-1982", as spreadsheets export it: the day, a month's name, the year, joined by hyphens.
DateFound hyphened_date(std::string_view field) {
    const std::size_t first = field.find('-');
    if (first == std::string_view::npos) return {};
    const std::size_t second = field.find('-', first + 1);
    if (second == std::string_view::npos || field.find('-', second + 1) != std::string_view::npos)
        return {};
    const std::string_view day = field.substr(0, first);
    const std::string_view word = field.substr(first + 1, second - first - 1);
    const std::string_view year = field.substr(second + 1);
    if (!is_day_text(day) || !all_letters(word)) return {};
    if (!is_year_text(year) && !(year.size() == 2 && all_digits(year))) return {};
    const int month = month_of(word);
    if (month == 0) return DateFound{DateFound::Kind::NoMonth, {}, 1, std::string(word)};
    if (year.size() == 2)
        return DateFound{DateFound::Kind::TwoDigitYear, {}, 1, std::string(field)};
    return judged(date_of(*whole_number(year), month, *whole_number(day)), 1, std::string(field));
}

// A date of words: "June 12 1982" or "12 June 1982" (a comma after the day was a separator).
DateFound word_date(const std::array<std::string_view, 3>& words) {
    const auto year = [](std::string_view text) {
        return is_year_text(text) ? *whole_number(text) : 0;
    };
    const auto day = [](std::string_view text) {
        return is_day_text(text) ? *whole_number(text) : 0;
    };
    // Made only for a date found: most lines hold none in most of their windows.
    const auto text = [&words] {
        return std::string(words[0]) + " " + std::string(words[1]) + " " + std::string(words[2]);
    };
    if (const int month = month_of(words[0]); month != 0 && day(words[1]) && year(words[2])) {
        return judged(date_of(year(words[2]), month, day(words[1])), 3, text());
    }
    if (const int month = month_of(words[1]); month != 0 && day(words[0]) && year(words[2])) {
        return judged(date_of(year(words[2]), month, day(words[0])), 3, text());
    }
    // A word where the month's name stands, as a misspelt month is.
    for (std::size_t m = 0; m < 2; ++m) {
        std::string_view word = words[m];
        if (word.ends_with('.')) word.remove_suffix(1);
        if (word.size() >= 3 && all_letters(word) && day(words[1 - m]) && year(words[2])) {
            return DateFound{DateFound::Kind::NoMonth, {}, 3, std::string(word)};
        }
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
                date_of(*whole_number(parts[0]), *whole_number(parts[1]), *whole_number(parts[2])),
                1, field);
        }
        if (parts[0].size() <= 2 && parts[1].size() <= 2 &&
            (parts[2].size() == 4 || parts[2].size() == 2)) {
            return DateFound{DateFound::Kind::Ambiguous, {}, 1, field};
        }
        return {};
    }
    if (DateFound hyphened = hyphened_date(field); hyphened.kind != DateFound::Kind::None)
        return hyphened;
    // A quoted "June 12, 1982" is one field of three words; a field without a separator or a
    // quote is one word.
    if (std::none_of(field.begin(), field.end(),
                     [](char c) { return is_separator(c) || c == '"'; }))
        return {};
    const std::vector<std::string> words = split_fields(field);
    if (words.size() != 3) return {};
    DateFound found = word_date({words[0], words[1], words[2]});
    found.fields = 1;
    return found;
}

// The first date of the line, looking at each field in turn with the two after it; a date but
// for its month's name only when there is no date.
DateFound find_date(std::string_view line) {
    Fields fields(line);
    std::array<std::string, 3> window;  // fields k, k + 1 and k + 2, the first `held` of them
    std::size_t held = 0;
    DateFound misnamed;
    for (std::size_t k = 0;; ++k) {
        while (held < window.size() && fields.next(window[held]))
            ++held;
        if (held == 0) return misnamed;
        DateFound found = field_date(window[0]);
        if (found.kind == DateFound::Kind::None && held == 3) {
            found = word_date({window[0], window[1], window[2]});
        }
        if (found.kind == DateFound::Kind::NoMonth) {
            if (misnamed.kind == DateFound::Kind::None) misnamed = found;
        } else if (found.kind != DateFound::Kind::None) {
            found.fields += k;
            return found;
        }
        std::rotate(window.begin(), window.begin() + 1, window.begin() + static_cast<long>(held));
        --held;
    }
}

// A field where the date would be expected, for a refusal: the first that holds a figure and
// a date's mark ("99999-01-03").
std::optional<std::string> date_like_field(std::string_view line) {
    Fields fields(line);
    for (std::string field; fields.next(field);) {
        const bool figure = std::any_of(field.begin(), field.end(), is_digit);
        const bool mark = field.find_first_of("-/.") != std::string::npos;
        if (figure && mark && !looks_like_number(field)) return field;
    }
    return std::nullopt;
}

// What is wrong with the line as a draw, or nothing when `draw` holds it. Only the fields up to
// the bonus are split.
std::optional<std::string> read_draw(std::string_view line, int maxnum, HistoryDraw& draw) {
    const DateFound found = find_date(line);
    switch (found.kind) {
        case DateFound::Kind::None:
            if (const std::optional<std::string> field = date_like_field(line)) {
                return "'" + *field + "' is no date; " + std::string(kDateForms);
            }
            return "no date; " + std::string(kDateForms);
        case DateFound::Kind::NoMonth:
            return "\"" + found.text + "\" is no month name";
        case DateFound::Kind::Ambiguous:
            return "the date '" + found.text +
                   "' does not say whether the day or the month comes first; " +
                   std::string(kDateForms);
        case DateFound::Kind::TwoDigitYear:
            return "the date '" + found.text + "' has a two-digit year; write the year whole";
        case DateFound::Kind::NoSuchDate:
            return "no such date '" + found.text + "'";
        case DateFound::Kind::Date:
            break;
    }
    draw.date = found.date;
    Fields fields(line);
    fields.skip(found.fields);
    std::array<int, 7> numbers{};
    std::size_t taken = 0;
    // The first number out of range as the line writes it: a long one reads as 1000000.
    std::string out_of_range;
    for (std::string field; taken < numbers.size() && fields.next(field);) {
        const std::optional<int> value = whole_number(field);
        if (!value) return "'" + field + "' is no whole number";
        if ((*value < 1 || *value > maxnum) && out_of_range.empty()) out_of_range = field;
        numbers[taken++] = *value;
    }
    if (taken == 6) {
        return "the line holds six numbers after the date, and a draw needs seven: the six "
               "drawn and the bonus";
    }
    if (taken < numbers.size()) {
        return std::to_string(taken) + (taken == 1 ? " number" : " numbers") +
               " after the date, and a draw needs seven: the six drawn and the bonus";
    }
    if (!out_of_range.empty()) {
        return "number " + out_of_range + " is out of 1.." + std::to_string(maxnum);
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

std::vector<std::string> history_fields(std::string_view line) {
    return split_fields(line);
}

bool is_number_like_field(std::string_view field) {
    return looks_like_number(field);
}

HistoryResult read_draw_history(std::string_view bytes, std::string_view file_name, int maxnum) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<HistoryDraw> draws;
    long line_number = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        ++line_number;
        // A CR or more before the LF (a file passed through two conversions) ends the line too.
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        if (std::string field; !Fields(line).next(field)) continue;  // an empty line
        if (draws.empty() && !is_draw_line(line)) continue;          // a header
        HistoryDraw draw;
        if (const std::optional<std::string> wrong = read_draw(line, maxnum, draw)) {
            return HistoryError{std::string(file_name) + ":" + std::to_string(line_number) + ": " +
                                *wrong};
        }
        draw.line = line_number;
        draws.push_back(draw);
    }
    return draws;
}

}  // namespace varko
