// The win list file of the draws checked and the winning tickets found: reading its records a
// block at a time, and appending, which writes the new records first and the count in record 1
// last. The check appends to it; the listings and the hot list's rebuild read it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ticket.h"
#include "core/win_list_record.h"
#include "core/winner_entry.h"
#include "frame/session.h"

namespace varko {

// The win list as every set-up opens it, creating it empty; one that cannot be opened for
// writing is opened for reading when it is there, and the reason is kept.
struct OpenWinList {
    std::optional<RecordFile> file;
    // Why the win list could not be opened for writing; it is then read-only or not open.
    std::optional<FileError> error;
};
OpenWinList& open_win_list(Session& session);

// Makes the win list's opening a step of every set-up of the session. A win list that cannot be
// written fails once with its reason; later set-ups that meet the same problem go on quietly
// (the listings read what the file holds meanwhile, and a save fails with the same reason).
void open_win_list_at_each_set_up(Session& session);

// Appends one draw entry: one record without winners, or one record per winner.
void append_draw_entry(Session& session, const Draw& draw, const std::string& group_name,
                       const std::vector<WinnerEntry>& winners);

std::string prize_text(const GameProfile& profile, const WinListRecord& record);

// The records of the open win list, read a block at a time into one buffer.
// The win list as it is at its path now, opened for reading: a file another program put in its
// place since the set-up opened one is the one read. Nothing when there is none.
std::optional<RecordFile> open_win_list_at_its_path(Session& session);

class WinListReader {
  public:
    // A win list the set-up could not open reads as empty.
    explicit WinListReader(Session& session);
    // The file given; none reads as empty.
    explicit WinListReader(const RecordFile* file);

    // Records 1 to count() belong to the list.
    int count() const { return count_; }
    // Record `number`, decoded; one outside 1..count() reads as a blank record. Valid until the
    // next call.
    const WinListRecord& record(int number);
    // Record `number` as stored; valid until the next read of another block.
    RawWinListRecord raw(int number) {
        if (number < block_start_ || number >= block_end_) return raw_read_in(number);
        const auto at = static_cast<std::size_t>(number - block_start_) * kWinListRecordBytes;
        return {std::string_view(block_).substr(at, kWinListRecordBytes)};
    }

  private:
    // The same, the block holding the record read first.
    RawWinListRecord raw_read_in(int number);

    const RecordFile* file_;
    int count_ = 0;
    int block_start_ = 0;
    int block_end_ = 0;  // past the last whole record held
    std::string block_;  // from block_start_
    WinListRecord decoded_;
    int decoded_number_ = 0;
    WinListRecord blank_;
};

}  // namespace varko
