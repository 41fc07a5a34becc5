#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace varko {
namespace {

[[noreturn]] void fail(std::string_view operation, const std::filesystem::path& path) {
    std::string what(operation);
    what += ' ';
    what += path.string();
    what += ": ";
    what += std::strerror(errno);
    throw FileError{std::move(what)};
}

void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Short and of fixed length, so that a file whose own name is near the length limit can still
// be replaced.
std::string temporary_name() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string name = ".varko-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(generator() % 1000000007ULL);
    name += ".tmp";
    return name;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    // Without blocking: a pipe put in place of a data file would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return std::nullopt;
        fail("open", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        fail("read", path);
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            fail("read", path);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::filesystem::path temporary = folder / temporary_name();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail("create", temporary);
    try {
        write_all(fd, bytes, temporary);
        if (::fsync(fd) != 0) fail("flush", temporary);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        fail("close", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        fail("rename", path);
    }
    // The rename itself becomes durable once the folder is flushed.
    int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}

bool file_exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool remove_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    fail("delete", path);
}

RecordFile::RecordFile(const std::filesystem::path& path, std::size_t record_size)
    : record_size_(record_size) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) fail("open", path);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), record_size_(other.record_size_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        record_size_ = other.record_size_;
    }
    return *this;
}

std::size_t RecordFile::records_on_disk() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw FileError{std::string("stat: ") + std::strerror(errno)};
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
            throw FileError{std::string("read: ") + std::strerror(errno)};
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
        ssize_t put = ::pwrite(fd_, records.data() + done, records.size() - done,
                               offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            throw FileError{std::string("write: ") + std::strerror(errno)};
        }
        done += static_cast<std::size_t>(put);
    }
}

void RecordFile::flush() {
    if (::fsync(fd_) != 0) throw FileError{std::string("flush: ") + std::strerror(errno)};
}

RecordFile::Lock::Lock(const RecordFile& file) : fd_(file.fd_) {
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) throw FileError{std::string("lock: ") + std::strerror(errno)};
    }
}

RecordFile::Lock::~Lock() {
    ::flock(fd_, LOCK_UN);
}

}  // namespace varko
