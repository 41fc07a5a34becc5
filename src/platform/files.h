// The data folder and the two kinds of file the program keeps there: whole files that are
// replaced atomically, and a file of fixed-length records read and written by record number.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_values.h"

namespace varko {

// Thrown by file operations that fail for any reason other than a missing file. `what` is the
// one line the player reads: "Cannot create winlst: Permission denied".
struct FileError {
    FileError(std::string_view operation, const std::filesystem::path& path, int error_number);
    // A failure the system reports no number for ("not a regular file").
    FileError(std::string_view operation, const std::filesystem::path& path, std::string reason);

    std::string operation;  // "create", "open", "read", "save", "write", "delete", "lock"
    std::string file;       // the file's own name, without its folder
    std::string reason;     // the system's reason
    std::string what;
};

// All paths of data files are built here, from plain file names the caller has checked.
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root = ".") : root_(std::move(root)) {}
    std::filesystem::path path_of(std::string_view name) const { return root_ / name; }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// The whole content of a file, or nothing when the file does not exist. A symbolic link is
// read as missing, so a data file never leads outside the folder.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// The whole of a file named on the command line, or nothing when it holds more than `most`
// bytes (a regular file's size is seen before anything is read). "-" and any name of the standard
// input (/dev/stdin) read the standard input; anything else that is no regular file (a FIFO, a
// directory, a device) is refused with the reason, never waited on. Failures throw FileError.
std::optional<std::string> read_named_input(const std::string& name, std::size_t most);

// Replaces the file with `bytes`: a temporary file in the same folder is written, flushed and
// renamed over the old one, so a crash leaves the old content or the new, never a mix.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

// Cuts the file at `path` (created when missing) back to its first `keep` bytes when it is
// longer, appends `bytes` and flushes it. A crash leaves the first `keep` bytes and maybe a
// first part of `bytes`: a file appended this way must tell a whole piece by its own end.
void append_file(const std::filesystem::path& path, std::size_t keep, std::string_view bytes);

// What a line longer than LineReader::kLongestLine does: no value the program writes comes near
// it, so the file is damaged and the reading fails; or the line is cut there and ends the file,
// for a reader that judges a damaged file itself.
enum class LongLine { Damages, IsCut };

// The same with a copy of the file `from`, read a piece at a time: a huge file costs no more
// than a piece of it.
void replace_file_with_copy(const std::filesystem::path& path, const std::filesystem::path& from);

// Reads a file one line at a time, so a huge file costs no more than the line being read. A
// damaged file of any size is answered at its first line too long, never read to its end.
class LineReader final : public LineSource {
  public:
    static constexpr std::size_t kLongestLine = 65536;

    // Opens the file as read_whole_file reads it; nothing when it is missing or a link.
    static std::optional<LineReader> open(const std::filesystem::path& path,
                                          LongLine long_line = LongLine::Damages);
    ~LineReader() override;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    LineReader(LineReader&& other) noexcept;
    LineReader& operator=(LineReader&& other) = delete;

    // next_line gives each line without its LF (a CR before it stays), or nothing at the end.
    // The piece after the last LF is a line only when it is not empty. A line too long throws
    // FileError when it damages the file.

  private:
    LineReader(int fd, std::filesystem::path path, LongLine long_line)
        : fd_(fd), path_(std::move(path)), long_line_(long_line) {}
    std::optional<std::string_view> read_line() override;
    void hold_whole_lines();
    bool fill();

    int fd_;
    std::filesystem::path path_;
    LongLine long_line_;
    std::string buffer_;  // one read's bytes: the first filled_ of them
    std::size_t filled_ = 0;
    std::string line_;  // a line the buffer held only in pieces
    std::size_t at_ = 0;
    bool ended_ = false;
};

// The first `most` values of the file, read line by line so the rest of a huge file costs
// nothing; nothing when the file is missing. Throws FileError when it cannot be read.
std::optional<std::vector<std::string>> read_values(const std::filesystem::path& path,
                                                    std::size_t most,
                                                    LongLine long_line = LongLine::Damages);

// Called between tries while another program holds a lock this one asks for; it may throw to
// give the wait up, and the lock is then never taken. Without one, a lock is waited for as long
// as it takes.
using LockWait = std::function<void()>;

// Why a wait for `file`'s lock was given up after `seconds`: "Cannot lock winlst: another
// program in this folder held it for 60 seconds".
std::string lock_held_reason(std::string_view file, double seconds);

// The lock file of the data folder, shared by both editions. Leading "." keeps it off every
// list of group names.
inline constexpr std::string_view lock_file_name = ".varko.lock";

// Holds an exclusive lock on the lock file at `path` (created when missing) while alive, so two
// programs in one folder take turns at a read, change and write of the same files.
class FileLock {
  public:
    explicit FileLock(const std::filesystem::path& path, const LockWait& wait = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) = delete;

  private:
    int fd_;
};

// Removes the temporary files replace_file leaves behind when a program dies mid-write, those
// of its own naming only and older than `age` (a live write in another program is never that
// old). Returns how many went; failures are passed over.
int remove_stale_temporaries(const std::filesystem::path& folder, std::chrono::seconds age);
// A write that another program is still doing is never this old.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

// A seam for crash and failure tests. While a WriteSteps is alive, every step of writing a file
// on this thread (create, write, flush, rename, remove, truncate) is counted. Once `limit` steps
// were taken, the next one either throws WriteStopped instead, leaving the folder as a program
// that died there would (nothing is cleaned up on the way out), or fails as the system call
// would with EIO (a full or failing disk), the steps after it going on as usual.
struct WriteStopped {};

class WriteSteps {
  public:
    static constexpr long kNoLimit = -1;
    enum class Ending { Stops, Fails };
    explicit WriteSteps(long limit = kNoLimit, Ending ending = Ending::Stops);
    ~WriteSteps();
    WriteSteps(const WriteSteps&) = delete;
    WriteSteps& operator=(const WriteSteps&) = delete;

    long taken() const { return taken_; }
    // Called before each step: throws WriteStopped at the limit, or returns true with errno
    // set when the step is to fail there.
    static bool step();

  private:
    long limit_;
    Ending ending_;
    long taken_ = 0;
    WriteSteps* outer_;
};

// True when a plain file (not a link) or anything else already stands at `path`.
bool file_exists(const std::filesystem::path& path);

// Removes the file; false when it did not exist. Other failures throw FileError.
bool remove_file(const std::filesystem::path& path);

// A file of fixed-length records, created empty when missing. Records count from 1.
class RecordFile {
  public:
    // Read-only opens a file that is there and cannot be written; it is never created.
    enum class Access { ReadWrite, ReadOnly };

    RecordFile(const std::filesystem::path& path, std::size_t record_size,
               Access access = Access::ReadWrite);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    std::size_t record_size() const { return record_size_; }
    // Whole records on disk.
    std::size_t records_on_disk() const;
    // The bytes of `count` records from `first`; records past the end come back shorter or empty.
    std::string read(std::size_t first, std::size_t count = 1) const;
    // Writes whole records starting at `first`.
    void write(std::size_t first, std::string_view records);
    void flush();
    // The file's length in bytes, torn records included, and cutting it back to `bytes`.
    std::size_t size_in_bytes() const;
    void truncate(std::size_t bytes);
    // How many names (hard links) the open file has, and whether its path still names it: a
    // file replaced by rename meanwhile is no longer the one at its path.
    std::size_t link_count() const;
    bool still_at_its_path() const;

    // Holds an exclusive lock on the file while alive, so two programs never interleave writes.
    class Lock {
      public:
        explicit Lock(const RecordFile& file, const LockWait& wait = {});
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&& other) = delete;

      private:
        int fd_;
    };

  private:
    int fd_ = -1;
    std::size_t record_size_;
    std::filesystem::path path_;  // named in failures
};

}  // namespace varko
