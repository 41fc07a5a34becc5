#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

namespace varko {

FileError::FileError(std::string_view failed_operation, const std::filesystem::path& path,
                     int error_number)
    : operation(failed_operation),
      file(path.filename().string()),
      reason(std::strerror(error_number)) {
    what = "Cannot " + operation + ' ' + file + ": " + reason;
}

FileError::FileError(std::string_view failed_operation, const std::filesystem::path& path,
                     std::string why)
    : operation(failed_operation), file(path.filename().string()), reason(std::move(why)) {
    what = "Cannot " + operation + ' ' + file + ": " + reason;
}

namespace {

[[noreturn]] void fail(std::string_view operation, const std::filesystem::path& path) {
    throw FileError(operation, path, errno);
}

// The innermost live step counter of this thread, if any.
thread_local WriteSteps* active_steps = nullptr;

void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = WriteSteps::step() ? -1 : ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("save", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

constexpr std::string_view kTemporaryPrefix = ".varko-";
constexpr std::string_view kTemporarySuffix = ".tmp";

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ".varko-" digits "-" digits ".tmp", as temporary_name() makes them.
bool is_temporary_name(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const auto dash = name.find('-');
    return dash != std::string_view::npos && all_digits(name.substr(0, dash)) &&
           all_digits(name.substr(dash + 1));
}

// Short and of fixed length, so that a file whose own name is near the length limit can still
// be replaced.
std::string temporary_name() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string name(kTemporaryPrefix);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(generator() % 1000000007ULL);
    name += kTemporarySuffix;
    return name;
}

std::string kind_of_file(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// A plain file opened for reading; -1 when it is missing or a link.
int open_for_reading(const std::filesystem::path& path) {
    // Without blocking: a pipe put in place of a data file would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return -1;
        fail("open", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int saved = errno;
        ::close(fd);
        throw FileError("read", path, saved);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError("read", path, "not a regular file (" + kind_of_file(info.st_mode) + ")");
    }
    return fd;
}

// An exclusive lock on `fd`. With a wait, the lock is tried without blocking and the wait is
// called between tries, so the program stays in charge of its screen and signals meanwhile.
void take_lock(int fd, const LockWait& wait, const std::filesystem::path& path) {
    const int how = wait ? LOCK_EX | LOCK_NB : LOCK_EX;
    while (::flock(fd, how) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK && wait) {
            wait();
            continue;
        }
        fail("lock", path);
    }
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    const int fd = open_for_reading(path);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    const std::size_t expected =
        ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) : 0;
    // Straight into the text, sized for the whole file and one byte more: a file read whole
    // takes one call and the one that finds its end.
    std::string content(expected + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            fail("read", path);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(used);
    return content;
}

namespace {

// Up to `most` bytes and one more from `fd`, waiting for a pipe's writer as long as it takes;
// straight into the text, sized for the `expected` bytes of a regular file and one more.
std::optional<std::string> read_up_to(int fd, std::size_t most, const std::string& name,
                                      std::size_t expected) {
    std::string content(std::max<std::size_t>(expected + 1, 65536), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd wait{fd, POLLIN, 0};
                ::poll(&wait, 1, -1);
                continue;
            }
            fail("read", name);
        }
        if (got == 0) {
            content.resize(used);
            return content;
        }
        used += static_cast<std::size_t>(got);
        if (used > most) return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> read_named_input(const std::string& name, std::size_t most) {
    int fd = STDIN_FILENO;
    bool own = false;
    if (name != "-") {
        // Without blocking: opening a FIFO nobody writes to would otherwise never return.
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) fail("read", name);
        own = true;
    }
    struct Closer {
        int fd;
        bool own;
        ~Closer() {
            if (own) ::close(fd);
        }
    } closer{fd, own};
    struct stat info {};
    if (::fstat(fd, &info) != 0) fail("read", name);
    struct stat input {};
    const bool standard_input =
        !own || (::fstat(STDIN_FILENO, &input) == 0 && input.st_dev == info.st_dev &&
                 input.st_ino == info.st_ino);
    if (!standard_input && !S_ISREG(info.st_mode)) {
        throw FileError("read", name, "not a regular file (" + kind_of_file(info.st_mode) + ")");
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > most) {
        return std::nullopt;
    }
    if (own) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return read_up_to(fd, most, name,
                      S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
}

namespace {

// The file at `path` replaced by what `write` puts into a temporary file beside it.
void replace_file_by(const std::filesystem::path& path, const std::function<void(int)>& write) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::filesystem::path temporary = folder / temporary_name();
    int fd =
        WriteSteps::step()
            ? -1
            : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Failures name the file being saved: its temporary means nothing to the player.
    if (fd < 0) fail("save", path);
    try {
        write(fd);
        if (WriteSteps::step() || ::fsync(fd) != 0) fail("save", path);
    } catch (const FileError&) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    } catch (const WriteStopped&) {
        // A program that died here leaves its temporary file behind.
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        fail("save", path);
    }
    if (WriteSteps::step() || ::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        fail("save", path);
    }
    // The rename itself becomes durable once the folder is flushed.
    int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        try {
            // A folder that cannot be flushed keeps the rename all the same.
            if (!WriteSteps::step()) ::fsync(folder_fd);
        } catch (const WriteStopped&) {
            ::close(folder_fd);
            throw;
        }
        ::close(folder_fd);
    }
}

}  // namespace

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
    replace_file_by(path, [&](int fd) { write_all(fd, bytes, path); });
}

void replace_file_with_copy(const std::filesystem::path& path, const std::filesystem::path& from) {
    const int source = open_for_reading(from);
    if (source < 0) {
        errno = ENOENT;
        fail("read", from);
    }
    try {
        replace_file_by(path, [&](int fd) {
            char buffer[65536];
            for (;;) {
                const ssize_t got = ::read(source, buffer, sizeof buffer);
                if (got < 0) {
                    if (errno == EINTR) continue;
                    fail("read", from);
                }
                if (got == 0) return;
                write_all(fd, std::string_view(buffer, static_cast<std::size_t>(got)), path);
            }
        });
    } catch (...) {
        ::close(source);
        throw;
    }
    ::close(source);
}

std::optional<LineReader> LineReader::open(const std::filesystem::path& path, LongLine long_line) {
    const int fd = open_for_reading(path);
    if (fd < 0) return std::nullopt;
    return LineReader(fd, path, long_line);
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

LineReader::LineReader(LineReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      long_line_(other.long_line_),
      filled_(other.filled_),
      line_(std::move(other.line_)),
      at_(other.at_),
      ended_(other.ended_) {
    // The lines the other held point into its buffer: they are taken again from this one's.
    if (!other.held().empty())
        at_ = static_cast<std::size_t>(other.held().data() - other.buffer_.data());
    buffer_ = std::move(other.buffer_);
}

// The next read's bytes, once every byte of the last one is taken; false at the end of the file.
bool LineReader::fill() {
    if (ended_) return false;
    // A line longer than a read is gathered apart, so nothing of the last read stays to keep.
    at_ = 0;
    filled_ = 0;
    if (buffer_.empty()) buffer_.resize(kLongestLine);
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("read", path_);
        }
        if (got == 0) {
            ended_ = true;
            return false;
        }
        filled_ = static_cast<std::size_t>(got);
        return true;
    }
}

// The lines after the one given that lie whole in the buffer are held for next_line. They lie
// within one read, so none of them is longer than a line may be.
void LineReader::hold_whole_lines() {
    const std::string_view rest = std::string_view(buffer_).substr(at_, filled_ - at_);
    const std::size_t last = rest.rfind('\n');
    if (last == std::string_view::npos) return;
    hold(rest.substr(0, last + 1));
    at_ += last + 1;
}

std::optional<std::string_view> LineReader::read_line() {
    std::string& line = line_;
    line.clear();
    for (bool whole_in_buffer = true;; whole_in_buffer = false) {
        std::size_t end = at_;
        while (end < filled_ && buffer_[end] != '\n')
            ++end;
        const bool found = end < filled_;
        if (whole_in_buffer && found && end - at_ <= kLongestLine) {
            const std::string_view whole = std::string_view(buffer_).substr(at_, end - at_);
            at_ = end + 1;
            hold_whole_lines();
            return whole;
        }
        const std::size_t room = kLongestLine - line.size();
        line.append(buffer_, at_, std::min(end - at_, room));
        if (end - at_ > room) {
            // No value the program writes is this long: the file is damaged, and whatever
            // follows is never read, however large the file is.
            if (long_line_ == LongLine::Damages) {
                throw FileError("read", path_, "it has a line longer than 64 KiB");
            }
            at_ = 0;
            filled_ = 0;
            ended_ = true;
            return line;
        }
        if (found) {
            at_ = end + 1;
            hold_whole_lines();
            return line;
        }
        at_ = filled_;
        if (!fill()) {
            if (line.empty()) return std::nullopt;
            return line;
        }
    }
}

std::string lock_held_reason(std::string_view file, double seconds) {
    // Told as set: half a second is no "1 seconds".
    char figures[32];
    std::snprintf(figures, sizeof figures, "%g", seconds);
    return "Cannot lock " + std::string(file) + ": another program in this folder held it for " +
           figures + (seconds == 1 ? " second" : " seconds");
}

FileLock::FileLock(const std::filesystem::path& path, const LockWait& wait) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder this program cannot write: a lock file someone made is still taken for
        // reading; with none, no program writes here and there is nothing to take turns at.
        // Whatever this program then writes fails under its own name.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) return;
    }
    if (fd_ < 0) fail("open", path);
    try {
        take_lock(fd_, wait, path);
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

int remove_stale_temporaries(const std::filesystem::path& folder, std::chrono::seconds age) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    const std::time_t oldest = std::time(nullptr) - static_cast<std::time_t>(age.count());
    int removed = 0;
    for (const auto& entry : entries) {
        if (!is_temporary_name(entry.path().filename().string())) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (info.st_mtime >= oldest) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

WriteSteps::WriteSteps(long limit, Ending ending)
    : limit_(limit), ending_(ending), outer_(active_steps) {
    active_steps = this;
}

WriteSteps::~WriteSteps() {
    active_steps = outer_;
}

bool WriteSteps::step() {
    WriteSteps* steps = active_steps;
    if (steps == nullptr) return false;
    if (steps->limit_ == kNoLimit) {
        ++steps->taken_;
        return false;
    }
    // A program that died takes no step after its last.
    if (steps->ending_ == Ending::Stops && steps->taken_ >= steps->limit_) throw WriteStopped{};
    const bool fails = steps->taken_ == steps->limit_;
    ++steps->taken_;
    if (fails) errno = EIO;
    return fails;
}

bool file_exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool remove_file(const std::filesystem::path& path) {
    if (!WriteSteps::step() && ::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    fail("delete", path);
}

RecordFile::RecordFile(const std::filesystem::path& path, std::size_t record_size, Access access)
    : record_size_(record_size), path_(path) {
    const int flags = access == Access::ReadWrite ? O_RDWR | O_CREAT : O_RDONLY;
    fd_ = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        const int error = errno;
        throw FileError(file_exists(path) ? "open" : "create", path, error);
    }
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      record_size_(other.record_size_),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        record_size_ = other.record_size_;
        path_ = std::move(other.path_);
    }
    return *this;
}

std::size_t RecordFile::records_on_disk() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("read", path_);
    return static_cast<std::size_t>(info.st_size) / record_size_;
}

std::string RecordFile::read(std::size_t first, std::size_t count) const {
    std::string bytes(count * record_size_, '\0');
    std::size_t done = 0;
    const auto offset = static_cast<off_t>((first - 1) * record_size_);
    while (done < bytes.size()) {
        ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                              offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("read", path_);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void RecordFile::write(std::size_t first, std::string_view records) {
    std::size_t done = 0;
    const auto offset = static_cast<off_t>((first - 1) * record_size_);
    while (done < records.size()) {
        const ssize_t put = WriteSteps::step()
                                ? -1
                                : ::pwrite(fd_, records.data() + done, records.size() - done,
                                           offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            fail("write", path_);
        }
        done += static_cast<std::size_t>(put);
    }
}

std::size_t RecordFile::size_in_bytes() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("read", path_);
    return static_cast<std::size_t>(info.st_size);
}

void RecordFile::truncate(std::size_t bytes) {
    if (WriteSteps::step() || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
        fail("write", path_);
    }
}

void RecordFile::flush() {
    if (WriteSteps::step() || ::fsync(fd_) != 0) fail("write", path_);
}

RecordFile::Lock::Lock(const RecordFile& file, const LockWait& wait) : fd_(file.fd_) {
    take_lock(fd_, wait, file.path_);
}

RecordFile::Lock::~Lock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

RecordFile::Lock::Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

std::size_t RecordFile::link_count() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail("read", path_);
    return static_cast<std::size_t>(info.st_nlink);
}

bool RecordFile::still_at_its_path() const {
    struct stat open_file {};
    struct stat named {};
    if (::fstat(fd_, &open_file) != 0) fail("read", path_);
    if (::lstat(path_.c_str(), &named) != 0) return false;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::optional<std::vector<std::string>> read_values(const std::filesystem::path& path,
                                                    std::size_t most, LongLine long_line) {
    std::optional<LineReader> lines = LineReader::open(path, long_line);
    if (!lines) return std::nullopt;
    return read_values(*lines, most);
}

void append_file(const std::filesystem::path& path, std::size_t keep, std::string_view bytes) {
    const bool created = !file_exists(path);
    const int fd = WriteSteps::step()
                       ? -1
                       : ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail("write", path);
    try {
        struct stat status {};
        if (::fstat(fd, &status) != 0) fail("write", path);
        if (static_cast<std::size_t>(status.st_size) > keep) {
            if (WriteSteps::step() || ::ftruncate(fd, static_cast<off_t>(keep)) != 0) {
                fail("write", path);
            }
        }
        if (::lseek(fd, 0, SEEK_END) < 0) fail("write", path);
        write_all(fd, bytes, path);
        if (WriteSteps::step() || ::fsync(fd) != 0) fail("write", path);
        if (created) {
            // The new file's name becomes durable once the folder is flushed.
            std::filesystem::path folder = path.parent_path();
            if (folder.empty()) folder = ".";
            const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder_fd >= 0) {
                ::fsync(folder_fd);
                ::close(folder_fd);
            }
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) fail("write", path);
}

}  // namespace varko
