// The win list's records as values: fixed 83-byte records encoded and decoded field by field
// (16-bit little-endian counts, blank-padded texts), the record count record 1 keeps, and the
// texts and numbers the listings read back out of a record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ticket.h"

namespace varko {

// The win list's fixed record length.
inline constexpr std::size_t kWinListRecordBytes = 83;
// The counts are 16-bit signed: the file never holds more records than this.
inline constexpr int kMostWinListRecords = 32767;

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
// The winning numbers a winning-ticket record holds, the bonus of a second prize included.
std::vector<double> matched_numbers(const WinListRecord& record);

}  // namespace varko
