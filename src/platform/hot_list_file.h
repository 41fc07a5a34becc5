// Changing the hot list file as the screens and the commands both do: counting draws into it
// and replacing it with the backup kept. The caller holds the data folder's lock, so two
// programs changing the list at once both count.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/hot_counts.h"
#include "core/ticket.h"

namespace varko {

// The first `maxnum` values of the list at `path`, as hot_counts_of takes them; nothing when it
// is missing. A list that is a symbolic link is refused (FileError), as the win list is, never
// taken as missing and replaced.
std::optional<std::vector<std::string>> read_hot_list_values(const std::filesystem::path& path,
                                                             int maxnum);

// The number of the first of the list's lines 1..maxnum that is no count as the program writes
// it (figures, then CR LF), or 0 when each is; a shorter list, or a missing one, has none. The
// screens read such a list all the same; the commands refuse it.
long first_damaged_hot_line(const std::filesystem::path& path, int maxnum);

// Called once the list was read and just before the new one is written: the counts on disk
// (nothing for a missing list) and those about to be written. What it writes is on disk before
// the list is.
using BeforeListWrite =
    std::function<void(const std::optional<HotCounts>& on_disk, const HotCounts& written)>;

// The list at `path` read over `counts` as hot_counts_of reads it, the six numbers of each of
// `draws` added (never a bonus), and the list written back; nothing is written when it cannot
// be read. A damaged list's own bytes are kept in `backup` first. Returns the counts written.
ReadResult<HotCounts> count_into_hot_list(const std::filesystem::path& path,
                                          const std::filesystem::path& backup, HotCounts counts,
                                          int maxnum, std::span<const Ticket> draws,
                                          IfMissing if_missing,
                                          const BeforeListWrite& before_write = {});

// The list at `path` as it is on disk (zeros past its end; a damaged list's own bytes) written
// to `backup`, then
// `replacement` in its place, so no count is lost without a copy (a backup that already holds
// exactly that is left as it is; `before_write` is called after the backup). A missing list fails
// when
// `if_missing` says so; otherwise there is nothing to keep and only the replacement is written.
// Nothing is written when the list cannot be read.
ReadResult<HotCounts> replace_hot_list(const std::filesystem::path& path,
                                       const std::filesystem::path& backup,
                                       const HotCounts& replacement, int maxnum,
                                       IfMissing if_missing,
                                       const BeforeListWrite& before_write = {});

}  // namespace varko
