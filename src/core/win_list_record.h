// The win list's records as values: fixed 83-byte records encoded and decoded field by field
// (16-bit little-endian counts, blank-padded texts), the record count record 1 keeps, and the
// texts and numbers the listings read back out of a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/edition_texts.h"
#include "core/ticket.h"

namespace varko {

// The win list's fixed record length.
inline constexpr std::size_t kWinListRecordBytes = 83;
// The counts are 16-bit signed: the file never holds more records than this.
inline constexpr int kMostWinListRecords = 32767;

// Offsets and widths of the fields of one record.
namespace win_list_layout {
inline constexpr std::size_t kRecordCountAt = 0;
inline constexpr std::size_t kWinnerCountAt = 2;
inline constexpr std::size_t kCheckDateAt = 4;
inline constexpr std::size_t kCheckDateWidth = 10;
inline constexpr std::size_t kGroupNameAt = 14;
inline constexpr std::size_t kGroupNameWidth = 7;
inline constexpr std::size_t kDrawTextAt = 21;
inline constexpr std::size_t kDrawTextWidth = 23;
inline constexpr std::size_t kTicketTextAt = 44;
inline constexpr std::size_t kTicketTextWidth = 17;
inline constexpr std::size_t kMatchedTextAt = 61;
inline constexpr std::size_t kMatchedTextWidth = 20;
inline constexpr std::size_t kMatchCountAt = 81;
}  // namespace win_list_layout

struct WinListRecord {
    int record_count = 0;
    int winner_count = 0;
    std::string check_date;           // 10 characters, mm-dd-yyyy
    std::string group_name;           // 7
    std::string draw_text;            // 23
    std::string winning_ticket_text;  // 17
    std::string matched_text;         // 20
    int match_count = 0;
};

// A group's name as a record keeps it: its first 7 characters, padded with blanks.
std::string win_list_group_name(std::string_view name);

std::string encode_record(const WinListRecord& record);
// Decodes 83 bytes. Missing bytes read as blanks in the texts and 0 in the counts; bytes that
// are no printable character read as "?", so nothing from the file reaches the screen raw.
WinListRecord decode_record(std::string_view bytes);

// The count that record 1's bytes give, held against the whole records really on disk; 0 for
// an empty file or a count below 1.
int counted_records(std::string_view first_record, std::size_t on_disk);
// Record 1's bytes counting `count` records, the rest of it as it was.
std::string with_record_count(std::string first_record, int count);

// The draw field of a record: " 3 11 19 25 38 44 B# 7" without its leading blank.
std::string draw_record_text(const Draw& draw);

// How many records the draw entry that begins with `record` takes: one per winner, one when it
// has none (a count below 1 is taken as none, so a walk over the entries always moves on).
int entry_length(const WinListRecord& record);

std::string strip_leading_blank(std::string_view text);
// Up to `limit` numbers out of a stored text of number texts.
std::vector<double> split_number_text(std::string_view text, int limit = 6);
// The same into `numbers` (room for six); returns how many were read. The rebuild takes about
// a sixth longer through the vector form (within its 5x a plain scan either way).
std::size_t split_number_text(std::string_view text, int limit, std::span<double, 6> numbers);
// The winning numbers a winning-ticket record holds, the bonus of a second prize included.
std::vector<double> matched_numbers(const WinListRecord& record);

// The prize of a winning-ticket record as the win list's listing words it: the edition's words
// for 3, 4 and 5 numbers; a second prize and a jackpot are worded alike in every edition.
std::string prize_wording(const WinListRecord& record, const EditionTexts& texts);

// A record's fields as its bytes hold them, read without copying: the walks over a whole win
// list look at a few fields of every record (decoded, the month search takes 18x a plain scan,
// past its 5x). The texts keep bytes that are no printable character (decode_record shows those
// as "?"); a record cut short reads as shorter fields.
struct RawWinListRecord {
    std::string_view bytes;

    int winner_count() const;
    std::string_view check_date() const {
        return field(win_list_layout::kCheckDateAt, win_list_layout::kCheckDateWidth);
    }
    std::string_view group_name() const {
        return field(win_list_layout::kGroupNameAt, win_list_layout::kGroupNameWidth);
    }
    std::string_view draw_text() const {
        return field(win_list_layout::kDrawTextAt, win_list_layout::kDrawTextWidth);
    }

  private:
    // The bytes of a field, fewer or none where the record is cut short.
    std::string_view field(std::size_t at, std::size_t width) const {
        if (at >= bytes.size()) return {};
        return bytes.substr(at, width);
    }
};

inline int RawWinListRecord::winner_count() const {
    if (bytes.size() < win_list_layout::kWinnerCountAt + 2) return 0;
    const auto low = static_cast<unsigned char>(bytes[win_list_layout::kWinnerCountAt]);
    const auto high = static_cast<unsigned char>(bytes[win_list_layout::kWinnerCountAt + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// The month and two-digit year of a check date (the numeric values of its first two and its
// last two characters), as the month listing compares them.
struct MonthYear {
    double month = 0;
    double year = 0;
    friend bool operator==(const MonthYear&, const MonthYear&) = default;
};
MonthYear month_year_of(std::string_view text);
// The same of a record's stored check date, which decodes to 10 characters.
MonthYear check_month_year(const RawWinListRecord& record);

// A stored text decoded as decode_record decodes it: `width` characters, padded with blanks,
// "?" for a byte that is no printable character.
std::string decoded_text(std::string_view bytes, std::size_t width);

}  // namespace varko
