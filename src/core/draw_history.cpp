// Reading draw histories: fields, dates in their three forms, and the checks of one draw line.
#include "core/draw_history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/text_values.h"

namespace varko {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// What a character is to a line's fields: 1 a separator, 2 a quote, 0 a part of a field.
constexpr std::array<unsigned char, 256> kCharKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (const char c : {',', ';', '\t', ' '})
        kinds[static_cast<unsigned char>(c)] = 1;
    kinds['"'] = 2;
    return kinds;
}();

unsigned kind_of(char c) {
    return kCharKinds[static_cast<unsigned char>(c)];
}

bool is_separator(char c) {
    return kind_of(c) == 1;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The value of a field of figures only, -1 for any other; longer ones than any number drawn
// read as too large. (A plain int: an optional one is returned through the stack.)
int whole_number(std::string_view text) {
    if (text.empty()) return -1;
    int value = 0;
    std::size_t figures = 0;  // after the leading noughts
    for (const char c : text) {
        if (!is_digit(c)) return -1;
        if (figures < 7) value = value * 10 + (c - '0');
        if (value != 0) ++figures;
    }
    return figures > 6 ? 1000000 : value;
}

// A line's fields one at a time: separators between them (runs of them count as one), a
// double-quoted field keeping its separators ("" inside stands for one quote). Fields are taken
// only as far as a reader asks, so a line of millions of them costs no more than a few. A field
// is a view into the line; one holding a quote is decoded into the caller's scratch text and
// views that.
class Fields {
  public:
    explicit Fields(std::string_view line) : line_(line) {}

    // The next field into `field`; false at the line's end.
    bool next(std::string_view& field, std::string& scratch) {
        while (at_ < line_.size()) {
            if (is_separator(line_[at_])) {
                ++at_;
                continue;
            }
            const std::size_t start = at_;
            skip_run();
            if (at_ == line_.size() || line_[at_] != '"') {
                field = line_.substr(start, at_ - start);
                return true;
            }
            scratch.assign(line_, start, at_ - start);
            while (at_ < line_.size() && !is_separator(line_[at_])) {
                if (line_[at_] != '"') {
                    const std::size_t run = at_;
                    skip_run();
                    scratch.append(line_, run, at_ - run);
                    continue;
                }
                // A quoted stretch, to its closing quote or the line's end.
                for (++at_;;) {
                    const std::size_t quote = line_.find('"', at_);
                    if (quote == std::string_view::npos) {
                        scratch.append(line_, at_);
                        at_ = line_.size();
                        break;
                    }
                    scratch.append(line_, at_, quote - at_);
                    at_ = quote + 1;
                    if (at_ == line_.size() || line_[at_] != '"') break;
                    scratch += '"';
                    ++at_;
                }
            }
            if (!scratch.empty()) {
                field = scratch;
                return true;
            }
        }
        return false;
    }

    // Passes over `count` fields; false when the line holds fewer.
    bool skip(std::size_t count) {
        std::string_view field;
        std::string scratch;
        for (std::size_t k = 0; k < count; ++k) {
            if (!next(field, scratch)) return false;
        }
        return true;
    }

  private:
    // Up to a separator, a quote or the line's end.
    void skip_run() {
        while (at_ < line_.size() && kind_of(line_[at_]) == 0)
            ++at_;
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// The fields of a text, all of them: for a quoted date of words, a few fields at most.
std::vector<std::string> split_fields(std::string_view text) {
    std::vector<std::string> fields;
    Fields cursor(text);
    std::string scratch;
    for (std::string_view field; cursor.next(field, scratch);)
        fields.emplace_back(field);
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
    std::string_view field;
    std::string scratch;
    if (!fields.next(field, scratch)) return false;
    int numbers = 0;
    while (numbers < 6 && fields.next(field, scratch)) {
        if (looks_like_number(field)) ++numbers;
    }
    return numbers == 6;
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `word` is `name` (in small letters) in any case.
bool same_in_any_case(std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c =
            word[k] >= 'A' && word[k] <= 'Z' ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
        if (c != name[k]) return false;
    }
    return true;
}

// 1..12 for a month's English name, whole or its first three letters, any case, a full stop
// after it allowed.
int month_of(std::string_view word) {
    if (word.empty() || !is_letter(word[0])) return 0;
    if (word.back() == '.') word.remove_suffix(1);
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        if (same_in_any_case(word, kMonthNames[m]) ||
            (word.size() == 3 && same_in_any_case(word, kMonthNames[m].substr(0, 3)))) {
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

// A date of the calendar, or none such named by its text (made only then).
template <typename Text>
DateFound judged(Date date, std::size_t fields, const Text& text) {
    if (is_history_date(date)) return DateFound{DateFound::Kind::Date, date, fields, {}};
    return DateFound{DateFound::Kind::NoSuchDate, date, fields, std::string(text())};
}

DateFound refused(DateFound::Kind kind, std::size_t fields, std::string_view text) {
    return DateFound{kind, {}, fields, std::string(text)};
}

bool all_letters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_letter);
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
    if (month == 0) return refused(DateFound::Kind::NoMonth, 1, word);
    if (year.size() == 2) return refused(DateFound::Kind::TwoDigitYear, 1, field);
    return judged(date_of(whole_number(year), month, whole_number(day)), 1,
                  [field] { return field; });
}

// A date of words: "June 12 1982" or "12 June 1982" (a comma after the day was a separator).
DateFound word_date(const std::array<std::string_view, 3>& words) {
    const auto year = [](std::string_view text) {
        return is_year_text(text) ? whole_number(text) : 0;
    };
    const auto day = [](std::string_view text) {
        return is_day_text(text) ? whole_number(text) : 0;
    };
    const auto text = [&words] {
        return std::string(words[0]) + " " + std::string(words[1]) + " " + std::string(words[2]);
    };
    if (const int month = month_of(words[0]); month != 0 && day(words[1]) && year(words[2])) {
        return judged(date_of(year(words[2]), month, day(words[1])), 3, text);
    }
    if (const int month = month_of(words[1]); month != 0 && day(words[0]) && year(words[2])) {
        return judged(date_of(year(words[2]), month, day(words[0])), 3, text);
    }
    // A word where the month's name stands, as a misspelt month is.
    for (std::size_t m = 0; m < 2; ++m) {
        std::string_view word = words[m];
        if (word.ends_with('.')) word.remove_suffix(1);
        if (word.size() >= 3 && all_letters(word) && day(words[1 - m]) && year(words[2])) {
            return refused(DateFound::Kind::NoMonth, 3, word);
        }
    }
    return {};
}

// The date that one field is, in any of the forms.
DateFound field_date(std::string_view field) {
    std::array<std::string_view, 3> parts;
    char mark = 0;
    if (numeric_parts(field, parts, mark)) {
        if (parts[0].size() == 4 && mark != '.' && parts[1].size() <= 2 && parts[2].size() <= 2) {
            return judged(
                date_of(whole_number(parts[0]), whole_number(parts[1]), whole_number(parts[2])), 1,
                [field] { return field; });
        }
        if (parts[0].size() <= 2 && parts[1].size() <= 2 &&
            (parts[2].size() == 4 || parts[2].size() == 2)) {
            return refused(DateFound::Kind::Ambiguous, 1, field);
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
    Fields split(field);
    std::array<std::string_view, 3> words;
    std::array<std::string, 3> scratch;
    std::size_t count = 0;
    while (count < words.size() && split.next(words[count], scratch[count]))
        ++count;
    std::string_view more;
    std::string more_scratch;
    if (count != words.size() || split.next(more, more_scratch)) return {};
    DateFound found = word_date(words);
    found.fields = 1;
    return found;
}

// Fields read from a line and held for a second look: field k of the line and those after it.
class HeldFields {
  public:
    struct Held {
        std::string_view field;
        std::string scratch;  // the field decoded, when it holds a quote
    };

    Held& at(std::size_t j) { return held_[(first_ + j) & 3]; }
    std::size_t size() const { return size_; }
    bool full() const { return size_ == 3; }
    // Holds the next field of `fields` after those held; false at the line's end.
    bool take(Fields& fields) {
        Held& next = at(size_);
        if (!fields.next(next.field, next.scratch)) return false;
        ++size_;
        return true;
    }
    void drop(std::size_t count) {
        first_ = (first_ + count) & 3;
        size_ -= count;
    }

  private:
    std::array<Held, 4> held_;  // three at most, in a ring of four (its index masked)
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

// The first date of the line, looking at each field in turn with the two after it; a date but
// for its month's name only when there is no date. For a date, `held` keeps the fields read
// after it.
DateFound find_date(Fields& fields, HeldFields& held) {
    DateFound misnamed;
    for (std::size_t k = 0;; ++k) {
        while (!held.full() && held.take(fields)) {
        }
        if (held.size() == 0) return misnamed;
        DateFound found = field_date(held.at(0).field);
        if (found.kind == DateFound::Kind::None && held.full()) {
            found = word_date({held.at(0).field, held.at(1).field, held.at(2).field});
        }
        if (found.kind == DateFound::Kind::NoMonth) {
            if (misnamed.kind == DateFound::Kind::None) misnamed = std::move(found);
        } else if (found.kind != DateFound::Kind::None) {
            held.drop(found.fields);
            found.fields += k;
            return found;
        }
        held.drop(1);
    }
}

// A field where the date would be expected, for a refusal: the first that holds a figure and
// a date's mark ("99999-01-03").
std::optional<std::string> date_like_field(std::string_view line) {
    Fields fields(line);
    std::string scratch;
    for (std::string_view field; fields.next(field, scratch);) {
        const bool figure = std::any_of(field.begin(), field.end(), is_digit);
        const bool mark = field.find_first_of("-/.") != std::string_view::npos;
        if (figure && mark && !looks_like_number(field)) return std::string(field);
    }
    return std::nullopt;
}

// What is wrong with the line as a draw, or nothing when `draw` holds it. Only the fields up to
// the bonus are split.
std::optional<std::string> read_draw(std::string_view line, int maxnum, HistoryDraw& draw) {
    Fields fields(line);
    HeldFields held;
    const DateFound found = find_date(fields, held);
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
    std::array<int, 7> numbers{};
    std::size_t taken = 0;
    // The first number out of range as the line writes it: a long one reads as 1000000.
    std::string out_of_range;
    std::string scratch;
    // The fields after the date that the search read ahead, then the rest of the line's.
    const auto next_field = [&](std::string_view& field) {
        if (held.size() == 0) return fields.next(field, scratch);
        field = held.at(0).field;
        held.drop(1);
        return true;
    };
    for (std::string_view field; taken < numbers.size() && next_field(field);) {
        const int value = whole_number(field);
        if (value < 0) return "'" + std::string(field) + "' is no whole number";
        if ((value < 1 || value > maxnum) && out_of_range.empty()) {
            out_of_range = field;
        }
        numbers[taken++] = value;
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
    // A number whose bit (for its value's low six bits) is not set yet has no equal before it.
    std::uint64_t seen = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << (numbers[k] & 63);
        if ((seen & bit) != 0) {
            for (std::size_t j = 0; j < k; ++j) {
                if (numbers[j] == numbers[k]) {
                    return "number " + std::to_string(numbers[k]) + " is drawn twice";
                }
            }
        }
        seen |= bit;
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
    // Room for about as many draws as the file holds: a draw line takes some 25 to 60 bytes.
    draws.reserve(bytes.size() / 32);
    long line_number = 0;
    std::string scratch;
    while (!bytes.empty()) {
        const std::string_view line = take_line(bytes);
        ++line_number;
        // A line of no field is passed over; one that begins inside a field holds one.
        if (std::string_view field;
            (line.empty() || kind_of(line[0]) != 0) && !Fields(line).next(field, scratch))
            continue;
        if (draws.empty() && !is_draw_line(line)) continue;  // a header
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
