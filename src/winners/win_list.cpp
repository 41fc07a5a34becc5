// The win list file: reading its records in blocks and appending a draw entry.
#include "winners/win_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/number_text.h"

namespace varko {
namespace {

// Records read at a time: a page of the listing or a whole walk costs a few system calls.
constexpr int kBlockRecords = 512;

// The win list to append to; one the set-up could not open for writing fails with its reason.
RecordFile& writable_file(Session& session) {
    if (session.state.win_list_error) throw *session.state.win_list_error;
    if (!session.state.win_list) {
        fail("Cannot add to " + session.profile.win_list_file + ": it is not open");
    }
    return *session.state.win_list;
}

std::string check_date_text(const Date& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", std::clamp(date.month, 0, 99),
                  std::clamp(date.day, 0, 99), std::clamp(date.year, 0, 9999));
    return buffer;
}

}  // namespace

WinListReader::WinListReader(Session& session)
    : file_(session.state.win_list ? &*session.state.win_list : nullptr),
      blank_(decode_record({})) {
    // A win list that could not be opened at all (a folder that cannot be written) is empty.
    if (file_ == nullptr) return;
    count_ = counted_records(file_->read(1), file_->records_on_disk());
}

const WinListRecord& WinListReader::record(int number) {
    if (number < 1 || number > count_) return blank_;
    const bool cached =
        number >= block_start_ && number < block_start_ + static_cast<int>(block_.size());
    if (!cached) {
        const int records = std::min(kBlockRecords, count_ - number + 1);
        const std::string bytes =
            file_->read(static_cast<std::size_t>(number), static_cast<std::size_t>(records));
        block_.clear();
        for (std::size_t at = 0; at < bytes.size(); at += kWinListRecordBytes) {
            block_.push_back(
                decode_record(std::string_view(bytes).substr(at, kWinListRecordBytes)));
        }
        block_start_ = number;
        // The file shrank under us: what is gone reads as blank.
        if (block_.empty()) return blank_;
    }
    const auto index = static_cast<std::size_t>(number - block_start_);
    return index < block_.size() ? block_[index] : blank_;
}

namespace {

// The win list locked, and the file its name stands for: another program may have replaced it
// by rename meanwhile (to leave a second name alone), and this one then opens the new file.
RecordFile::Lock lock_current_win_list(Session& session) {
    for (;;) {
        {
            RecordFile& file = writable_file(session);
            RecordFile::Lock lock = session.lock_win_list(file);
            if (file.still_at_its_path()) return lock;
        }
        session.state.win_list.emplace(session.path_of(session.profile.win_list_file),
                                       kWinListRecordBytes);
    }
}

}  // namespace

void append_draw_entry(Session& session, const Draw& draw, const std::string& group_name,
                       const std::vector<WinnerEntry>& winners) {
    writable_file(session);
    WinListRecord entry;
    entry.check_date = check_date_text(session.platform.clock.today());
    entry.group_name = group_name;
    entry.draw_text = draw_record_text(draw);
    {
        // Held across the read of the count and the writes, so two programs appending in one
        // folder never take the same record numbers.
        std::optional<RecordFile::Lock> lock(lock_current_win_list(session));
        RecordFile& file = *session.state.win_list;
        const std::string first = file.read(1);
        const std::size_t on_disk = file.records_on_disk();
        const int count = counted_records(first, on_disk);
        // A record 1 that does not count itself would be overwritten: leave the file alone.
        if (on_disk > 0 && count == 0) {
            fail("Cannot add to " + session.profile.win_list_file +
                 ": its first record is damaged");
        }
        const long long added = winners.empty() ? 1 : static_cast<long long>(winners.size());
        const long long total = count + added;
        if (total > kMostWinListRecords) {
            fail("Cannot add to " + session.profile.win_list_file + ": it is full");
        }
        entry.record_count = static_cast<int>(total);
        entry.winner_count = static_cast<int>(winners.size());

        std::string records;
        if (winners.empty()) {
            // The ticket fields of an entry without winners carry nothing: blanks and 0.
            records = encode_record(entry);
        }
        for (const WinnerEntry& winner : winners) {
            entry.winning_ticket_text = strip_leading_blank(winner.winning_ticket_text);
            entry.matched_text = strip_leading_blank(winner.matched_text);
            entry.match_count = winner.match_count;
            records += encode_record(entry);
        }
        const std::string updated =
            count > 0 ? with_record_count(first, entry.record_count) : first;

        if (file.link_count() > 1) {
            // A file of other names is never written through: the new file, the same bytes
            // with the records added as in place, replaces this name alone by rename.
            std::string bytes = file.read(1, on_disk + 1);
            bytes.replace(static_cast<std::size_t>(count) * kWinListRecordBytes, records.size(),
                          records);
            if (count > 0) bytes.replace(0, updated.size(), updated);
            replace_file(session.path_of(session.profile.win_list_file), bytes);
            lock.reset();
            session.state.win_list.emplace(session.path_of(session.profile.win_list_file),
                                           kWinListRecordBytes);
            return;
        }

        const std::size_t old_size = file.size_in_bytes();
        try {
            // The new records are on disk before record 1 counts them, so a crash in between
            // leaves the file as it was before the save.
            file.write(static_cast<std::size_t>(count) + 1, records);
            file.flush();
            if (count > 0) {
                file.write(1, updated);
                file.flush();
            }
        } catch (const FileError&) {
            // A full disk may have taken part of the new records: the file goes back to what
            // it was, record 1 included, before the failure is reported.
            file.truncate(old_size);
            if (count > 0) file.write(1, first);
            file.flush();
            throw;
        }
    }
}

std::string prize_text(const GameProfile& profile, const WinListRecord& record) {
    if (record.match_count == 3) return profile.prize_text_3;
    if (record.match_count == 4) return profile.prize_text_4;
    if (record.match_count == 6) return "*** JACK POT ***";
    if (record.matched_text.find('B') != std::string::npos) return "*** SECOND PRIZE ***";
    return profile.prize_text_5;
}

}  // namespace varko
