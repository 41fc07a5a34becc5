/*
 * Turns ledger entries into journal text and back, checking dates, names and amounts on the way
 * in. Reading runs from read_journal, which cuts the bytes into lines, to entry_of, which cuts a
 * line at its TABs and converts the fields one by one. A field that does not convert throws a
 * LineProblem, which read_journal turns into a JournalError with the line number. Writing is
 * journal_line alone, and it must stay the mirror of entry_of: the same kind names, field order
 * and escapes. No state is kept between calls.
 */
#include "core/ledger_journal.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace varko {
namespace {

// In the order of EntryKind: entry_of casts a position here to the enum and entry_kind_name
// indexes with the enum, so "stake" at 3 must stay EntryKind::Stake. The words are stored in the
// journal, so renaming one makes lines already written unreadable.
constexpr std::array<std::string_view, 7> kKindNames{"join",  "leave",  "pay",   "stake",
                                                     "prize", "payout", "cancel"};

// The code point at the front of `text` and its length in bytes; nothing for bytes that are no
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
struct CodePoint {
    char32_t value;
    std::size_t bytes;
};
// `text` must not be empty, since its first byte is read at once.
std::optional<CodePoint> first_code_point(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return CodePoint{lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // The lead byte gives the length, the first payload bits and the least value that needs that
    // length. Continuation bytes (80 to BF), C0, C1 and bytes above F4 cannot begin a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(k) & 0x3F);
    }
    // The lead byte alone lets some bad values through: E0 80 AF gives 0x2F, below the 0x800 that
    // three bytes need, and F4 90 80 80 gives 0x110000.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return CodePoint{value, length};
}

// The range 80 to 9F takes two bytes in UTF-8, so the test must be given code points, not bytes.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
bool is_blank(char32_t c) {
    return c == 0x20 || c == 0xA0;
}

// Bytes from 80 up pass unchanged, which leaves UTF-8 text as it is. The backslash is doubled so
// that unescaped can tell a literal one from the start of an escape.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes more than escaped writes: small hex digits, and an escape for any byte. A backslash that
// starts neither form, or stands last, fails the whole text.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            out += text[k];
        } else if (k + 1 < text.size() && text[k + 1] == '\\') {
            out += '\\';
            ++k;
        } else if (k + 3 < text.size() && text[k + 1] == 'x' && hex_digit(text[k + 2]) >= 0 &&
                   hex_digit(text[k + 3]) >= 0) {
            out += static_cast<char>(hex_digit(text[k + 2]) * 16 + hex_digit(text[k + 3]));
            k += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// A whole number of 1 to 9 figures, no sign.
std::optional<long> count_of(std::string_view text) {
    // Nine figures reach at most 999,999,999, which fits even a 32-bit long, so from_chars cannot
    // fail below and its result is not looked at.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Thrown by entry_of and its helpers and caught in read_journal, so it never leaves this
// namespace's callers. It is no std::exception.
struct LineProblem {
    std::string reason;
};

// Gives at least one field: an empty line yields one empty field, and two TABs in a row an empty
// one between them. The views point into `line`.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // For the last field `tab` is npos, and substr cuts the oversized length down to the rest
        // of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// The name is checked after unescaping, so a control character written as an escape is refused
// too.
std::string member_field(std::string_view field) {
    const std::optional<std::string> member = unescaped(field);
    if (!member) throw LineProblem{"a member's name with a broken \\ escape"};
    if (const auto problem = member_name_problem(*member)) {
        throw LineProblem{"the member '" + *member + "' " + *problem};
    }
    return *member;
}

// Zero is allowed for a member's part of a split, but not for a payment or a total.
Cents amount_field(std::string_view field, bool zero_allowed) {
    const std::optional<Cents> amount = money_value(field);
    if (!amount || (*amount == 0 && !zero_allowed)) {
        throw LineProblem{"'" + std::string(field) + "' is no amount"};
    }
    return *amount;
}

LedgerEntry entry_of(std::string_view line) {
    const std::vector<std::string_view> fields = fields_of(line);
    // Each kind has at least one field after KIND, so five is the least, and fields[0] to
    // fields[4] can be read from here on.
    if (fields.size() < 5) throw LineProblem{"not an entry (too few fields)"};
    LedgerEntry entry;
    const std::optional<std::string> group = unescaped(fields[0]);
    if (!group) throw LineProblem{"a group name with a broken \\ escape"};
    if (group->empty()) throw LineProblem{"no group name"};
    entry.group = *group;
    const std::optional<long> number = count_of(fields[1]);
    if (!number || *number < 1)
        throw LineProblem{"'" + std::string(fields[1]) + "' is no entry number"};
    entry.number = *number;
    const std::optional<LedgerDate> date = ledger_date_of(fields[2]);
    if (!date) throw LineProblem{"'" + std::string(fields[2]) + "' is no date"};
    entry.date = *date;
    const auto kind = std::find(kKindNames.begin(), kKindNames.end(), fields[3]);
    if (kind == kKindNames.end())
        throw LineProblem{"'" + std::string(fields[3]) + "' is no kind of entry"};
    entry.kind = static_cast<EntryKind>(kind - kKindNames.begin());
    // Must run before a case reads fields[5], which a shorter line does not have.
    const auto expect_fields = [&](std::size_t count) {
        if (fields.size() != count) {
            throw LineProblem{"a " + std::string(fields[3]) + " entry with " +
                              std::to_string(fields.size()) + " fields, not " +
                              std::to_string(count)};
        }
    };
    switch (entry.kind) {
        case EntryKind::Join: {
            expect_fields(6);
            entry.member = member_field(fields[4]);
            const std::optional<long> shares = count_of(fields[5]);
            // The range is checked on the long, before the cast to int.
            if (!shares || *shares < 1 || *shares > kMostShares) {
                throw LineProblem{"'" + std::string(fields[5]) + "' is no count of shares"};
            }
            entry.shares = static_cast<int>(*shares);
            break;
        }
        case EntryKind::Leave:
            expect_fields(5);
            entry.member = member_field(fields[4]);
            break;
        case EntryKind::Pay:
        case EntryKind::Payout:
            expect_fields(6);
            entry.member = member_field(fields[4]);
            entry.amount = amount_field(fields[5], false);
            break;
        case EntryKind::Stake:
        case EntryKind::Prize: {
            // Five fields up to the total plus two for each part make an odd count; an even one
            // would send fields[k + 1] below past the end.
            if (fields.size() % 2 == 0) throw LineProblem{"a member's part without its amount"};
            entry.amount = amount_field(fields[4], false);
            Cents sum = 0;
            for (std::size_t k = 5; k < fields.size(); k += 2) {
                EntryPart part{member_field(fields[k]), amount_field(fields[k + 1], true)};
                for (const EntryPart& earlier : entry.parts) {
                    if (earlier.member == part.member) {
                        throw LineProblem{"two parts for the member '" + part.member + "'"};
                    }
                }
                sum += part.cents;
                entry.parts.push_back(std::move(part));
            }
            // The total is above zero, so a stake or prize without parts fails here as well, with
            // a sum of 0.00.
            if (sum != entry.amount) {
                throw LineProblem{"the parts add up to " + money_text(sum) + ", not " +
                                  money_text(entry.amount)};
            }
            break;
        }
        case EntryKind::Cancel: {
            expect_fields(5);
            const std::optional<long> cancels = count_of(fields[4]);
            if (!cancels || *cancels < 1) {
                throw LineProblem{"'" + std::string(fields[4]) + "' is no entry number"};
            }
            entry.cancels = *cancels;
            break;
        }
    }
    return entry;
}

}  // namespace

std::optional<LedgerDate> ledger_date_of(std::string_view text) {
    // The length is settled first, which keeps every index below in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Reads digits only, so a sign or a blank within a part is refused.
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t k = at; k < at + length; ++k) {
            if (text[k] < '0' || text[k] > '9') return std::nullopt;
            value = value * 10 + (text[k] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day || *year < 1) return std::nullopt;
    const LedgerDate date{std::chrono::year(*year),
                          std::chrono::month(static_cast<unsigned>(*month)),
                          std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses dates the calendar lacks, such as 2023-02-29 or month 00.
    if (!date.ok()) return std::nullopt;
    return date;
}

// The reason is worded to follow the name in a sentence, as member_field uses it.
std::optional<std::string> member_name_problem(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name.front() == '-') return "begins with \"-\"";
    std::size_t count = 0;
    char32_t first = 0;
    char32_t last = 0;
    // Walks the whole name before its length is judged, so bad UTF-8 or a control character is
    // reported ahead of a name that is too long.
    for (std::string_view rest = name; !rest.empty(); ++count) {
        const std::optional<CodePoint> point = first_code_point(rest);
        if (!point) return "is not valid UTF-8";
        if (is_control(point->value)) return "holds a control character";
        if (count == 0) first = point->value;
        last = point->value;
        rest.remove_prefix(point->bytes);
    }
    if (count > kLongestMemberName) return "is longer than 40 characters";
    if (is_blank(first) || is_blank(last)) return "begins or ends with a blank";
    return std::nullopt;
}

// Counts the bytes that are not continuation bytes: C3 A9 counts once.
std::size_t code_points(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view entry_kind_name(EntryKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// `line` is left out, so an entry read back equals the one that was written, wherever it stood.
bool LedgerEntry::operator==(const LedgerEntry& other) const {
    return group == other.group && number == other.number && date == other.date &&
           kind == other.kind && member == other.member && shares == other.shares &&
           amount == other.amount && cancels == other.cancels && parts == other.parts;
}

// The fields must follow the order entry_of reads them in. Nothing is checked here: a stake whose
// parts miss its total is written, and refused on reading.
std::string journal_line(const LedgerEntry& entry) {
    std::string line = escaped(entry.group) + "\t" + std::to_string(entry.number) + "\t" +
                       iso_date_text(entry.date) + "\t" + std::string(entry_kind_name(entry.kind));
    switch (entry.kind) {
        case EntryKind::Join:
            line += "\t" + escaped(entry.member) + "\t" + std::to_string(entry.shares);
            break;
        case EntryKind::Leave:
            line += "\t" + escaped(entry.member);
            break;
        case EntryKind::Pay:
        case EntryKind::Payout:
            line += "\t" + escaped(entry.member) + "\t" + money_text(entry.amount);
            break;
        case EntryKind::Stake:
        case EntryKind::Prize:
            line += "\t" + money_text(entry.amount);
            for (const EntryPart& part : entry.parts)
                line += "\t" + escaped(part.member) + "\t" + money_text(part.cents);
            break;
        case EntryKind::Cancel:
            line += "\t" + std::to_string(entry.cancels);
            break;
    }
    return line + "\r\n";
}

// Stops at the first bad line and returns the error alone, without the entries read before it.
std::variant<Journal, JournalError> read_journal(std::string_view bytes, std::string_view file) {
    Journal journal;
    std::size_t at = 0;
    for (std::size_t number = 1; at < bytes.size(); ++number) {
        const std::size_t end = bytes.find('\n', at);
        // `at` stays at the start of the unfinished line. With one whole line of 30 bytes and a
        // piece of a second, unfinished_line is 2 and whole_bytes 30.
        if (end == std::string_view::npos) {
            journal.unfinished_line = number;
            break;
        }
        std::string_view line = bytes.substr(at, end - at);
        // A line ending in LF alone is accepted too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            journal.entries.push_back(entry_of(line));
            journal.entries.back().line = number;
        } catch (const LineProblem& problem) {
            return JournalError{std::string(file) + ":" + std::to_string(number) + ": " +
                                problem.reason};
        }
        at = end + 1;
    }
    journal.whole_bytes = at;
    return journal;
}

}  // namespace varko
