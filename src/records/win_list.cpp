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
    if (session.state.win_list_error) throw *session.state.win_list_error;
    if (!session.state.win_list) {
        fail("Cannot add to " + session.profile.win_list_file + ": it is not open");
    }
    return *session.state.win_list;
}

}  // namespace

std::optional<RecordFile> open_win_list_at_its_path(Session& session) {
    const std::filesystem::path path = session.path_of(session.profile.win_list_file);
    if (!file_exists(path)) return std::nullopt;
    return RecordFile(path, kWinListRecordBytes, RecordFile::Access::ReadOnly);
}

WinListReader::WinListReader(Session& session)
    : WinListReader(session.state.win_list ? &*session.state.win_list : nullptr) {}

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
        session.state.win_list, session.path_of(session.profile.win_list_file),
        session.profile.win_list_file,
        [&session](const RecordFile& file) { return session.lock_win_list(file); },
        session.platform.clock.today(), draw, std::span(&entry, 1));
    if (refused) fail(*refused);
}

std::string prize_text(const GameProfile& profile, const WinListRecord& record) {
    return prize_wording(record, profile);
}

}  // namespace varko
