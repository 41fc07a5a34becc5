/*
 * Changes the hot list so that a draw counts once, by keeping the draws already counted in a
 * second file. A log or an import first reads the kept draws, then completes a change that was cut
 * short, then drops the draws already kept. What remains goes to change, which writes through the
 * hot list functions and uses their callback to put the kept draws on disk between reading the
 * list and writing it. HotListUndo holds the earlier files open for the case that one of those
 * writes fails.
 */
#include "platform/kept_draws_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/files.h"
#include "platform/hot_list_file.h"

namespace varko {
namespace {

// Far more draws than any lottery has held; a larger file is refused before it is read.
constexpr std::uintmax_t kLargestKeptBytes = std::uintmax_t{64} << 20;

std::variant<KeptDraws, std::string> read_kept(const HotListFiles& files) {
    std::error_code error;
    // A missing file sets error, which skips the size test and leaves the answer to
    // read_whole_file. A file of exactly 67108864 bytes still passes.
    if (const std::uintmax_t size = std::filesystem::file_size(files.kept, error);
        !error && size > kLargestKeptBytes) {
        return files.kept_name + " is damaged: larger than 64 MiB, more draws than any lottery has";
    }
    const std::optional<std::string> bytes = read_whole_file(files.kept);
    if (!bytes) return KeptDraws{};
    return parse_kept_draws(*bytes, files.kept_name, files.maxnum);
}

// The list as a change would read it: nothing when it is missing, the reason when it is damaged.
std::variant<std::optional<HotCounts>, ReadError> list_on_disk(const HotListFiles& files) {
    const std::optional<std::vector<std::string>> values =
        read_hot_list_values(files.list, files.maxnum);
    if (!values) return std::optional<HotCounts>();
    ReadResult<HotCounts> read =
        hot_counts_of(values, HotCounts(), files.maxnum, IfMissing::ReadsEmpty);
    if (const ReadError* error = std::get_if<ReadError>(&read)) return *error;
    return std::optional<HotCounts>(std::get<HotCounts>(std::move(read)));
}

// A program that died after keeping its draws and before writing the list left the list it
// meant to replace: the list it meant to write is written now.
void finish_last_change(const HotListFiles& files, const KeptDraws& kept) {
    if (!kept.last_written) return;
    const auto on_disk = list_on_disk(files);
    const auto* counts = std::get_if<std::optional<HotCounts>>(&on_disk);
    if (counts == nullptr) return;  // damaged: the change refuses it
    // An equal fingerprint means the list is still the one the last change set out to replace.
    // With any other, the list was written or has changed since, and writing the old counts over
    // it would lose that.
    if (hot_counts_fingerprint(*counts, files.maxnum) != kept.last_written->replaced) return;
    const std::string meant = hot_counts_bytes(kept.last_written->counts, files.maxnum);
    if (*counts && hot_counts_bytes(**counts, files.maxnum) == meant) return;
    replace_file(files.list, meant);
}

// The same draws, as many (`added` holds each once).
bool same_draws(const std::vector<KeptDraw>& added, const std::vector<KeptDraw>& kept) {
    if (added.size() != kept.size()) return false;
    // Both sides have the same size and neither holds a key twice, so finding each added draw
    // among the kept ones proves the sets equal, whatever their order.
    const DrawKeys keys = draw_keys(kept);
    return keys.size() == kept.size() &&
           std::all_of(added.begin(), added.end(), [&keys](const KeptDraw& draw) {
               return keys.contains(draw_key(draw.draw));
           });
}

HotCounts counts_of(const std::vector<KeptDraw>& draws, int maxnum) {
    // One entry for each index from 0 to maxnum: 49 gives 50 zeros, and a negative maxnum gives
    // one.
    HotCounts counts(static_cast<std::size_t>(std::max(maxnum, 0)) + 1, 0L);
    for (const KeptDraw& kept : draws)
        count_six(counts, kept.draw.numbers, maxnum);
    return counts;
}

// Keeps `added` after `kept` (or in its place) and counts them into the list (or makes the list
// of their counts), the kept draws first; a failure puts every file back as it was.
HotListOutcome change(const HotListFiles& files, KeptDraws kept, std::vector<KeptDraw> added,
                      std::size_t skipped, bool replace) {
    // With nothing new to count no file is touched, yet the list is still read, so an unreadable
    // one is reported here too. An empty replacement goes on and writes a list of zeros.
    if (added.empty() && !replace) {
        const auto on_disk = list_on_disk(files);
        if (const ReadError* error = std::get_if<ReadError>(&on_disk)) return *error;
        const auto& counts = std::get<std::optional<HotCounts>>(on_disk);
        return HotListCounted{counts ? *counts : counts_of({}, files.maxnum), 0, skipped};
    }
    KeptDraws next;
    if (replace) {
        next.draws = std::move(added);
    } else {
        next.draws = std::move(kept.draws);
        next.draws.insert(next.draws.end(), added.begin(), added.end());
    }
    // In a replacement added has been moved from, so the number comes from next.draws. Otherwise
    // next.draws also holds the old draws: 200 kept and 3 added must report 3.
    const std::size_t counted = replace ? next.draws.size() : added.size();
    // Must be made before the first write, while the paths still name the old files.
    const HotListUndo undo(files);
    const BeforeListWrite keep = [&](const std::optional<HotCounts>& on_disk,
                                     const HotCounts& written) {
        // The fingerprint and the new counts are stored with the draws, which is what
        // finish_last_change needs. A death before this write leaves the draws unkept and
        // uncounted; one after it leaves a list whose fingerprint matches.
        next.last_written = HotListWritten{hot_counts_fingerprint(on_disk, files.maxnum), written};
        replace_file(files.kept, kept_draws_bytes(next, files.maxnum));
    };
    try {
        ReadResult<HotCounts> done;
        if (replace) {
            done = replace_hot_list(files.list, files.backup, counts_of(next.draws, files.maxnum),
                                    files.maxnum, IfMissing::ReadsEmpty, keep);
        } else {
            std::vector<Ticket> numbers;
            for (const KeptDraw& draw : added)
                numbers.push_back(draw.draw.numbers);
            done = count_into_hot_list(files.list, files.backup, HotCounts(), files.maxnum, numbers,
                                       IfMissing::ReadsEmpty, keep);
        }
        // A ReadError is returned before anything is written, so there is nothing to undo.
        if (const ReadError* error = std::get_if<ReadError>(&done)) return *error;
        return HotListCounted{std::get<HotCounts>(std::move(done)), counted, skipped};
    } catch (const FileError&) {
        // Only FileError is handled, so a WriteStopped leaves the files as they stood at that
        // step.
        undo.undo();
        throw;
    }
}

}  // namespace

HotListUndo::HotListUndo(const HotListFiles& files) {
    for (const std::filesystem::path& path : {files.list, files.backup, files.kept}) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        // A file that exists but could not be opened has fd -1 and existed true; undo then leaves
        // it alone instead of deleting it.
        saved_.push_back({path, fd, file_exists(path)});
    }
}

HotListUndo::~HotListUndo() {
    for (const Saved& saved : saved_)
        if (saved.fd >= 0) ::close(saved.fd);
}

namespace {

// Device and inode together identify a file, and the open descriptor keeps its inode from being
// reused, so a match is reliable.
bool same_file(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat now {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

std::optional<std::string> bytes_of(int fd) {
    std::string bytes;
    char chunk[65536];
    for (off_t at = 0;;) {
        // Reading by offset leaves the descriptor's position alone. Short reads are fine: 100000
        // bytes may come as 65536, 34464 and then 0, which ends the loop.
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
}

}  // namespace

void HotListUndo::undo() const {
    for (const Saved& saved : saved_) {
        // Caught for each file, so one that cannot be restored does not stop the others.
        try {
            if (saved.fd >= 0) {
                if (same_file(saved.fd, saved.path)) continue;
                if (const std::optional<std::string> bytes = bytes_of(saved.fd))
                    replace_file(saved.path, *bytes);
            } else if (!saved.existed) {
                remove_file(saved.path);
            }
        } catch (const FileError&) {
        }
    }
}

HotListOutcome log_kept_draws(const HotListFiles& files, const std::vector<KeptDraw>& draws) {
    auto read = read_kept(files);
    if (std::string* damaged = std::get_if<std::string>(&read)) return *damaged;
    KeptDraws& kept = std::get<KeptDraws>(read);
    // Must come before the filtering below: the draws of an interrupted change are already kept
    // and would be skipped, so without this they would never reach the list.
    finish_last_change(files, kept);
    DrawKeys keys = draw_keys(kept.draws);
    std::vector<KeptDraw> added;
    std::size_t skipped = 0;
    for (const KeptDraw& draw : draws) {
        // The keys grow with each draw, so a repeat within draws is skipped too: A, A, B with B
        // already kept adds one and skips two.
        if (keys.insert(draw_key(draw.draw))) {
            added.push_back(draw);
        } else {
            ++skipped;
        }
    }
    return change(files, std::move(kept), std::move(added), skipped, false);
}

HotListOutcome import_kept_draws(const HotListFiles& files, const std::vector<HistoryDraw>& draws,
                                 std::string_view history_name, bool replace) {
    auto read = read_kept(files);
    if (std::string* damaged = std::get_if<std::string>(&read)) return *damaged;
    KeptDraws& kept = std::get<KeptDraws>(read);
    finish_last_change(files, kept);
    // The history's draws alone are checked against each other when they replace the kept ones.
    auto added =
        add_history_draws(replace ? std::vector<KeptDraw>() : kept.draws, draws, history_name);
    if (std::string* refused = std::get_if<std::string>(&added)) return *refused;
    DrawsAdded& fresh = std::get<DrawsAdded>(added);
    if (replace && same_draws(fresh.added, kept.draws)) {
        // A second run of the same replacement, or one finished just now: nothing to change,
        // and the backup keeps the list that was replaced.
        const auto on_disk = list_on_disk(files);
        const auto* counts = std::get_if<std::optional<HotCounts>>(&on_disk);
        const HotCounts meant = counts_of(fresh.added, files.maxnum);
        // Equal draws are not enough: a list that is missing, unreadable or has other counts is
        // rebuilt by change.
        if (counts != nullptr && *counts &&
            hot_counts_bytes(**counts, files.maxnum) == hot_counts_bytes(meant, files.maxnum)) {
            return HotListCounted{meant, fresh.added.size(), fresh.skipped};
        }
    }
    return change(files, std::move(kept), std::move(fresh.added), fresh.skipped, replace);
}

// Only reads: after an interrupted change the result can include draws the list does not count
// yet.
std::variant<std::vector<KeptDraw>, std::string> read_kept_draws(const HotListFiles& files) {
    auto read = read_kept(files);
    if (std::string* damaged = std::get_if<std::string>(&read)) return *damaged;
    return std::get<KeptDraws>(std::move(read)).draws;
}

}  // namespace varko
