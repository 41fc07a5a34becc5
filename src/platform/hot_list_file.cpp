#include "platform/hot_list_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace varko {
namespace {

// Values past `highest` are never read: a huge file costs only its first lines, and its lines
// past `highest` disappear at the next write.
std::optional<std::vector<std::string>> list_values(const std::filesystem::path& path,
                                                    int highest) {
    return read_values(path, static_cast<std::size_t>(highest), LongLine::IsCut);
}

}  // namespace

ReadResult<HotCounts> count_into_hot_list(const std::filesystem::path& path, HotCounts counts,
                                          int highest, std::span<const Ticket> draws,
                                          IfMissing if_missing) {
    ReadResult<HotCounts> read =
        hot_counts_of(list_values(path, highest), std::move(counts), highest, if_missing);
    if (HotCounts* read_counts = std::get_if<HotCounts>(&read)) {
        for (const Ticket& numbers : draws)
            count_six(*read_counts, numbers, highest);
        replace_file(path, hot_counts_bytes(*read_counts, highest));
    }
    return read;
}

ReadResult<HotCounts> replace_hot_list(const std::filesystem::path& path,
                                       const std::filesystem::path& backup,
                                       const HotCounts& replacement, int highest,
                                       IfMissing if_missing) {
    const std::optional<std::vector<std::string>> values = list_values(path, highest);
    if (values || if_missing == IfMissing::Fails) {
        // The backup holds exactly the list on disk: a short file is completed with zeros.
        ReadResult<HotCounts> on_disk = hot_counts_of(values, HotCounts(), highest, if_missing);
        if (std::holds_alternative<ReadError>(on_disk)) return on_disk;
        // A backup that already holds exactly that (nothing was counted into the list since it
        // was last backed up) stays as it is: one flushed replacement fewer.
        const std::string kept = hot_counts_bytes(std::get<HotCounts>(on_disk), highest);
        if (read_whole_file(backup) != kept) replace_file(backup, kept);
    }
    replace_file(path, hot_counts_bytes(replacement, highest));
    return replacement;
}

}  // namespace varko
