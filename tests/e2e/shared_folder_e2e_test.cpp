// A syndicate's shared folder, end to end: sparse 16 GB files of each kind answered at once, a
// lock held by a helper process (the notice, the ending signals during the wait, the give-up
// and the release), and the hot-list rebuild's backup of a short list.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_harness.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

const std::string& kLotto = editions()[0].program;

constexpr std::uintmax_t kSixteenGigabytes = std::uintmax_t{16} << 30;

double seconds_since(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// A record of the win list without winners: SMITHS's draw 3 11 19 25 38 44, bonus 7, counting
// `count` records in all.
std::string win_list_record(int count) {
    std::string record;
    record += static_cast<char>(count & 0xFF);
    record += static_cast<char>(count >> 8);
    record += std::string(2, '\0');
    record += "10-15-1992SMITHS 3 11 19 25 38 44 B# 7  ";
    record += std::string(37, ' ');
    record += std::string(2, '\0');
    return record;
}

// A process that holds an exclusive lock on a file of the folder until it is stopped, as
// another program in the middle of a save would.
class LockHolder {
  public:
    explicit LockHolder(const fs::path& file) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            const char held = 'x';
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        held_ = child_ > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    void release() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    bool held_ = false;
};

TEST(SharedFolderEndToEnd, SparseFilesOf16GigabytesAreAnsweredAtOnce) {
    struct Case {
        const char* name;
        const char* sparse;  // the file made 16 GB of nothing
        std::vector<std::pair<const char*, std::string>> others;
        const char* keys;
        const char* answer;  // shown once the file has been read
    };
    const Case cases[] = {
        {"group directory", "lotlist", {}, "4", "Cannot read lotlist: no usable group count"},
        {"group file",
         "BIG",
         {{"lotlist", "1\r\n\"BIG\"\r\n"}},
         "4",
         "Cannot read BIG: no usable ticket count"},
        {"hot list", "hotlist", {}, "51", "Press <SPACE BAR> For Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const auto& [name, bytes] : c.others)
            write_file(folder.path / name, bytes);
        write_file(folder.path / c.sparse, "");
        fs::resize_file(folder.path / c.sparse, kSixteenGigabytes);
        PtyProgram program(kLotto, folder.path);
        pass_start_up(program);
        const auto start = SteadyClock::now();
        program.send(c.keys);
        ASSERT_TRUE(program.wait_for_text(c.answer, 120)) << program.screen_text();
        const double took = seconds_since(start);
        std::cout << "a sparse 16 GB " << c.name << " answered in " << took * 1000 << " ms\n";
        // Goal 0.1 s; a file read to its end takes most of a minute.
        EXPECT_LT(took, 5.0);
    }
}

// Waits until the file holds `bytes`, reading what the program shows meanwhile.
::testing::AssertionResult file_comes_to_hold(PtyProgram& program, const fs::path& path,
                                              const std::string& bytes) {
    const auto start = SteadyClock::now();
    while (file_of(path) != bytes) {
        if (seconds_since(start) > 10) {
            return ::testing::AssertionFailure()
                   << path.filename() << " holds \"" << file_of(path) << "\"\n"
                   << program.screen_text();
        }
        program.settle(0.05);
    }
    return ::testing::AssertionSuccess();
}

// QUICK PICK item 7 needs the folder's lock at once, for the backup of the hot list.
void start_rebuild(PtyProgram& program) {
    pass_start_up(program);
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    program.send("7");
}

constexpr const char* kWaitNotice =
    "Another program in this folder is busy; this one waits for it...";

TEST(SharedFolderEndToEnd, AHeldLockIsWaitedForWithANoticeAfterASecond) {
    TempFolder folder;
    write_file(folder.path / "winlst", win_list_record(1));
    std::string hot_list;
    for (int n = 1; n <= 49; ++n)
        hot_list += n == 9 ? "9\r\n" : "0\r\n";
    write_file(folder.path / "hotlist", hot_list);
    LockHolder holder(folder.path / ".varko.lock");
    ASSERT_TRUE(holder.held());
    PtyProgram program(kLotto, folder.path);
    start_rebuild(program);
    const auto start = SteadyClock::now();
    ASSERT_TRUE(program.wait_for_text_at(25, 2, kWaitNotice, 10)) << program.screen_text();
    const double delay = seconds_since(start);
    std::cout << "the wait notice showed after " << delay * 1000 << " ms\n";
    EXPECT_GT(delay, 0.8);
    EXPECT_LT(delay, 3.0);
    EXPECT_TRUE(program.is_reverse(25, 2));
    EXPECT_EQ(file_of(folder.path / "hotlist.bak"), "<missing>");

    // Once the other program is done, the rebuild goes on and the notice goes.
    holder.release();
    EXPECT_TRUE(file_comes_to_hold(program, folder.path / "hotlist.bak", hot_list));
    program.settle();
    EXPECT_EQ(program.row_text(25).find(kWaitNotice), std::string::npos);
    EXPECT_TRUE(program.wait_for_text_at(2, 35, "QUICK PICK")) << program.screen_text();
}

TEST(SharedFolderEndToEnd, AnEndingSignalEndsTheWaitAtOnceWithNothingWritten) {
    struct Case {
        const char* name;
        std::function<void(PtyProgram&)> send;
        int signal_number;
    };
    const Case cases[] = {
        {"Ctrl-C", [](PtyProgram& program) { program.send("\x03"); }, SIGINT},
        {"SIGTERM", [](PtyProgram& program) { ::kill(program.pid(), SIGTERM); }, SIGTERM},
        {"SIGHUP", [](PtyProgram& program) { ::kill(program.pid(), SIGHUP); }, SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        write_file(folder.path / "winlst", win_list_record(1));
        write_file(folder.path / "hotlist", "5\r\n");
        LockHolder holder(folder.path / ".varko.lock");
        ASSERT_TRUE(holder.held());
        PtyProgram program(kLotto, folder.path);
        start_rebuild(program);
        ASSERT_TRUE(program.wait_for_text_at(25, 2, kWaitNotice, 10)) << program.screen_text();
        const auto start = SteadyClock::now();
        c.send(program);
        EXPECT_EQ(program.wait_exit(5.0), 128 + c.signal_number);
        EXPECT_LT(seconds_since(start), 2.0) << "the wait went on";
        EXPECT_TRUE(program.handed_back());
        EXPECT_EQ(file_of(folder.path / "hotlist.bak"), "<missing>");
        EXPECT_EQ(file_of(folder.path / "hotlist"), "5\r\n");
    }
}

TEST(SharedFolderEndToEnd, AWaitThatOutlastsTheLimitGivesUpWithTheReason) {
    TempFolder folder;
    write_file(folder.path / "winlst", win_list_record(1));
    write_file(folder.path / "hotlist", "5\r\n");
    LockHolder holder(folder.path / ".varko.lock");
    ASSERT_TRUE(holder.held());
    PtyProgram program(kLotto, folder.path, Launch{{}, {"VARKO_LOCK_WAIT_SECONDS=2"}, {}});
    start_rebuild(program);
    const auto start = SteadyClock::now();
    ASSERT_TRUE(program.wait_for_text_at(
        12, 2, "Cannot lock .varko.lock: another program in this folder held it for 2 seconds", 10))
        << program.screen_text();
    const double waited = seconds_since(start);
    EXPECT_GT(waited, 1.8);
    EXPECT_LT(waited, 6.0);
    EXPECT_TRUE(program.wait_for_text_at(23, 2, "Press <ENTER KEY> to Continue..."));
    EXPECT_EQ(program.row_text(25).find(kWaitNotice), std::string::npos);
    EXPECT_EQ(file_of(folder.path / "hotlist.bak"), "<missing>");
    EXPECT_EQ(file_of(folder.path / "hotlist"), "5\r\n");
    // The program goes on: Enter leads back to the main menu.
    program.send("\r");
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST(SharedFolderEndToEnd, TheRebuildBacksUpAShortHotListCompletedWithZeros) {
    TempFolder folder;
    write_file(folder.path / "winlst", win_list_record(2) + win_list_record(2));
    std::string twenty_nines;
    for (int n = 1; n <= 20; ++n)
        twenty_nines += "9\r\n";
    write_file(folder.path / "hotlist", twenty_nines);
    PtyProgram program(kLotto, folder.path);
    start_rebuild(program);
    std::string rebuilt;
    for (int n = 1; n <= 49; ++n) {
        const bool drawn = n == 3 || n == 11 || n == 19 || n == 25 || n == 38 || n == 44;
        rebuilt += drawn ? "2\r\n" : "0\r\n";
    }
    ASSERT_TRUE(file_comes_to_hold(program, folder.path / "hotlist", rebuilt));
    std::string backup = twenty_nines;
    for (int n = 21; n <= 49; ++n)
        backup += "0\r\n";
    EXPECT_EQ(file_of(folder.path / "hotlist.bak"), backup);
}

}  // namespace
}  // namespace varko::testing
