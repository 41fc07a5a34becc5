/*
 * Writes and reads the file of kept draws, and decides which draws of a history are new. Draws are
 * compared through draw_key, which needs the six ascending, so sorted_draw or the parser's own
 * check comes first. Keys and dates are then packed into nonzero words and held in CodeSet, where
 * 0 marks a free slot. add_history_draws only returns what would be added and leaves the kept
 * draws as they are. The text of hot_counts_bytes gives the fingerprint that the file's last line
 * carries.
 */
#include "core/kept_draws.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <functional>
#include <tuple>

#include "core/number_text.h"
#include "core/win_list_record.h"

namespace varko {
namespace {

// The most fields a line of the file holds: the counts line of a game of 99 numbers.
constexpr std::size_t kMostFields = 101;

// The comma-separated fields of a line into `fields`, and how many there are: one more than
// kMostFields for a line of more.
std::size_t comma_fields(std::string_view line, std::array<std::string_view, kMostFields>& fields) {
    // An empty line gives one empty field and "a,,b" gives three. The fields are views into the
    // line, and places past the returned count keep what an earlier line left there.
    for (std::size_t count = 0;; ++count) {
        if (count == fields.size()) return count + 1;
        const std::size_t comma = line.find(',');
        fields[count] = line.substr(0, comma);
        if (comma == std::string_view::npos) return count + 1;
        line.remove_prefix(comma + 1);
    }
}

// `value`'s figures at `at` (room for 20 of them and a sign); the place after them.
char* put_number(char* at, long value) {
    // Most are a drawn number of one or two figures.
    if (value >= 0 && value < 100) {
        if (value >= 10) *at++ = static_cast<char>('0' + value / 10);
        *at++ = static_cast<char>('0' + value % 10);
        return at;
    }
    // A long takes at most 20 characters, so the 24 offered are enough and the error code need not
    // be looked at. No terminating zero is written.
    return std::to_chars(at, at + 24, value).ptr;
}

void add_number(std::string& out, long value) {
    char figures[24];
    out.append(figures, static_cast<std::size_t>(put_number(figures, value) - figures));
}

// A draw key's seven numbers (1..99, a byte each) in one word, never 0.
std::uint64_t draw_code(const DrawKey& key) {
    // Bit 63 is above the seven bytes, which fill bits 0 to 55, so it keeps the word from being 0
    // without touching a number. The six 1 to 6 with bonus 7 give 0x8007060504030201.
    std::uint64_t code = std::uint64_t{1} << 63;
    for (std::size_t k = 0; k < key.size(); ++k)
        code |= static_cast<std::uint64_t>(key[k] & 0xFF) << (8 * k);
    return code;
}

// A date as one word, never 0.
std::uint64_t date_code(const Date& date) {
    // The day takes the low 5 bits, the month the next 4 and the year the rest, so no two dates
    // share a word. Adding 100000 keeps a negative year from turning into a huge unsigned value.
    return static_cast<std::uint64_t>(static_cast<int>(date.year()) + 100000) << 9 |
           static_cast<unsigned>(date.month()) << 5 | static_cast<unsigned>(date.day());
}

// Digits only, as the program writes them, at most `most`; -1 for any other text. (A plain
// long: an optional one comes back through the stack.)
long bare_number(std::string_view text, long most) {
    // Ten figures are enough for kHighestCount, the largest limit used here. Leading zeros pass,
    // so "07" reads as 7, which the two-figure months and days rely on.
    if (text.empty() || text.size() > 10) return -1;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > most ? -1 : value;
}

std::optional<Date> kept_date(std::string_view text) {
    // With the length and both dashes fixed, the three substr calls below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const long year = bare_number(text.substr(0, 4), 9999);
    const long month = bare_number(text.substr(5, 2), 12);
    const long day = bare_number(text.substr(8, 2), 31);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    const Date date =
        date_of(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    // The limits above are coarse: 2023-02-30 gets past them and is left to this check.
    if (!is_real_date(date)) return std::nullopt;
    return date;
}

std::string draw_words(const Draw& draw) {
    std::string text;
    for (const int number : draw.numbers)
        text += std::to_string(number) + " ";
    return text + "bonus " + std::to_string(draw.bonus);
}

}  // namespace

// The numbers are copied in the order they stand, so the same six in another order would make
// another key. Callers pass a draw whose six are ascending.
DrawKey draw_key(const Draw& draw) {
    DrawKey key{};
    std::copy(draw.numbers.begin(), draw.numbers.end(), key.begin());
    key[6] = draw.bonus;
    return key;
}

Draw sorted_draw(const Ticket& numbers, int bonus) {
    Draw draw{numbers, bonus};
    // By insertion: six numbers, most often in order already.
    for (std::size_t k = 1; k < draw.numbers.size(); ++k) {
        const int number = draw.numbers[k];
        std::size_t at = k;
        // Larger numbers move one place up until the gap is where `number` belongs: with 3 19 11,
        // the 19 moves up and 11 takes its place.
        for (; at > 0 && draw.numbers[at - 1] > number; --at)
            draw.numbers[at] = draw.numbers[at - 1];
        draw.numbers[at] = number;
    }
    return draw;
}

std::optional<Draw> draw_of_stored_text(std::string_view draw_text) {
    std::array<double, 6> six{};
    const std::size_t bonus_at = draw_text.find("B#");
    // The six are looked for only before "B#", so a bonus cannot stand in for a missing number.
    if (bonus_at == std::string_view::npos ||
        split_number_text(draw_text.substr(0, bonus_at), 6, six) != 6) {
        return std::nullopt;
    }
    Draw draw;
    // Clamped while still a long, so the cast to int cannot overflow: -7 becomes -1 and is refused
    // below, 5000 becomes 1000. The game's highest number is not known here and not checked.
    for (std::size_t k = 0; k < 6; ++k)
        draw.numbers[k] = static_cast<int>(std::clamp(round_half_even(six[k]), -1L, 1000L));
    const double bonus = numeric_value(draw_text.substr(bonus_at + 2));
    draw.bonus = static_cast<int>(std::clamp(round_half_even(bonus), -1L, 1000L));
    // A number the text lacks reads as 0: no draw holds it.
    if (draw.bonus < 1 ||
        std::any_of(draw.numbers.begin(), draw.numbers.end(), [](int n) { return n < 1; })) {
        return std::nullopt;
    }
    std::sort(draw.numbers.begin(), draw.numbers.end());
    return draw;
}

// The size must be a power of two, because slot_of uses size - 1 as a mask. An `expected` of 100
// gives 150, rounded up to 256 slots; 0 gives 16.
CodeSet::CodeSet(std::size_t expected)
    : codes_(std::bit_ceil(std::max<std::size_t>(expected + expected / 2, 16))) {}

// The slot that holds `code`, or the free one where it would go. The product spreads the codes
// over the table, and a taken slot sends the search on to the next, past the end back to slot 0.
// The search ends because insert() keeps free slots. Codes are never removed, so a free slot
// proves that the code is absent. `code` must not be 0, which would match a free slot.
std::size_t CodeSet::slot_of(std::uint64_t code) const {
    const std::size_t mask = codes_.size() - 1;
    std::size_t at = static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    while (codes_[at] != 0 && codes_[at] != code)
        at = (at + 1) & mask;
    return at;
}

bool CodeSet::insert(std::uint64_t code) {
    std::size_t at = slot_of(code);
    if (codes_[at] == code) return false;
    // With 16 slots the tenth code still fits (30 against 32), and the eleventh doubles the table
    // to 32 (33 against 32).
    if ((size_ + 1) * 3 > codes_.size() * 2) {
        // Grown before two slots in three are taken: the probes stay short.
        std::vector<std::uint64_t> held(codes_.size() * 2);
        // After the swap `codes_` is the empty larger table and `held` the old one. Each code is
        // placed anew because its slot depends on the table's size.
        held.swap(codes_);
        for (const std::uint64_t kept : held)
            if (kept != 0) codes_[slot_of(kept)] = kept;
        // The slot found before belonged to the smaller table.
        at = slot_of(code);
    }
    codes_[at] = code;
    ++size_;
    return true;
}

bool DrawKeys::insert(const DrawKey& key) {
    return codes_.insert(draw_code(key));
}

bool DrawKeys::contains(const DrawKey& key) const {
    return codes_.contains(draw_code(key));
}

// A draw kept twice is one key, so size() can be less than the number of draws.
DrawKeys draw_keys(const std::vector<KeptDraw>& draws) {
    DrawKeys keys(draws.size());
    for (const KeptDraw& kept : draws)
        keys.insert(draw_key(kept.draw));
    return keys;
}

std::string kept_draws_bytes(const KeptDraws& kept, int maxnum) {
    std::string bytes;
    // A line of a draw of two-figure numbers takes at most 41 bytes.
    bytes.reserve(kept.draws.size() * 41 + static_cast<std::size_t>(std::max(maxnum, 0)) * 12 + 32);
    for (const KeptDraw& k : kept.draws) {
        add_iso_date(bytes, k.date);
        // Room for seven commas, each with a number of up to 24 characters, and 16 more for the
        // source and line end, which take 10 at most.
        char text[7 * 25 + 16];
        char* at = text;
        for (const int number : k.draw.numbers) {
            *at++ = ',';
            at = put_number(at, number);
        }
        *at++ = ',';
        at = put_number(at, k.draw.bonus);
        const std::string_view from = k.from_history ? ",history\r\n" : ",logged\r\n";
        at = std::copy(from.begin(), from.end(), at);
        bytes.append(text, static_cast<std::size_t>(at - text));
    }
    if (kept.last_written) {
        char fingerprint[17];
        // Padded with zeros to 16 figures, since parse_kept_draws refuses any other length; the
        // 17th byte is for the terminating zero.
        std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                      static_cast<unsigned long long>(kept.last_written->replaced));
        bytes += "counts,";
        bytes += fingerprint;
        // Numbers the table does not reach are written as 0, so the line has the maxnum + 2 fields
        // the parser asks for.
        for (int n = 1; n <= maxnum; ++n) {
            const auto at = static_cast<std::size_t>(n);
            bytes += ',';
            add_number(bytes,
                       at < kept.last_written->counts.size() ? kept.last_written->counts[at] : 0L);
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::variant<KeptDraws, std::string> parse_kept_draws(std::string_view bytes,
                                                      std::string_view file_name, int maxnum) {
    // An empty file is no error: it gives no draws and no last_written.
    KeptDraws kept;
    long line_number = 0;
    std::array<std::string_view, kMostFields> fields;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        ++line_number;
        const auto refuse = [&](const std::string& why) {
            return std::string(file_name) + ":" + std::to_string(line_number) + ": " + why;
        };
        // A last line cut off in the middle is refused here, before its shortened number could be
        // taken for a whole one.
        if (!line.ends_with('\r') || end == std::string_view::npos) {
            return refuse("the line does not end as the program ends it");
        }
        line.remove_suffix(1);
        // Tested before the line is split, so a second counts line is refused too.
        if (kept.last_written) return refuse("a line after the counts");
        const std::size_t taken = comma_fields(line, fields);
        if (fields.front() == "counts") {
            // The number of fields is compared first: fields[1] belongs to this line only when
            // there are enough of them.
            if (taken != static_cast<std::size_t>(maxnum) + 2 || fields[1].size() != 16) {
                return refuse("the counts are not one for each number");
            }
            HotListWritten written{0, HotCounts(static_cast<std::size_t>(maxnum) + 1, 0L)};
            const auto [end_hex, error] = std::from_chars(
                fields[1].data(), fields[1].data() + fields[1].size(), written.replaced, 16);
            // from_chars stops at the first character that is not hexadecimal without an error, so
            // the end it reached must be that of the field.
            if (error != std::errc() || end_hex != fields[1].data() + fields[1].size()) {
                return refuse("no fingerprint");
            }
            for (int n = 1; n <= maxnum; ++n) {
                const long count =
                    bare_number(fields[static_cast<std::size_t>(n) + 1], kHighestCount);
                if (count < 0) return refuse("count " + std::to_string(n) + " is no count");
                written.counts[static_cast<std::size_t>(n)] = count;
            }
            kept.last_written = std::move(written);
            continue;
        }
        if (taken != 9) return refuse("not a date, seven numbers and where it came from");
        KeptDraw draw;
        const std::optional<Date> date = kept_date(fields[0]);
        if (!date) return refuse("no date");
        draw.date = *date;
        for (std::size_t k = 0; k < 7; ++k) {
            // bare_number gives -1 for text that is no number or is above maxnum, so one test
            // refuses those and 0.
            const long number = bare_number(fields[k + 1], maxnum);
            if (number < 1) return refuse("a number out of 1.." + std::to_string(maxnum));
            (k < 6 ? draw.draw.numbers[k] : draw.draw.bonus) = static_cast<int>(number);
        }
        const Ticket& six = draw.draw.numbers;
        // greater_equal finds the first neighbours that do not ascend, so 3,11,11 is refused as
        // well as 11,3. That makes each draw read here fit for draw_key.
        if (std::adjacent_find(six.begin(), six.end(), std::greater_equal<>()) != six.end() ||
            std::find(six.begin(), six.end(), draw.draw.bonus) != six.end()) {
            return refuse("not six ascending numbers and a bonus apart from them");
        }
        if (fields[8] != "history" && fields[8] != "logged") return refuse("no source");
        draw.from_history = fields[8] == "history";
        kept.draws.push_back(draw);
    }
    return kept;
}

// The bytes are hashed rather than the table, so two tables that would write the same file have
// the same fingerprint, whatever their lengths. A missing list gives 0.
std::uint64_t hot_counts_fingerprint(const std::optional<HotCounts>& counts, int maxnum) {
    if (!counts) return 0;
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a of the list as the program writes it
    for (const char c : hot_counts_bytes(*counts, maxnum)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::variant<DrawsAdded, std::string> add_history_draws(const std::vector<KeptDraw>& kept,
                                                        const std::vector<HistoryDraw>& draws,
                                                        std::string_view file_name) {
    DrawKeys keys(kept.size() + draws.size());
    // Only a history's dates are draw dates: a logged draw carries the day it was checked.
    CodeSet dates(kept.size() + draws.size());
    for (const KeptDraw& k : kept) {
        keys.insert(draw_key(k.draw));
        if (k.from_history) dates.insert(date_code(k.date));
    }
    DrawsAdded result;
    result.added.reserve(draws.size());
    for (const HistoryDraw& line : draws) {
        const Draw draw = sorted_draw(line.numbers, line.bonus);
        // The insert both asks and records, so a draw repeated within the history is skipped too.
        // This comes before the date is looked at: a draw already kept under another date, or
        // logged, is skipped and never refused.
        if (!keys.insert(draw_key(draw))) {
            ++result.skipped;
            continue;
        }
        // Only a draw not kept yet gets here, so a date already taken means two different draws on
        // one day.
        if (!dates.insert(date_code(line.date))) {
            // The draw that took the date first: a kept one, or one added before.
            const auto same_date = [&line](const KeptDraw& k) {
                return k.from_history && k.date == line.date;
            };
            // The date was in the set, so a kept history draw or an added one has it. When no kept
            // one does, the search through `added` must find it, and its result can be used
            // unchecked.
            const auto in_kept = std::find_if(kept.begin(), kept.end(), same_date);
            const KeptDraw& first =
                in_kept != kept.end()
                    ? *in_kept
                    : *std::find_if(result.added.begin(), result.added.end(), same_date);
            // The refusal replaces the whole result: draws gathered before this line are not
            // returned.
            return std::string(file_name) + ":" + std::to_string(line.line) + ": " +
                   iso_date_text(line.date) + " draws " + draw_words(draw) +
                   " here, but the kept draw of that date is " + draw_words(first.draw);
        }
        result.added.push_back({line.date, draw, true});
    }
    return result;
}

}  // namespace varko
