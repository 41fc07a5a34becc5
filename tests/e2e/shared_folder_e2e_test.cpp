// A syndicate's shared folder, end to end: sparse 16 GB files of each kind answered at once, a
// lock held by a helper process (the notice, the ending signals during the wait, the give-up
// and the release), the hot-list rebuild's backup of a short list, and two programs under two
// terminals: one group edited in both, and a group of the other edition.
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

// Tests that need just one edition run this program. The literals beside it, such as lotlist,
// winlst, hotlist and the 49 lines of a full hot list, belong to this edition, so pointing it at
// another entry would break them.
const std::string& kLotto = editions()[0].program;

// The 16 is widened before the shift because the result, 17179869184, does not fit in a 32-bit
// int.
constexpr std::uintmax_t kSixteenGigabytes = std::uintmax_t{16} << 30;

// The steady clock is used so that a change of the system's time during a test cannot bend the
// measured spans.
double seconds_since(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// A record of the win list without winners: SMITHS's draw 3 11 19 25 38 44, bonus 7, counting
// `count` records in all.
std::string win_list_record(int count) {
    // A record comes to 83 bytes: two for the count, two zero bytes, 40 of text, 37 spaces and two
    // zero bytes. Each record carries the total, so a list of two is win_list_record(2) written
    // twice, not a 1 followed by a 2.
    std::string record;
    // The count is stored low byte first: 2 becomes the bytes 02 00, and 300 would become 2C 01.
    // Two bytes hold counts up to 65535.
    record += static_cast<char>(count & 0xFF);
    record += static_cast<char>(count >> 8);
    // Zero bytes are added through the length constructor, since appending a plain "\0\0" literal
    // would stop at its first zero and add nothing.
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
    // The pipe is a handshake: the child writes one byte only after it has the lock, and the
    // constructor blocks until that byte or the end of the pipe arrives. When it returns with
    // held() true, the lock is already taken, so a test needs no sleep before starting its
    // program.
    explicit LockHolder(const fs::path& file) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            // The child opens the file itself, so the lock belongs to a descriptor this test
            // process never has. Programs the test starts later cannot inherit it, and the lock
            // ends with the child. O_CREAT covers a fresh folder with no lock file yet.
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            // _exit leaves without running the exit handlers or flushing the output buffers copied
            // from the test process by the fork. The dying child closes its end of the pipe, which
            // the parent sees as a failed handshake.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            const char held = 'x';
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            // pause returns after a handled signal, so the loop keeps the process and its lock
            // alive until it is killed.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // The parent has closed its own write end by now. Otherwise a child that died before
        // writing would leave the read below waiting for good instead of returning 0.
        char held = 0;
        // A failed fork gives -1, and the first test then skips the read. held_ is true only when
        // the child's byte really came.
        held_ = child_ > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    // A copy would hold the same process id, and both destructors would try to kill and reap it.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // To be asserted before the program under test starts: without the lock there is nothing to
    // wait for, and the test would fail later for a misleading reason.
    bool held() const { return held_; }
    // SIGKILL cannot be caught, and the kernel drops the lock when the process's descriptor
    // closes. Waiting for the child means the lock is free on return. The guard matters because
    // kill with 0 or -1 would signal a whole group of processes, not one child.
    void release() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        // Makes a second call do nothing. The destructor always calls release again after a test
        // has done so, and by then the reaped id could belong to another process.
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    bool held_ = false;
};

// The hole in a sparse file reads as zero bytes without a line end and takes almost no disk space.
// A reader that went on to the end or gathered the whole line would need far more than the second
// allowed here.
TEST(SharedFolderEndToEnd, SparseFilesOf16GigabytesAreAnsweredAtOnce) {
    struct Case {
        const char* name;
        const char* sparse;  // the file made 16 GB of nothing
        // Files that must be there for the keys to reach the sparse one: BIG, for example, is
        // opened only because a directory of one entry names it.
        std::vector<std::pair<const char*, std::string>> others;
        const char* keys;
        const char* answer;  // shown once the file has been read
    };
    // The keys start at the main menu. "51" is two steps sent at once: 5 opens QUICK PICK and 1
    // takes its first item.
    const Case cases[] = {
        // A line of 16 GB: the file is damaged.
        {"group directory",
         "lotlist",
         {},
         "4",
         "Cannot read lotlist: it has a line longer than 64 KiB"},
        {"group file",
         "BIG",
         {{"lotlist", "1\r\n\"BIG\"\r\n"}},
         "4",
         "Cannot read BIG: it has a line longer than 64 KiB"},
        {"hot list", "hotlist", {}, "51", "Press <SPACE BAR> For Menu"},
        {"win list", "winlst", {}, "3", "The Win List File is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const auto& [name, bytes] : c.others)
            write_file(folder.path / name, bytes);
        // resize_file works only on an existing file, so an empty one is made first and then
        // grown.
        write_file(folder.path / c.sparse, "");
        fs::resize_file(folder.path / c.sparse, kSixteenGigabytes);
        PtyProgram program(kLotto, folder.path);
        pass_start_up(program);
        // Start-up is over before the clock starts, so only the reading of the file is timed. The
        // wait below allows 120 s so that a slow answer is still measured and printed, and fails
        // by its time.
        const auto start = SteadyClock::now();
        program.send(c.keys);
        ASSERT_TRUE(program.wait_for_text(c.answer, 120)) << program.screen_text();
        const double took = seconds_since(start);
        std::cout << "a sparse 16 GB " << c.name << " answered in " << took * 1000 << " ms\n";
        // Goal 0.1 s; a file read to its end took from 3 s to most of a minute.
        EXPECT_LT(took, 1.0);
    }
}

// Waits until the file holds `bytes`, reading what the program shows meanwhile.
::testing::AssertionResult file_comes_to_hold(PtyProgram& program, const fs::path& path,
                                              const std::string& bytes) {
    // The file is polled until it matches in full, so a missing or partly written file just means
    // another round. After 10 seconds the failure shows both the file and the screen, since either
    // may tell what held the program up.
    const auto start = SteadyClock::now();
    while (file_bytes(path) != bytes) {
        if (seconds_since(start) > 10) {
            return ::testing::AssertionFailure()
                   << path.filename() << " holds \"" << file_bytes(path) << "\"\n"
                   << program.screen_text();
        }
        program.settle(0.05);
    }
    return ::testing::AssertionSuccess();
}

// QUICK PICK item 7 needs the folder's lock at once, for the backup of the hot list.
void start_rebuild(PtyProgram& program) {
    // Returns right after the key without waiting for a result, because each caller expects a
    // different one: a notice, a give-up or a new file. An ASSERT that fails here leaves only this
    // helper, and the caller then fails at its own wait.
    pass_start_up(program);
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    program.send("7");
}

constexpr const char* kWaitNotice =
    "Another program in this folder is busy; this one waits for it...";

TEST(SharedFolderEndToEnd, AHeldLockIsWaitedForWithANoticeAfterASecond) {
    TempFolder folder;
    write_file(folder.path / "winlst", win_list_record(1));
    // A complete list of 49 lines, one per number, with a 9 for number 9. As nothing is missing
    // from it, the backup must match it byte for byte.
    std::string hot_list;
    for (int n = 1; n <= 49; ++n)
        hot_list += n == 9 ? "9\r\n" : "0\r\n";
    write_file(folder.path / "hotlist", hot_list);
    // The lock is taken before the program starts, so the rebuild is sure to find it held.
    LockHolder holder(folder.path / ".varko.lock");
    ASSERT_TRUE(holder.held());
    PtyProgram program(kLotto, folder.path);
    start_rebuild(program);
    const auto start = SteadyClock::now();
    ASSERT_TRUE(program.wait_for_text_at(25, 2, kWaitNotice, 10)) << program.screen_text();
    const double delay = seconds_since(start);
    std::cout << "the wait notice showed after " << delay * 1000 << " ms\n";
    // The lower bound shows that the notice is held back rather than shown at once. It sits under
    // a second because the clock starts only after the key was sent.
    EXPECT_GT(delay, 0.8);
    EXPECT_LT(delay, 3.0);
    EXPECT_TRUE(program.is_reverse(25, 2));
    // Nothing may be written before the lock is won, not even the backup.
    EXPECT_EQ(file_bytes(folder.path / "hotlist.bak"), "<missing>");

    // Once the other program is done, the rebuild goes on and the notice goes.
    holder.release();
    EXPECT_TRUE(file_comes_to_hold(program, folder.path / "hotlist.bak", hot_list));
    program.settle();
    EXPECT_EQ(program.row_text(25).find(kWaitNotice), std::string::npos);
    EXPECT_TRUE(program.wait_for_text_at(2, 35, "QUICK PICK")) << program.screen_text();
}

// A terminal of 24 rows shows no row 25: the notice takes row 24 while it is shown.
TEST(SharedFolderEndToEnd, OnATerminalOf24RowsTheWaitNoticeIsOnRow24) {
    for (const Edition& edition : editions()) {
        SCOPED_TRACE(edition.name);
        TempFolder folder;
        write_file(folder.path / edition.win_list_file, win_list_record(1));
        write_file(folder.path / edition.hot_list_file, hot_list_bytes(edition.maxnum, {{9, 9}}));
        LockHolder holder(folder.path / ".varko.lock");
        ASSERT_TRUE(holder.held());
        PtyProgram program(edition.program, folder.path, 24, 80);
        start_rebuild(program);
        ASSERT_TRUE(program.wait_for_text_at(24, 2, kWaitNotice, 10)) << program.screen_text();
        EXPECT_TRUE(program.is_reverse(24, 2));
        holder.release();
        EXPECT_TRUE(file_comes_to_hold(program,
                                       folder.path / (std::string(edition.hot_list_file) + ".bak"),
                                       hot_list_bytes(edition.maxnum, {{9, 9}})));
        EXPECT_TRUE(program.wait_for_text_at(2, 35, "QUICK PICK")) << program.screen_text();
        program.settle();
        // The whole row must be blank, which catches a remnant of the notice that a search for its
        // full text would miss.
        EXPECT_EQ(program.row_text(24), std::string(80, ' ')) << program.screen_text();
    }
}

TEST(SharedFolderEndToEnd, AnEndingSignalEndsTheWaitAtOnceWithNothingWritten) {
    struct Case {
        const char* name;
        // Ctrl-C is typed as a byte at the terminal while the other two go straight to the
        // process, so each case brings its own way of sending.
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
        // The status follows the shell's convention of 128 plus the signal: 130 for SIGINT, 143
        // for SIGTERM and 129 for SIGHUP. The wait allows 5 s, more than the 2 s checked next, so
        // a slow ending is reported as slow.
        EXPECT_EQ(program.wait_exit(5.0), 128 + c.signal_number);
        EXPECT_LT(seconds_since(start), 2.0) << "the wait went on";
        EXPECT_TRUE(program.handed_back());
        EXPECT_EQ(file_bytes(folder.path / "hotlist.bak"), "<missing>");
        EXPECT_EQ(file_bytes(folder.path / "hotlist"), "5\r\n");
    }
}

TEST(SharedFolderEndToEnd, AWaitThatOutlastsTheLimitGivesUpWithTheReason) {
    TempFolder folder;
    write_file(folder.path / "winlst", win_list_record(1));
    write_file(folder.path / "hotlist", "5\r\n");
    LockHolder holder(folder.path / ".varko.lock");
    ASSERT_TRUE(holder.held());
    // The variable cuts the limit to 2 seconds, which keeps the test short and also fixes the
    // number named in the message.
    PtyProgram program(kLotto, folder.path, Launch{{}, {"VARKO_LOCK_WAIT_SECONDS=2"}, {}});
    start_rebuild(program);
    const auto start = SteadyClock::now();
    ASSERT_TRUE(program.wait_for_text_at(
        12, 2, "Cannot lock .varko.lock: another program in this folder held it for 2 seconds", 10))
        << program.screen_text();
    const double waited = seconds_since(start);
    // Just under the limit, as the clock starts a moment after the key. An earlier give-up would
    // mean the limit was not waited out.
    EXPECT_GT(waited, 1.8);
    EXPECT_LT(waited, 6.0);
    EXPECT_TRUE(program.wait_for_text_at(23, 2, "Press <ENTER KEY> to Continue..."));
    EXPECT_EQ(program.row_text(25).find(kWaitNotice), std::string::npos);
    EXPECT_EQ(file_bytes(folder.path / "hotlist.bak"), "<missing>");
    EXPECT_EQ(file_bytes(folder.path / "hotlist"), "5\r\n");
    // The program goes on: Enter leads back to the main menu.
    program.send("\r");
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST(SharedFolderEndToEnd, TheRebuildBacksUpAShortHotListCompletedWithZeros) {
    TempFolder folder;
    // Both records hold the same draw, so each of its six numbers is counted twice. The bonus 7
    // stays at 0, and the old nines must not be added to the new counts.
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
    // The hot list is awaited first and the backup then read without a wait, which relies on the
    // backup being written before the list is replaced.
    ASSERT_TRUE(file_comes_to_hold(program, folder.path / "hotlist", rebuilt));
    std::string backup = twenty_nines;
    // The list had 20 lines, so 29 zeros for the numbers 21 to 49 complete it.
    for (int n = 21; n <= 49; ++n)
        backup += "0\r\n";
    EXPECT_EQ(file_bytes(folder.path / "hotlist.bak"), backup);
}

// The screens' program opened the win list at its main menu; a command then put another in its
// place by rename. The rebuild counts the one at the path.
TEST(SharedFolderEndToEnd, TheRebuildReadsTheWinListPutInPlaceSinceTheMainMenu) {
    TempFolder folder;
    write_file(folder.path / "lotlist", "1\r\n\"SMITHS\"\r\n");
    write_file(folder.path / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}}));
    write_file(folder.path / "winlst", win_list_record(2) + win_list_record(2));
    write_file(folder.path / "hotlist", "9\r\n");
    PtyProgram program(kLotto, folder.path);
    pass_start_up(program);
    // The rename moves the file without ending it: a descriptor opened earlier still reads the old
    // records. The command below therefore starts a new winlst at the path.
    std::filesystem::rename(folder.path / "winlst", folder.path / "winlst.old");
    const Captured recorded = run_captured(
        kLotto, {"check", "SMITHS", "7", "8", "9", "10", "12", "13", "1", "--record"}, folder.path);
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    program.send("7");
    std::string rebuilt;
    for (int n = 1; n <= 49; ++n) {
        // The new draw is 7 8 9 10 12 13 with bonus 1, so number 1 stays at 0. Counts of 2 at 3,
        // 11 or 19 would mean the old list was read.
        const bool drawn = (n >= 7 && n <= 10) || n == 12 || n == 13;
        rebuilt += drawn ? "1\r\n" : "0\r\n";
    }
    ASSERT_TRUE(file_comes_to_hold(program, folder.path / "hotlist", rebuilt));
}

using Numbers = std::vector<int>;

// The four tickets differ, so the bytes of a group file tell whose version was kept.
const Numbers kFirst{3, 11, 19, 25, 38, 44};
const Numbers kSecond{5, 12, 23, 30, 41, 45};
const Numbers kMine{1, 2, 3, 4, 5, 6};
const Numbers kTheirs{7, 8, 9, 10, 11, 12};

void open_file_utilities(PtyProgram& program) {
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 33, "FILE UTILITIES"));
    ASSERT_TRUE(program.wait_for_text_at(10, 2, "3. DELETE GROUP FILE")) << program.screen_text();
}

// From the file utilities menu: edits G (the first of two groups), adds `ticket` and quits, up
// to the question whether to save.
void edit_g_adding(PtyProgram& program, const Numbers& ticket) {
    // The prompt for ticket 3 holds only if G has two tickets, so callers must write it that way
    // and list it first. Stopping at the save question leaves a gap in which the other program can
    // act.
    ASSERT_TRUE(send_and_wait_for(program, "1", 2, 27, "SELECT LOTTO GROUP TO EDIT"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 2, 25, "EDIT GROUP TICKETS LIST FOR G"));
    ASSERT_TRUE(send_and_wait_for(program, "a\r", 4, 2, "ENTER NUMBERS OF TICKET #  3"));
    type_numbers(program, ticket);
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "Enter <#> to Edit")) << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, "q\r", 12, 2, "File G has been changed..."));
}

// Two programs under two terminals in one folder: A edits G while B saves its own edit of G,
// deletes G or replaces it; A's save then says so and asks, and N keeps B's version.
TEST(SharedFolderEndToEnd, TwoProgramsEditingOneGroupLoseNoChangeUnasked) {
    struct Case {
        const char* name;
        std::function<void(PtyProgram&)> other;  // from B's main menu, back to a menu
        std::string group_after;                 // B's version of G
        std::string list_after;
        const char* notice;
    };
    const Case cases[] = {
        {"an edit saved meanwhile",
         [](PtyProgram& b) {
             open_file_utilities(b);
             edit_g_adding(b, kTheirs);
             ASSERT_TRUE(send_and_wait_for(b, "y", 2, 33, "FILE UTILITIES"));
         },
         group_bytes({kFirst, kSecond, kTheirs}), directory_bytes({"G", "H"}),
         "File G was changed by another program meanwhile..."},
        {"deleted meanwhile",
         [](PtyProgram& b) {
             open_file_utilities(b);
             ASSERT_TRUE(send_and_wait_for(b, "3", 2, 35, "DELETE FILE"));
             ASSERT_TRUE(send_and_wait_for(b, "1", 20, 2, "Delete file G ...y/n"));
             ASSERT_TRUE(send_and_wait_for(b, "y", 4, 2, " 1 . H"));
         },
         "<missing>", directory_bytes({"H"}), "File G was deleted by another program meanwhile..."},
        {"replaced meanwhile",
         [](PtyProgram& b) {
             ASSERT_TRUE(send_and_wait_for(b, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
             ASSERT_TRUE(send_and_wait_for(b, "1\r", 2, 30, "ENTER GROUP NUMBERS"));
             ASSERT_TRUE(send_and_wait_for(b, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
             type_numbers(b, kTheirs);
             ASSERT_TRUE(b.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
             ASSERT_TRUE(send_and_wait_for(b, "y", 2, 35, "ENTER GROUP NAME"));
             ASSERT_TRUE(send_and_wait_for(b, "G\r", 20, 2, "Replace file G ...y/n"));
             ASSERT_TRUE(send_and_wait_for(b, "y", 4, 29, "CHOOSE OPTION BELOW..."));
         },
         group_bytes({kTheirs}), directory_bytes({"G", "H"}),
         "File G was changed by another program meanwhile..."},
    };
    for (const Case& c : cases) {
        for (const char* answer : {"n", "y"}) {
            SCOPED_TRACE(std::string(c.name) + ", answered " + answer);
            TempFolder folder;
            write_file(folder.path / "lotlist", directory_bytes({"G", "H"}));
            write_file(folder.path / "G", group_bytes({kFirst, kSecond}));
            write_file(folder.path / "H", group_bytes({kFirst}));
            PtyProgram a(kLotto, folder.path);
            PtyProgram b(kLotto, folder.path);
            pass_start_up(a);
            pass_start_up(b);
            open_file_utilities(a);
            edit_g_adding(a, kMine);
            // B makes its whole change while A's question stands on the screen, so A's yes meets a
            // file that is no longer the one it loaded.
            c.other(b);
            ASSERT_TRUE(send_and_wait_for(a, "y", 12, 2, c.notice));
            ASSERT_TRUE(send_and_wait_for(a, answer, 2, 33, "FILE UTILITIES"));
            if (*answer == 'n') {
                EXPECT_EQ(file_bytes(folder.path / "G"), c.group_after);
                EXPECT_EQ(file_bytes(folder.path / "lotlist"), c.list_after);
            } else {
                // A yes writes A's whole version, the two tickets it loaded plus its own. B's
                // ticket is not merged in.
                EXPECT_EQ(file_bytes(folder.path / "G"), group_bytes({kFirst, kSecond, kMine}));
                // A group deleted meanwhile is listed again, after the others.
                const bool deleted = c.group_after == "<missing>";
                EXPECT_EQ(file_bytes(folder.path / "lotlist"),
                          deleted ? directory_bytes({"H", "G"}) : directory_bytes({"G", "H"}));
            }
        }
    }
}

// B asks "Delete file G"; A saves an edit of G meanwhile; B's yes then says so and asks again,
// and N keeps A's version.
TEST(SharedFolderEndToEnd, ADeleteAnsweredAfterAnotherProgramsSaveAsksAgain) {
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(std::string("answered ") + answer);
        TempFolder folder;
        write_file(folder.path / "lotlist", directory_bytes({"G", "H"}));
        write_file(folder.path / "G", group_bytes({kFirst, kSecond}));
        write_file(folder.path / "H", group_bytes({kFirst}));
        PtyProgram a(kLotto, folder.path);
        PtyProgram b(kLotto, folder.path);
        pass_start_up(a);
        pass_start_up(b);
        open_file_utilities(b);
        ASSERT_TRUE(send_and_wait_for(b, "3", 2, 35, "DELETE FILE"));
        ASSERT_TRUE(send_and_wait_for(b, "1", 20, 2, "Delete file G ...y/n"));
        open_file_utilities(a);
        edit_g_adding(a, kTheirs);
        ASSERT_TRUE(send_and_wait_for(a, "y", 2, 33, "FILE UTILITIES"));
        const std::string theirs = group_bytes({kFirst, kSecond, kTheirs});
        ASSERT_EQ(file_bytes(folder.path / "G"), theirs);
        ASSERT_TRUE(
            send_and_wait_for(b, "y", 12, 2, "File G was changed by another program meanwhile..."));
        ASSERT_TRUE(b.wait_for_text_at(14, 2, "Delete It Anyway...(y/n)")) << b.screen_text();
        // Both answers end at the same screen, as H is still listed after G is gone, so only the
        // files tell them apart.
        ASSERT_TRUE(send_and_wait_for(b, answer, 2, 35, "DELETE FILE"));
        if (*answer == 'n') {
            EXPECT_EQ(file_bytes(folder.path / "G"), theirs);
            EXPECT_EQ(file_bytes(folder.path / "lotlist"), directory_bytes({"G", "H"}));
        } else {
            EXPECT_EQ(file_bytes(folder.path / "G"), "<missing>");
            EXPECT_EQ(file_bytes(folder.path / "lotlist"), directory_bytes({"H"}));
        }
    }
}

// B asks "Replace file G" for its new tickets; A saves an edit of G meanwhile; B's yes then
// says so and asks again: N keeps A's version and asks B for a name again.
TEST(SharedFolderEndToEnd, AReplaceAnsweredAfterAnotherProgramsSaveAsksAgain) {
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(std::string("answered ") + answer);
        TempFolder folder;
        write_file(folder.path / "lotlist", directory_bytes({"G", "H"}));
        write_file(folder.path / "G", group_bytes({kFirst, kSecond}));
        write_file(folder.path / "H", group_bytes({kFirst}));
        PtyProgram a(kLotto, folder.path);
        PtyProgram b(kLotto, folder.path);
        pass_start_up(a);
        pass_start_up(b);
        ASSERT_TRUE(send_and_wait_for(b, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
        ASSERT_TRUE(send_and_wait_for(b, "1\r", 2, 30, "ENTER GROUP NUMBERS"));
        ASSERT_TRUE(send_and_wait_for(b, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
        type_numbers(b, kMine);
        ASSERT_TRUE(b.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
        ASSERT_TRUE(send_and_wait_for(b, "y", 2, 35, "ENTER GROUP NAME"));
        ASSERT_TRUE(send_and_wait_for(b, "G\r", 20, 2, "Replace file G ...y/n"));
        open_file_utilities(a);
        edit_g_adding(a, kTheirs);
        ASSERT_TRUE(send_and_wait_for(a, "y", 2, 33, "FILE UTILITIES"));
        const std::string theirs = group_bytes({kFirst, kSecond, kTheirs});
        ASSERT_EQ(file_bytes(folder.path / "G"), theirs);
        ASSERT_TRUE(
            send_and_wait_for(b, "y", 12, 2, "File G was changed by another program meanwhile..."));
        ASSERT_TRUE(b.wait_for_text_at(14, 2, "Replace It Anyway...(y/n)")) << b.screen_text();
        if (*answer == 'n') {
            ASSERT_TRUE(send_and_wait_for(b, answer, 2, 35, "ENTER GROUP NAME"));
            EXPECT_EQ(file_bytes(folder.path / "G"), theirs);
        } else {
            ASSERT_TRUE(send_and_wait_for(b, answer, 4, 29, "CHOOSE OPTION BELOW..."));
            EXPECT_EQ(file_bytes(folder.path / "G"), group_bytes({kMine}));
        }
        // True for both answers: replacing a group that is already listed must not list it a
        // second time.
        EXPECT_EQ(file_bytes(folder.path / "lotlist"), directory_bytes({"G", "H"}));
    }
}

// lvarko lists SMITHS; rvarko, saving under that name, says whose group it is, and its delete
// takes only its own entry, so lvarko still finds SMITHS's tickets.
TEST(SharedFolderEndToEnd, TheOtherEditionsGroupIsNamedAndKeptForIt) {
    TempFolder folder;
    write_file(folder.path / "lotlist", directory_bytes({"SMITHS"}));
    write_file(folder.path / "SMITHS", group_bytes({kFirst, {4, 5, 6, 7, 8, 49}}));
    PtyProgram lottario(editions()[1].program, folder.path);
    pass_start_up(lottario);
    // Runs from the main menu to the replace question and gives `answer`; the row, column and text
    // say where that answer should lead. A failed ASSERT leaves only the lambda, not the test.
    const auto save_smiths = [&](const char* answer, int row, int column, const char* shown) {
        ASSERT_TRUE(send_and_wait_for(lottario, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
        ASSERT_TRUE(send_and_wait_for(lottario, "1\r", 2, 30, "ENTER GROUP NUMBERS"));
        ASSERT_TRUE(send_and_wait_for(lottario, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
        type_numbers(lottario, kTheirs);
        ASSERT_TRUE(lottario.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
        ASSERT_TRUE(send_and_wait_for(lottario, "y", 2, 35, "ENTER GROUP NAME"));
        ASSERT_TRUE(send_and_wait_for(lottario, "SMITHS\r", 20, 2,
                                      "Replace file SMITHS, a group of the Lotto edition ...y/n"));
        ASSERT_TRUE(send_and_wait_for(lottario, answer, row, column, shown));
    };
    save_smiths("n", 2, 35, "ENTER GROUP NAME");
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), group_bytes({kFirst, {4, 5, 6, 7, 8, 49}}));
    EXPECT_EQ(file_bytes(folder.path / "lorlist"), "<missing>");
    // An empty name leaves the name prompt for the main menu, where the next save has to start.
    ASSERT_TRUE(send_and_wait_for(lottario, "\r", 4, 29, "CHOOSE OPTION BELOW..."));

    save_smiths("y", 4, 29, "CHOOSE OPTION BELOW...");
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), group_bytes({kTheirs}));
    // SMITHS is now in both directories, lotlist and lorlist, over a single group file. The delete
    // below depends on this.
    EXPECT_EQ(file_bytes(folder.path / "lorlist"), directory_bytes({"SMITHS"}));

    open_file_utilities(lottario);
    ASSERT_TRUE(send_and_wait_for(lottario, "3", 2, 35, "DELETE FILE"));
    ASSERT_TRUE(send_and_wait_for(lottario, "1", 20, 2, "Delete file SMITHS ...y/n"));
    lottario.send("y");
    ASSERT_TRUE(lottario.wait_for_text("Group File List is Empty")) << lottario.screen_text();
    EXPECT_EQ(file_bytes(folder.path / "lorlist"), directory_bytes({}));
    // The file outlives the delete because lotlist still names it. It holds the replacing ticket,
    // not the two written at the start.
    EXPECT_EQ(file_bytes(folder.path / "SMITHS"), group_bytes({kTheirs}));

    // Started only now, so it reads the folder as the delete left it.
    PtyProgram lotto(kLotto, folder.path);
    pass_start_up(lotto);
    EXPECT_TRUE(send_and_wait_for(lotto, "4", 2, 27, "GROUP TICKETS LIST FOR SMITHS"));
}

}  // namespace
}  // namespace varko::testing
