// The file layer: atomic replacement (no temporary left, old content kept when writing fails),
// reading whole files (missing files and links read as missing) and the record file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_console.h"

namespace varko {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        std::string pattern = (fs::temp_directory_path() / "varko-files-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
    }
    ~FilesTest() override {
        fs::permissions(folder, fs::perms::owner_all);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }

    fs::path folder;
};

TEST_F(FilesTest, ReplaceFileLeavesOnlyTheNewContent) {
    const fs::path path = folder / "hotlist";
    replace_file(path, "first\r\n");
    EXPECT_EQ(testing::file_bytes(path), "first\r\n");
    replace_file(path, "second, longer content\r\n");
    replace_file(path, "");
    EXPECT_EQ(testing::file_bytes(path), "");
    EXPECT_EQ(names(), std::set<std::string>{"hotlist"});

    // The temporary file's name does not grow with the file's own name.
    const std::string longest(255, 'G');
    replace_file(folder / longest, "1\r\n");
    EXPECT_EQ(testing::file_bytes(folder / longest), "1\r\n");
    EXPECT_EQ(names(), (std::set<std::string>{"hotlist", longest}));
}

// Lifts a fault when the case ends, whatever happened.
struct Fault {
    std::function<void()> lift;
    ~Fault() { lift(); }
};

TEST_F(FilesTest, FailedReplaceKeepsTheOldFile) {
    struct Case {
        const char* name;
        std::function<Fault(const fs::path& folder)> inject;
    };
    const Case cases[] = {
        {"file size limit",
         [](const fs::path&) {
             // Writing beyond the limit fails with EFBIG instead of ending the program.
             struct sigaction ignore {};
             ignore.sa_handler = SIG_IGN;
             struct sigaction previous {};
             ::sigaction(SIGXFSZ, &ignore, &previous);
             rlimit old_limit{};
             ::getrlimit(RLIMIT_FSIZE, &old_limit);
             rlimit small = old_limit;
             small.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &small);
             return Fault{[=] {
                 ::setrlimit(RLIMIT_FSIZE, &old_limit);
                 ::sigaction(SIGXFSZ, &previous, nullptr);
             }};
         }},
        // Fails whoever runs the test, the superuser too: no temporary file can be opened.
        {"no file descriptor left",
         [](const fs::path&) {
             rlimit old_limit{};
             ::getrlimit(RLIMIT_NOFILE, &old_limit);
             rlimit none = old_limit;
             none.rlim_cur = 0;
             ::setrlimit(RLIMIT_NOFILE, &none);
             return Fault{[=] { ::setrlimit(RLIMIT_NOFILE, &old_limit); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "lotlist";
        replace_file(path, "\"SMITHS\"\r\n");
        {
            const Fault fault = c.inject(folder);
            EXPECT_THROW(replace_file(path, std::string(4096, 'x')), FileError);
        }
        EXPECT_EQ(testing::file_bytes(path), "\"SMITHS\"\r\n");
        EXPECT_EQ(names(), std::set<std::string>{"lotlist"});
    }
}

TEST_F(FilesTest, ReplaceInAFolderThatCannotBeWrittenKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder anyway";
    const fs::path path = folder / "lotlist";
    replace_file(path, "\"SMITHS\"\r\n");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(replace_file(path, "2\r\n"), FileError);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(testing::file_bytes(path), "\"SMITHS\"\r\n");
    EXPECT_EQ(names(), std::set<std::string>{"lotlist"});
}

TEST_F(FilesTest, ReadWholeFileReadsOnlyPlainFiles) {
    {
        std::ofstream(folder / "plain", std::ios::binary) << "7\r\n12\r\n";
        std::ofstream(folder / "empty", std::ios::binary);
    }
    fs::create_symlink(folder / "plain", folder / "link");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::optional<std::string> content;
        bool throws;
    };
    const Case cases[] = {
        {"plain", "7\r\n12\r\n", false},   {"empty", "", false},
        {"missing", std::nullopt, false},  {"link", std::nullopt, false},
        {"dangling", std::nullopt, false}, {"folder", std::nullopt, true},
        {"pipe", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throws) {
            EXPECT_THROW(read_whole_file(folder / c.name), FileError);
        } else {
            EXPECT_EQ(read_whole_file(folder / c.name), c.content);
        }
    }
}

TEST_F(FilesTest, RecordFileKeepsRecordsByNumber) {
    const fs::path path = folder / "winlst";
    {
        RecordFile file(path, 4);
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(file.records_on_disk(), 0u);
        file.write(1, "AAAA");
        file.write(3, "CCCCDDDD");
        file.flush();
        EXPECT_EQ(file.records_on_disk(), 4u);
    }
    // A torn record at the end is not a record.
    std::ofstream(path, std::ios::binary | std::ios::app) << "EE";
    RecordFile file(path, 4);
    EXPECT_EQ(file.records_on_disk(), 4u);
    EXPECT_EQ(file.read(1), "AAAA");
    EXPECT_EQ(file.read(2), std::string(4, '\0'));
    EXPECT_EQ(file.read(3, 2), "CCCCDDDD");
    EXPECT_EQ(file.read(4, 3), "DDDDEE");
    EXPECT_EQ(file.read(9), "");
    file.write(2, "BBBB");
    EXPECT_EQ(testing::file_bytes(path), "AAAABBBBCCCCDDDDEE");
}

}  // namespace
}  // namespace varko
