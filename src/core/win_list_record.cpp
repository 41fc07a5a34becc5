// The win list's records: encoding and decoding the fixed 83-byte records field by field, the
// count record 1 keeps, and the texts the listings read back out of a record.
#include "core/win_list_record.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/number_text.h"

namespace varko {
namespace {

using namespace win_list_layout;

void put_count(std::string& bytes, std::size_t at, int value) {
    const auto clamped =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
    bytes[at] = static_cast<char>(clamped & 0xFF);
    bytes[at + 1] = static_cast<char>(clamped >> 8);
}

void put_text(std::string& bytes, std::size_t at, std::size_t width, std::string_view text) {
    const std::size_t length = std::min(width, text.size());
    bytes.replace(at, length, text.substr(0, length));
}

int get_count(std::string_view bytes, std::size_t at) {
    if (bytes.size() < at + 2) return 0;
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void get_text(std::string_view bytes, std::size_t at, std::size_t width, std::string& text) {
    text.assign(width, ' ');
    for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) {
        const char c = bytes[at + i];
        text[i] = (c >= ' ' && c <= '~') ? c : '?';
    }
}

// Reads numbers out of a stored text: each blank ends one number, and the end of the text ends
// the last. With `bonus_mark` a "B" skips itself and the "# " after it and lets one more number
// be read, so the bonus of a second prize counts as a matched number.
std::size_t read_numbers(std::string_view text, int limit, bool bonus_mark,
                         std::span<double> numbers) {
    std::size_t count = 0;
    const auto full = [&] { return static_cast<int>(count) >= limit || count == numbers.size(); };
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (bonus_mark && text[k] == 'B') {
            k += 2;
            start = k + 1;
            ++limit;
            continue;
        }
        if (full()) break;
        if (text[k] == ' ') {
            numbers[count++] = numeric_value(text.substr(start, k - start));
            start = k + 1;
        }
        if (k + 1 == text.size() && !full()) numbers[count++] = numeric_value(text.substr(start));
    }
    return count;
}

std::vector<double> read_numbers(std::string_view text, int limit, bool bonus_mark) {
    // A bonus mark lets one more number than `limit` be read.
    std::array<double, 7> numbers{};
    const std::size_t count = read_numbers(text, limit, bonus_mark, numbers);
    return std::vector<double>(numbers.begin(),
                               numbers.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

std::string win_list_group_name(std::string_view name) {
    std::string stored(win_list_layout::kGroupNameWidth, ' ');
    put_text(stored, 0, stored.size(), name);
    return stored;
}

std::string encode_record(const WinListRecord& record) {
    std::string bytes(kWinListRecordBytes, ' ');
    put_count(bytes, kRecordCountAt, record.record_count);
    put_count(bytes, kWinnerCountAt, record.winner_count);
    put_text(bytes, kCheckDateAt, kCheckDateWidth, record.check_date);
    put_text(bytes, kGroupNameAt, kGroupNameWidth, record.group_name);
    put_text(bytes, kDrawTextAt, kDrawTextWidth, record.draw_text);
    put_text(bytes, kTicketTextAt, kTicketTextWidth, record.winning_ticket_text);
    put_text(bytes, kMatchedTextAt, kMatchedTextWidth, record.matched_text);
    put_count(bytes, kMatchCountAt, record.match_count);
    return bytes;
}

WinListRecord decode_record(std::string_view bytes) {
    WinListRecord record;
    record.record_count = get_count(bytes, kRecordCountAt);
    record.winner_count = get_count(bytes, kWinnerCountAt);
    get_text(bytes, kCheckDateAt, kCheckDateWidth, record.check_date);
    get_text(bytes, kGroupNameAt, kGroupNameWidth, record.group_name);
    get_text(bytes, kDrawTextAt, kDrawTextWidth, record.draw_text);
    get_text(bytes, kTicketTextAt, kTicketTextWidth, record.winning_ticket_text);
    get_text(bytes, kMatchedTextAt, kMatchedTextWidth, record.matched_text);
    record.match_count = get_count(bytes, kMatchCountAt);
    return record;
}

MonthYear month_year_of(std::string_view text) {
    const std::string_view last_two = text.size() > 2 ? text.substr(text.size() - 2) : text;
    return {numeric_value(text.substr(0, 2)), numeric_value(last_two)};
}

namespace {

// The numeric value of two characters. Two digits, as the program writes them, are read at once:
// the month search holds within 5x a plain scan so (7x through numeric_value).
double two_character_value(std::string_view two) {
    if (two.size() == 2 && two[0] >= '0' && two[0] <= '9' && two[1] >= '0' && two[1] <= '9')
        return (two[0] - '0') * 10 + (two[1] - '0');
    return numeric_value(two);
}

}  // namespace

MonthYear check_month_year(const RawWinListRecord& record) {
    // Decoded, the date has 10 characters: blanks stand for missing bytes and "?" for bytes that
    // are no printable character, and neither belongs to a number, as no such byte does.
    const std::string_view date = record.check_date();
    const std::string_view last_two =
        date.size() == kCheckDateWidth ? date.substr(kCheckDateWidth - 2) : std::string_view{};
    return {two_character_value(date.substr(0, 2)), two_character_value(last_two)};
}

std::string decoded_text(std::string_view bytes, std::size_t width) {
    std::string text;
    get_text(bytes, 0, width, text);
    return text;
}

int counted_records(std::string_view first_record, std::size_t on_disk) {
    if (on_disk == 0) return 0;
    const int count = get_count(first_record, kRecordCountAt);
    if (count < 1) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), on_disk));
}

std::string with_record_count(std::string first_record, int count) {
    first_record.resize(std::max(first_record.size(), kWinListRecordBytes), ' ');
    put_count(first_record, kRecordCountAt, count);
    return first_record;
}

std::string draw_record_text(const Draw& draw) {
    std::string text;
    for (const int number : draw.numbers)
        text += number_text(number);
    text += " B#";
    text += number_text(draw.bonus);
    return strip_leading_blank(text);
}

int entry_length(const WinListRecord& record) {
    return std::max(record.winner_count, 1);
}

std::string strip_leading_blank(std::string_view text) {
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::vector<double> split_number_text(std::string_view text, int limit) {
    return read_numbers(text, std::clamp(limit, 0, 6), false);
}

std::size_t split_number_text(std::string_view text, int limit, std::span<double, 6> numbers) {
    return read_numbers(text, std::clamp(limit, 0, 6), false, numbers);
}

std::vector<double> matched_numbers(const WinListRecord& record) {
    return read_numbers(record.matched_text, std::clamp(record.match_count, 0, 6), true);
}

std::string prize_wording(const WinListRecord& record, const EditionTexts& texts) {
    if (record.match_count == 3) return texts.prize_text_3;
    if (record.match_count == 4) return texts.prize_text_4;
    if (record.match_count == 6) return "*** JACK POT ***";
    if (record.matched_text.find('B') != std::string::npos) return "*** SECOND PRIZE ***";
    return texts.prize_text_5;
}

}  // namespace varko
