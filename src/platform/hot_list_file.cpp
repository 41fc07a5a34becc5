#include "platform/hot_list_file.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace varko {
namespace {

bool is_count_line(std::string_view line) {
    if (!line.ends_with('\r')) return false;
    line.remove_suffix(1);
    // No count the program writes has more figures than the largest it keeps.
    return !line.empty() && line.size() <= 10 &&
           line.find_first_not_of("0123456789") == std::string_view::npos;
}

// A damaged list's own bytes go to the backup before anything overwrites them.
void keep_damaged_list(const std::filesystem::path& path, const std::filesystem::path& backup,
                       int maxnum) {
    if (first_damaged_hot_line(path, maxnum) != 0) replace_file_with_copy(backup, path);
}

}  // namespace

std::optional<std::vector<std::string>> read_hot_list_values(const std::filesystem::path& path,
                                                             int maxnum) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) throw FileError("open", path, ELOOP);
    // Values past `maxnum` are never read: a huge file costs only its first lines, and its
    // lines past `maxnum` disappear at the next write.
    return read_values(path, static_cast<std::size_t>(maxnum), LongLine::IsCut);
}

long first_damaged_hot_line(const std::filesystem::path& path, int maxnum) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) throw FileError("open", path, ELOOP);
    std::optional<LineReader> lines = LineReader::open(path, LongLine::IsCut);
    if (!lines) return 0;
    for (long k = 1; k <= maxnum; ++k) {
        const std::optional<std::string_view> line = lines->next_line();
        if (!line) return 0;
        if (!is_count_line(*line)) return k;
    }
    return 0;
}

ReadResult<HotCounts> count_into_hot_list(const std::filesystem::path& path,
                                          const std::filesystem::path& backup, HotCounts counts,
                                          int maxnum, std::span<const Ticket> draws,
                                          IfMissing if_missing,
                                          const BeforeListWrite& before_write) {
    const std::optional<std::vector<std::string>> values = read_hot_list_values(path, maxnum);
    ReadResult<HotCounts> read = hot_counts_of(values, std::move(counts), maxnum, if_missing);
    if (HotCounts* read_counts = std::get_if<HotCounts>(&read)) {
        keep_damaged_list(path, backup, maxnum);
        std::optional<HotCounts> on_disk;
        if (values && before_write) on_disk = *read_counts;
        for (const Ticket& numbers : draws)
            count_six(*read_counts, numbers, maxnum);
        if (before_write) before_write(on_disk, *read_counts);
        replace_file(path, hot_counts_bytes(*read_counts, maxnum));
    }
    return read;
}

ReadResult<HotCounts> replace_hot_list(const std::filesystem::path& path,
                                       const std::filesystem::path& backup,
                                       const HotCounts& replacement, int maxnum,
                                       IfMissing if_missing, const BeforeListWrite& before_write) {
    const std::optional<std::vector<std::string>> values = read_hot_list_values(path, maxnum);
    std::optional<HotCounts> on_disk_counts;
    if (values && first_damaged_hot_line(path, maxnum) != 0) {
        keep_damaged_list(path, backup, maxnum);
    } else if (values || if_missing == IfMissing::Fails) {
        // The backup holds exactly the list on disk: a short file is completed with zeros.
        ReadResult<HotCounts> on_disk = hot_counts_of(values, HotCounts(), maxnum, if_missing);
        if (std::holds_alternative<ReadError>(on_disk)) return on_disk;
        // A backup that already holds exactly that (nothing was counted into the list since it
        // was last backed up) stays as it is: one flushed replacement fewer.
        const std::string kept = hot_counts_bytes(std::get<HotCounts>(on_disk), maxnum);
        if (read_whole_file(backup) != kept) replace_file(backup, kept);
        if (values) on_disk_counts = std::get<HotCounts>(std::move(on_disk));
    }
    if (before_write) before_write(on_disk_counts, replacement);
    replace_file(path, hot_counts_bytes(replacement, maxnum));
    return replacement;
}

}  // namespace varko
