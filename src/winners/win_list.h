// The win list: fixed 83-byte records of the draws checked and the winning tickets found.
// Records are encoded and decoded field by field (16-bit little-endian counts, blank-padded
// texts); appends write the new records first and the count in record 1 last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "winners/draw.h"

namespace varko {

inline constexpr std::size_t kWinListRecordBytes = 83;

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
// Decodes 83 bytes (a shorter piece is padded with blanks).
WinListRecord decode_record(std::string_view bytes);

// The record count kept in record 1; 0 for an empty file.
int win_list_record_count(Session& session);

// Appends one draw entry: one record without winners, or one record per winner.
void append_draw_entry(Session& session, const Draw& draw, const std::string& group_name,
                       const std::vector<WinnerEntry>& winners);

std::string prize_text(const GameProfile& profile, const WinListRecord& record);
std::string strip_leading_blank(std::string_view text);
// Up to `limit` numbers out of a stored text of number texts.
std::vector<double> split_number_text(std::string_view text, int limit = 6);

// Main-menu item 3.
void list_win_list(Session& session);

}  // namespace varko
