// Appending draw entries to the win list file, as the check screen and the check command both
// do: the new records written first and the count in record 1 last, under the file's own lock.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ticket.h"
#include "core/winner_entry.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

// One group's draw entry: one record without winners, or one record per winner.
struct NewDrawEntry {
    std::string group_name;
    std::vector<WinnerEntry> winners;
};

// Takes the win list's lock, waiting as the caller waits for a lock another program holds.
using WinListLocker = std::function<RecordFile::Lock(const RecordFile&)>;

// Appends the entries of one draw, checked on `today`, all of them or, when they do not all
// fit, none; the records are those of appending them one after another. `file` is the open win
// list at `path`, opened again when another program replaced it by rename. Returns the reason
// when nothing could be added ("Cannot add to winlst: it is full"); a failing write throws
// FileError with the file as it was. With `already_recorded`, a group whose entry of this draw
// the list holds already (by the stored form of its name) gets none, and is named there.
std::optional<std::string> append_draw_entries(
    std::optional<RecordFile>& file, const std::filesystem::path& path,
    const std::string& file_name, const WinListLocker& lock_file, const Date& today,
    const Draw& draw, std::span<const NewDrawEntry> entries,
    std::vector<std::string>* already_recorded = nullptr);

}  // namespace varko
