// The file layer: atomic replacement (no temporary left, old content kept when writing fails),
// reading whole files (missing files and links read as missing) and the record file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/group_formats.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko {
namespace {

namespace fs = std::filesystem;

// Exercises the file layer on real files in a temporary folder that each test has to itself. The
// tests of replacement compare the file's bytes and then the folder's whole list of names, so a
// temporary file left behind is caught as surely as wrong content. Faults are made with real
// process limits and permissions, which must be lifted before the checks that follow. The readers
// are tried on files larger than 64 KiB, so that lines and tickets fall across the ends of their
// reads.
class FilesTest : public ::testing::Test {
  protected:
    // A test may take the folder's write permission away; the removal needs it back.
    ~FilesTest() override { fs::permissions(folder, fs::perms::owner_all); }

    // Lists everything in the folder, hidden names and links included, so comparing with an exact
    // set also proves that nothing else is there.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }

    // Declared before folder, which is initialised from its path. Members are destroyed after the
    // destructor's body has run, so the permissions are back before the temporary folder goes.
    testing::TempFolder temp_;
    fs::path folder = temp_.path;
};

TEST_F(FilesTest, ReplaceFileLeavesOnlyTheNewContent) {
    const fs::path path = folder / "hotlist";
    replace_file(path, "first\r\n");
    EXPECT_EQ(testing::file_bytes(path), "first\r\n");
    // The longer text and then the empty one show that the length of the old content has no effect
    // on the new.
    replace_file(path, "second, longer content\r\n");
    replace_file(path, "");
    EXPECT_EQ(testing::file_bytes(path), "");
    EXPECT_EQ(names(), std::set<std::string>{"hotlist"});

    // The temporary file's name does not grow with the file's own name.
    const std::string longest(255, 'G');
    // File systems commonly allow names of 255 bytes at most, so a temporary name made by adding
    // to this one could not be created.
    replace_file(folder / longest, "1\r\n");
    EXPECT_EQ(testing::file_bytes(folder / longest), "1\r\n");
    EXPECT_EQ(names(), (std::set<std::string>{"hotlist", longest}));
}

// Lifts a fault when the case ends, whatever happened.
struct Fault {
    std::function<void()> lift;
    // Each inject returns its Fault directly, so it is built in place and lift runs once; a copy
    // would lift the fault a second time. lift must be set, because calling an empty function
    // throws, and a throw out of a destructor ends the program.
    ~Fault() { lift(); }
};

TEST_F(FilesTest, FailedReplaceKeepsTheOldFile) {
    struct Case {
        const char* name;
        // Sets the fault up and returns the object that undoes it, so the fault lasts as long as
        // the caller keeps that object.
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
             // Only the soft limit is lowered. The hard limit stays, so the old value can be put
             // back without special rights.
             rlimit small = old_limit;
             // The old content, "SMITHS" in quotes with its line end, is 10 bytes and would fit;
             // the 4096 bytes written below do not.
             small.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &small);
             // Captured by copy, because the locals are gone when the lambda runs. The limit is
             // raised before the signal's old action returns, so no write meets the limit with
             // that action in force.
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
             // Descriptors already open go on working, but a new one would need a number below
             // zero, so every open fails.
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
            // This scope ends before the checks below, which need a descriptor themselves to read
            // the file and list the folder.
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
    // Read and search rights remain, so the old file can be reached, but no temporary file can be
    // created beside it.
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
    // Opening a pipe to read normally waits for a writer, and there is none here. A reader that
    // opened it that way would hang instead of throwing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        // No value means missing, which is not the same as an empty file, whose content is an
        // empty text. It is not looked at where throws is set.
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
        // Records are four bytes and numbered from 1, so record n begins at byte (n - 1) * 4. The
        // scope closes the file before the torn bytes are added through another stream.
        RecordFile file(path, 4);
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(file.records_on_disk(), 0u);
        file.write(1, "AAAA");
        // Two records in one write, numbers 3 and 4. Record 2 has not been written, so the file
        // has a gap there that reads as zero bytes.
        file.write(3, "CCCCDDDD");
        file.flush();
        EXPECT_EQ(file.records_on_disk(), 4u);
    }
    // A torn record at the end is not a record.
    std::ofstream(path, std::ios::binary | std::ios::app) << "EE";
    RecordFile file(path, 4);
    // The file now has 18 bytes: four whole records and two bytes over, which are not counted.
    EXPECT_EQ(file.records_on_disk(), 4u);
    EXPECT_EQ(file.read(1), "AAAA");
    EXPECT_EQ(file.read(2), std::string(4, '\0'));
    EXPECT_EQ(file.read(3, 2), "CCCCDDDD");
    // A read is cut at the end of the file, not at the last whole record. Twelve bytes are asked
    // for from byte 12 and six come back, the torn two among them, so callers must check the
    // length.
    EXPECT_EQ(file.read(4, 3), "DDDDEE");
    EXPECT_EQ(file.read(9), "");
    // Fills the gap in place: the records around it and the torn bytes at the end stay as they
    // were.
    file.write(2, "BBBB");
    EXPECT_EQ(testing::file_bytes(path), "AAAABBBBCCCCDDDDEE");
}

TEST_F(FilesTest, LineReaderGivesTheLinesOfSplitValuesOneAtATime) {
    const std::string longest(LineReader::kLongestLine, 'x');
    // Line ends at every place of the words they are looked for in, a read's end among them.
    std::string every_length;
    std::vector<std::string> every_length_lines;
    // One round has lengths 0 to 20, which is 210 letters and 21 line ends, 231 bytes. The loop
    // stops after 304 rounds, at 70224 bytes.
    for (int round = 0; every_length.size() < 70000; ++round) {
        for (std::size_t length = 0; length <= 20; ++length) {
            every_length_lines.push_back(std::string(length, static_cast<char>('a' + round % 26)));
            every_length += every_length_lines.back() + "\n";
        }
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        // A line too long: the lines before it, then the file is damaged; or, for a reader
        // that judges it itself, the line cut and nothing after it read.
        bool too_long = false;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"one line end", "\n", {""}},
        {"last line without its end", "7\r\n12", {"7\r", "12"}},
        {"a CR alone after the last line end", "7\n\r", {"7", "\r"}},
        {"empty lines", "\n\n3\n", {"", "", "3"}},
        {"the longest line", longest + "\n5\n", {longest, "5"}},
        {"a line too long", longest + "yyyy\n5\n", {longest}, true},
        {"a line too long across reads", "1\n" + longest + longest + "\n5\n", {"1", longest}, true},
        {"a last line too long", "1\n" + longest + "y", {"1", longest}, true},
        {"lines across reads", std::string(70000, '\n'), std::vector<std::string>(70000)},
        {"lines of every length", every_length, every_length_lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "file", std::ios::binary) << c.bytes;
        // The same file is read under both rules. They differ only for a line too long, so the
        // other cases must give equal lines.
        for (const LongLine long_line : {LongLine::Damages, LongLine::IsCut}) {
            std::optional<LineReader> reader = LineReader::open(folder / "file", long_line);
            ASSERT_TRUE(reader);
            std::vector<std::string> lines;
            // Lines go into the list outside the lambda, so those read before an exception can
            // still be checked. Each view is copied into a string at once and need not outlive the
            // next read.
            const auto read_all = [&] {
                while (std::optional<std::string_view> line = reader->next_line())
                    lines.emplace_back(*line);
            };
            if (c.too_long && long_line == LongLine::Damages) {
                try {
                    read_all();
                    // Reached only when the reader came to the end without throwing.
                    ADD_FAILURE() << "a line too long was read";
                } catch (const FileError& error) {
                    // The message gives the file's own name without its folder.
                    EXPECT_EQ(error.what, "Cannot read file: it has a line longer than 64 KiB");
                }
                // The last expected line is the cut one, which only the other rule gives, so it is
                // left out here.
                EXPECT_EQ(lines, std::vector<std::string>(c.lines.begin(), c.lines.end() - 1));
                continue;
            }
            read_all();
            EXPECT_EQ(lines, c.lines);
            // Asking again after the end still gives no line. After a cut line this also shows
            // that the "5" below it stays unread.
            EXPECT_FALSE(reader->next_line());
        }
    }
    fs::create_symlink(folder / "file", folder / "link");
    EXPECT_FALSE(LineReader::open(folder / "link"));
    EXPECT_FALSE(LineReader::open(folder / "missing"));
}

// The lines a reader has read ahead go with it when it is moved, as an optional's reader is.
TEST_F(FilesTest, AMovedLineReaderGoesOnFromTheNextLine) {
    std::ofstream(folder / "file", std::ios::binary) << "1\r\n2\r\n3";
    std::optional<LineReader> first = LineReader::open(folder / "file");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->next_line(), "1\r");
    // The first line has been taken already, so the new reader must bring over both its place in
    // the file and what was read beyond that line.
    LineReader moved(std::move(*first));
    EXPECT_EQ(moved.next_line(), "2\r");
    EXPECT_EQ(moved.next_line(), "3");
    EXPECT_FALSE(moved.next_line());
}

// Lines from a text, one at a time and never many at once.
class OneLineAtATime final : public LineSource {
  public:
    // Keeps only a view, so the text must outlive this object.
    explicit OneLineAtATime(std::string_view bytes) : bytes_(bytes) {}

  private:
    std::optional<std::string_view> read_line() override {
        if (bytes_.empty()) return std::nullopt;
        // With no line end left, find gives npos and substr takes all the rest: "7\r\n12" gives
        // "7\r" and then "12". A text that ends with a line end gives no empty line after it,
        // because bytes_ is empty by then.
        const std::size_t end = bytes_.find('\n');
        const std::string_view line = bytes_.substr(0, end);
        bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
        return line;
    }

    std::string_view bytes_;
};

// The file reader gives many tickets written as the program writes them at once: a group file
// reads the same through it as one line at a time, hand-edited texts and reads cut anywhere
// included.
TEST_F(FilesTest, GroupTicketsReadTheSameManyAtOnceAsOneLineAtATime) {
    // Each text is one ticket of six lines in a form the program does not write or at the edge of
    // one it does: a leading zero, ten figures, zeros, a minus, missing quotes with a bare line
    // feed, and nine figures.
    const std::vector<std::string> odd_tickets = {
        "\" 05\"\r\n\" 2\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n",
        "\" 1234567890\"\r\n\" 2\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n",
        "\" 0\"\r\n\" 0\"\r\n\" 0\"\r\n\" 0\"\r\n\" 0\"\r\n\" 0\"\r\n",
        "\"-3\"\r\n\" 2\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n",
        " 7\r\n\" 2\"\n\" 3\" x\r\n\"\"\r\n\" 5\"\r\n\" 6\"\r\n",
        "\" 1\"\r\n\" 2\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 123456789\"\r\n",
    };
    const int count = 9000;  // more than one read of the file reader
    std::string bytes = std::to_string(count) + "\r\n";
    for (int i = 1; i <= count; ++i) {
        // Puts 92 odd tickets among the 9000, taking the six forms in turn, so that plain tickets
        // come before and after each of them.
        if (i % 97 == 0) {
            bytes += odd_tickets[static_cast<std::size_t>(i / 97) % odd_tickets.size()];
            continue;
        }
        // The steps of 7 keep the six numbers different within 1..49. Ticket 1 is 9, 16, 23, 30,
        // 37 and 44.
        for (int j = 1; j <= 6; ++j)
            bytes += "\" " + std::to_string((i + j * 7) % 49 + 1) + "\"\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Taking 9 bytes off the end removes the last line, 7 bytes long, and the line end before it,
    // so the last ticket has five numbers. The other cuts fall just past 64 KiB and 128 KiB, with
    // the first line still promising 9000 tickets.
    const Case cases[] = {
        {"whole", bytes},
        {"ending inside a ticket", bytes.substr(0, bytes.size() - 9)},
        {"ending inside a ticket's line", bytes.substr(0, 70001)},
        {"fewer tickets than the count", bytes.substr(0, 65536 * 2 + 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "group", std::ios::binary) << c.bytes;
        std::optional<LineReader> reader = LineReader::open(folder / "group");
        ASSERT_TRUE(reader);
        ReadResult<GroupTickets> many = read_group_tickets(*reader, 100);
        OneLineAtATime lines(c.bytes);
        ReadResult<GroupTickets> one = read_group_tickets(lines, 100);
        // A file cut short is still a result and not an error, in both ways of reading.
        ASSERT_TRUE(std::holds_alternative<GroupTickets>(many));
        ASSERT_TRUE(std::holds_alternative<GroupTickets>(one));
        const GroupTickets& a = std::get<GroupTickets>(many);
        const GroupTickets& b = std::get<GroupTickets>(one);
        EXPECT_EQ(a.whole, b.whole);
        // Must stop on a difference, since the loop uses one index for both lists.
        ASSERT_EQ(a.tickets.size(), b.tickets.size());
        for (std::size_t i = 0; i < a.tickets.size(); ++i) {
            ASSERT_EQ(a.tickets[i], b.tickets[i]) << "ticket " << i + 1;
        }
    }
}

TEST_F(FilesTest, StaleTemporariesOfOurOwnNamingAreRemoved) {
    // Taken once, so that all the ages are counted from the same moment.
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* name;
        std::chrono::minutes age;
        bool removed;
    };
    // Ages of 9 and 11 minutes lie on either side of the ten-minute limit, with a minute to spare
    // for a slow run. The old files that stay each miss one part of the name: figures for both
    // numbers, the second number, the leading dot, or the end right after ".tmp".
    const Case cases[] = {
        {".varko-4242-17.tmp", std::chrono::minutes(11), true},
        {".varko-4242-18.tmp", std::chrono::minutes(9), false},  // a live save elsewhere
        {".varko-x-18.tmp", std::chrono::minutes(60), false},
        {".varko-4242.tmp", std::chrono::minutes(60), false},
        {"varko-4242-17.tmp", std::chrono::minutes(60), false},
        {".varko-4242-17.tmp.bak", std::chrono::minutes(60), false},
        {"SMITHS", std::chrono::minutes(60), false},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / c.name) << "1\r\n";
        // Age is judged by the time of the last write, so it is set back after the file has been
        // written and closed.
        fs::last_write_time(folder / c.name, now - c.age);
    }
    // A link of that naming is never followed or removed.
    fs::create_symlink(folder / "SMITHS", folder / ".varko-1-2.tmp");
    fs::create_directory(folder / ".varko-3-4.tmp");

    // The set-up of a program in the folder does it.
    const testing::ProgramInFolder program(folder);
    for (const Case& c : cases)
        EXPECT_EQ(!fs::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(folder / ".varko-1-2.tmp"));
    EXPECT_TRUE(fs::is_directory(folder / ".varko-3-4.tmp"));
    // Returns how many files it removed. A second pass finds none, which also shows that the
    // younger temporary, the link and the folder do not count.
    EXPECT_EQ(remove_stale_temporaries(folder, std::chrono::minutes(10)), 0);
}

TEST_F(FilesTest, FileLockIsHeldByOneProgramAtATime) {
    const fs::path lock = folder / ".lock";
    // Held in an optional so that reset() can release it in the middle of the test.
    std::optional<FileLock> held(std::in_place, lock);
    std::atomic<bool> taken = false;
    // The constructor waits until the lock is free, so the flag is set only once this thread holds
    // it.
    std::thread other([&] {
        const FileLock mine(lock);
        taken = true;
    });
    // Gives the other thread time to reach the lock. If it starts late the flag is still false, so
    // a slow machine cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken) << "taken while the first holder kept it";
    // Must come before join(), which would otherwise wait for a thread that is itself waiting for
    // this lock.
    held.reset();
    other.join();
    EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace varko
