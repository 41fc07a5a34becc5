// The win list file: reading its records in blocks and appending a draw entry.
#include "records/win_list.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "core/number_text.h"
#include "platform/win_list_file.h"

namespace varko {
namespace {

// Records read at a time, which holds the month search and the rebuild within 5x a plain scan.
constexpr int kBlockRecords = 512;

// The win list to append to; one the set-up could not open for writing fails with its reason.
RecordFile& writable_file(Session& session) {
    OpenWinList& win_list = open_win_list(session);
    if (win_list.error) throw *win_list.error;
    if (!win_list.file) {
        fail("Cannot add to " + session.profile.win_list_file + ": it is not open");
    }
    return *win_list.file;
}

// Opens the win list afresh; `reported` is the problem last told, so the same one is not told
// again at every return to the main menu.
void open_afresh(Session& session, std::string& reported) {
    OpenWinList& win_list = open_win_list(session);
    const std::filesystem::path path = session.path_of(session.profile.win_list_file);
    try {
        win_list.file.emplace(path, kWinListRecordBytes);
        reported.clear();
        return;
    } catch (const FileError& error) {
        win_list.error = error;
    }
    if (file_exists(path)) {
        try {
            win_list.file.emplace(path, kWinListRecordBytes, RecordFile::Access::ReadOnly);
        } catch (const FileError&) {
            // Not even readable: the listings find the win list empty.
        }
    }
    if (win_list.error->what == reported) return;
    reported = win_list.error->what;
    throw *win_list.error;
}

}  // namespace

OpenWinList& open_win_list(Session& session) {
    return session.value<OpenWinList>();
}

void open_win_list_at_each_set_up(Session& session) {
    session.on_reset([reported = std::string()](Session& s) mutable { open_afresh(s, reported); });
}

std::optional<RecordFile> open_win_list_at_its_path(Session& session) {
    const std::filesystem::path path = session.path_of(session.profile.win_list_file);
    if (!file_exists(path)) return std::nullopt;
    return RecordFile(path, kWinListRecordBytes, RecordFile::Access::ReadOnly);
}

WinListReader::WinListReader(Session& session)
    : WinListReader(open_win_list(session).file ? &*open_win_list(session).file : nullptr) {}

WinListReader::WinListReader(const RecordFile* file) : file_(file), blank_(decode_record({})) {
    // A win list that could not be opened at all (a folder that cannot be written) is empty.
    if (file_ == nullptr) return;
    count_ = counted_records(file_->read(1), file_->records_on_disk());
}

RawWinListRecord WinListReader::raw_read_in(int number) {
    if (number < 1 || number > count_) return {};
    const int records = std::min(kBlockRecords, count_ - number + 1);
    block_ = file_->read(static_cast<std::size_t>(number), static_cast<std::size_t>(records));
    block_start_ = number;
    block_end_ = number + static_cast<int>(block_.size() / kWinListRecordBytes);
    // The file shrank under us: what is gone reads as blank.
    return {std::string_view(block_).substr(0, kWinListRecordBytes)};
}

const WinListRecord& WinListReader::record(int number) {
    if (number < 1 || number > count_) return blank_;
    if (number != decoded_number_) {
        decoded_ = decode_record(raw(number).bytes);
        decoded_number_ = number;
    }
    return decoded_;
}

void append_draw_entry(Session& session, const Draw& draw, const std::string& group_name,
                       const std::vector<WinnerEntry>& winners) {
    writable_file(session);
    const NewDrawEntry entry{group_name, winners};
    const std::optional<std::string> refused = append_draw_entries(
        open_win_list(session).file, session.path_of(session.profile.win_list_file),
        session.profile.win_list_file,
        [&session](const RecordFile& file) {
            return session.lock_record_file(file, session.profile.win_list_file);
        },
        session.platform.clock.today(), draw, std::span(&entry, 1));
    if (refused) fail(*refused);
}

std::string prize_text(const GameProfile& profile, const WinListRecord& record) {
    return prize_wording(record, profile);
}

}  // namespace varko
