// The data folder and the two kinds of file the program keeps there: whole files that are
// replaced atomically, and a file of fixed-length records read and written by record number.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varko {

// Thrown by file operations that fail for any reason other than a missing file.
struct FileError {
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

// Replaces the file with `bytes`: a temporary file in the same folder is written, flushed and
// renamed over the old one, so a crash leaves the old content or the new, never a mix.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

// True when a plain file (not a link) or anything else already stands at `path`.
bool file_exists(const std::filesystem::path& path);

// Removes the file; false when it did not exist. Other failures throw FileError.
bool remove_file(const std::filesystem::path& path);

// A file of fixed-length records, created empty when missing. Records count from 1.
class RecordFile {
  public:
    RecordFile(const std::filesystem::path& path, std::size_t record_size);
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

    // Holds an exclusive lock on the file while alive, so two programs never interleave writes.
    class Lock {
      public:
        explicit Lock(const RecordFile& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        int fd_;
    };

  private:
    int fd_ = -1;
    std::size_t record_size_;
};

}  // namespace varko
