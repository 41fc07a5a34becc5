// The win list: fixed 83-byte records of the draws checked and the winning tickets found.
// Records are encoded and decoded field by field (16-bit little-endian counts, blank-padded
// texts); appends write the new records first and the count in record 1 last.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "game/ticket.h"
#include "winners/winner_entry.h"

namespace varko {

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

// The record count kept in record 1, never more than the whole records on disk; 0 for an empty
// file or a count below 1.
int win_list_record_count(Session& session);

// Appends one draw entry: one record without winners, or one record per winner.
void append_draw_entry(Session& session, const Draw& draw, const std::string& group_name,
                       const std::vector<WinnerEntry>& winners);

std::string prize_text(const GameProfile& profile, const WinListRecord& record);
std::string strip_leading_blank(std::string_view text);
// Up to `limit` numbers out of a stored text of number texts.
std::vector<double> split_number_text(std::string_view text, int limit = 6);
// The winning numbers a winning-ticket record holds, the bonus of a second prize included.
std::vector<double> matched_numbers(const WinListRecord& record);

// The records of the open win list, read a block at a time.
class WinListReader {
  public:
    // A win list the set-up could not open reads as empty.
    explicit WinListReader(Session& session);

    // Records 1 to count() belong to the list.
    int count() const { return count_; }
    // Record `number`; one outside 1..count() reads as a blank record.
    const WinListRecord& record(int number);

  private:
    const RecordFile* file_;
    int count_ = 0;
    int block_start_ = 0;
    std::vector<WinListRecord> block_;
    WinListRecord blank_;
};

// How many records the draw entry that begins with `record` takes: one per winner, one when it
// has none (a count below 1 is taken as none, so a walk over the entries always moves on).
int entry_length(const WinListRecord& record);

// "The Win List File is empty" and the main-menu hint, until Enter is pressed; the caller
// then goes back to its menu.
void show_win_list_empty(Session& session);

// Main-menu item 3.
void list_win_list(Session& session);

}  // namespace varko
