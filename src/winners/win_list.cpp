// The win list file: encoding and decoding its 83-byte records, reading them in blocks,
// appending a draw entry, and the texts the listings read back out of a record.
#include "winners/win_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "frame/number_text.h"

namespace varko {
namespace {

// Offsets and widths of the fields of one record.
constexpr std::size_t kRecordCountAt = 0;
constexpr std::size_t kWinnerCountAt = 2;
constexpr std::size_t kCheckDateAt = 4;
constexpr std::size_t kCheckDateWidth = 10;
constexpr std::size_t kGroupNameAt = 14;
constexpr std::size_t kGroupNameWidth = 7;
constexpr std::size_t kDrawTextAt = 21;
constexpr std::size_t kDrawTextWidth = 23;
constexpr std::size_t kTicketTextAt = 44;
constexpr std::size_t kTicketTextWidth = 17;
constexpr std::size_t kMatchedTextAt = 61;
constexpr std::size_t kMatchedTextWidth = 20;
constexpr std::size_t kMatchCountAt = 81;

// Records read at a time: a page of the listing or a whole walk costs a few system calls.
constexpr int kBlockRecords = 512;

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

std::string get_text(std::string_view bytes, std::size_t at, std::size_t width) {
    std::string text(width, ' ');
    for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) {
        const char c = bytes[at + i];
        text[i] = (c >= ' ' && c <= '~') ? c : '?';
    }
    return text;
}

// The win list to append to; one the set-up could not open for writing fails with its reason.
RecordFile& writable_file(Session& session) {
    if (session.state.win_list_error) throw *session.state.win_list_error;
    if (!session.state.win_list) {
        fail("Cannot add to " + session.profile.win_list_file + ": it is not open");
    }
    return *session.state.win_list;
}

// The count that record 1's bytes give, held against the whole records really there.
int counted_records(std::string_view first_record, std::size_t on_disk) {
    if (on_disk == 0) return 0;
    const int count = get_count(first_record, kRecordCountAt);
    if (count < 1) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), on_disk));
}

std::string check_date_text(const Date& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", std::clamp(date.month, 0, 99),
                  std::clamp(date.day, 0, 99), std::clamp(date.year, 0, 9999));
    return buffer;
}

std::string draw_text_of(const Draw& draw) {
    std::string text;
    for (const int number : draw.numbers)
        text += number_text(number);
    text += " B#";
    text += number_text(draw.bonus);
    return strip_leading_blank(text);
}

// Reads numbers out of a stored text: each blank ends one number, and the end of the text ends
// the last. With `bonus_mark` a "B" skips itself and the "# " after it and lets one more number
// be read, so the bonus of a second prize counts as a matched number.
std::vector<double> read_numbers(std::string_view text, int limit, bool bonus_mark) {
    std::vector<double> numbers;
    const auto full = [&] { return static_cast<int>(numbers.size()) >= limit; };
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
            numbers.push_back(numeric_value(text.substr(start, k - start)));
            start = k + 1;
        }
        if (k + 1 == text.size() && !full()) numbers.push_back(numeric_value(text.substr(start)));
    }
    return numbers;
}

}  // namespace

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
    record.check_date = get_text(bytes, kCheckDateAt, kCheckDateWidth);
    record.group_name = get_text(bytes, kGroupNameAt, kGroupNameWidth);
    record.draw_text = get_text(bytes, kDrawTextAt, kDrawTextWidth);
    record.winning_ticket_text = get_text(bytes, kTicketTextAt, kTicketTextWidth);
    record.matched_text = get_text(bytes, kMatchedTextAt, kMatchedTextWidth);
    record.match_count = get_count(bytes, kMatchCountAt);
    return record;
}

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

int entry_length(const WinListRecord& record) {
    return std::max(record.winner_count, 1);
}

int win_list_record_count(Session& session) {
    return WinListReader(session).count();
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
    entry.draw_text = draw_text_of(draw);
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
        std::string updated = first;
        if (count > 0) put_count(updated, kRecordCountAt, entry.record_count);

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

std::string strip_leading_blank(std::string_view text) {
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::vector<double> split_number_text(std::string_view text, int limit) {
    return read_numbers(text, std::clamp(limit, 0, 6), false);
}

std::vector<double> matched_numbers(const WinListRecord& record) {
    return read_numbers(record.matched_text, std::clamp(record.match_count, 0, 6), true);
}

}  // namespace varko
