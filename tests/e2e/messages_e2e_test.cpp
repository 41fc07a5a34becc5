// What the commands of both editions say when a data file, an argument or the environment is
// wrong, as the real programs write it: the limit a file passes, the system's own reason, a
// name cut to a line, and counts of one in the singular.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/history_fixture.h"
#include "support/pty_editions.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// Pins the wording of messages by running the program in a folder that each test first damages or
// prepares. The fixture writes one group with one ticket, and the tests then put broken files, a
// FIFO, a held lock or a closed parent folder in the way. Runs inside the data folder go through
// run(), which captures both streams; the last test uses a pseudo-terminal instead, where the
// program can be started as another user.
struct MessagesEndToEnd : EditionTest {
    // The tests of singular counts rely on this single ticket. It is also called by hand between
    // cases, to put both files back.
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS"}));
        write_file(folder.path / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}}));
    }
    // Each variable is a NAME=value string for this one run.
    Captured run(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& variables = {}) {
        return run_captured(GetParam().program, arguments, folder.path, variables);
    }
    std::string program() const { return fs::path(GetParam().program).filename().string(); }

    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, MessagesEndToEnd, ::testing::ValuesIn(editions()), edition_name);

// Fills a directory with as many different names as asked, to go past the number of groups it may
// list.
std::vector<std::string> names(int count) {
    std::vector<std::string> listed;
    for (int k = 1; k <= count; ++k)
        listed.push_back("G" + std::to_string(k));
    return listed;
}

TEST_P(MessagesEndToEnd, DamagedFilesAndArgumentsAreToldWhatIsWrong) {
    const Edition& edition = GetParam();
    const std::string directory = edition.directory_file;
    // The files may replace the fixture's own. The result has to be status 1, nothing on standard
    // output and this one line.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // written first
        std::vector<std::string> arguments;
        std::string line;  // the whole of standard error after "lvarko: "
    };
    // The counts pass their limits by one: 27 over 26 and 50001 over 50000. The history's number
    // has twenty digits, more than a 64-bit integer holds, and must be repeated as it was written.
    // The listed name is longer than the 255 bytes that common file systems take, so the reason
    // comes from the system.
    const Case cases[] = {
        {"27 groups",
         {{directory, directory_bytes(names(27))}},
         {"list", "G1"},
         directory + " lists 27 groups where 26 is the most"},
        {"a ticket count above the limit",
         {{"SMITHS", "50001\r\n"}},
         {"list", "SMITHS"},
         "the file of group 'SMITHS' counts 50001 tickets, and a group holds 50000 at most"},
        {"an empty file name",
         {},
         {"backtest", "SMITHS", ""},
         "cannot read the history: its file name is empty"},
        {"a missing history",
         {},
         {"hotlist", "import", "gone.csv"},
         "cannot read gone.csv: No such file or directory"},
        {"a huge number in a history",
         {{"h.csv", "1982-06-12,1,2,3,4,5,99999999999999999999,7\n"}},
         {"hotlist", "import", "h.csv"},
         "h.csv:1: number 99999999999999999999 is out of 1.." + std::to_string(edition.maxnum)},
        {"a long listed name",
         {{directory, directory_bytes({std::string(300, 'A')})}},
         {"check", "--all", "1", "2", "3", "4", "5", "6", "7"},
         "Cannot open the file of group '" + std::string(40, 'A') +
             "...' (cut here: the name has 300 characters): File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the case before in the directory and in SMITHS. Other files stay in
        // the folder, so no case may write gone.csv, which has to be missing.
        SetUp();
        // Comes after SetUp(), because some cases replace the very files it writes.
        for (const auto& [file, bytes] : c.files)
            write_file(folder.path / file, bytes);
        const Captured result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors, program() + ": " + c.line + "\n");
    }
}

// A FIFO put in place of a group's file is told as what it is, and read without blocking.
TEST_P(MessagesEndToEnd, AFifoInPlaceOfAGroupFileIsToldAsOne) {
    // mkfifo fails if the name is taken, so the regular file has to go first.
    fs::remove(folder.path / "SMITHS");
    ASSERT_EQ(::mkfifo((folder.path / "SMITHS").c_str(), 0600), 0);
    // Nothing opens the FIFO for writing, so a plain blocking open for reading would wait for good
    // and hang the test.
    const Captured result = run({"list", "SMITHS"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, program() + ": Cannot read SMITHS: not a regular file (a FIFO)\n");
}

TEST_P(MessagesEndToEnd, CountsOfOneAreSingular) {
    // One draw whose first six numbers are the group's ticket, so draws, tickets and winners all
    // come to one.
    write_file(folder.path / "h.csv", "1982-06-12,3,11,19,25,38,44,7\n");
    EXPECT_EQ(run({"hotlist", "import", "h.csv"}).out,
              "Added 1 draw from 1982-06-12 to 1982-06-12 to " +
                  std::string(GetParam().hot_list_file) + ".\n");
    EXPECT_NE(run({"list", "SMITHS"}).out.find("Group SMITHS: 1 ticket\n"), std::string::npos);
    EXPECT_NE(run({"backtest", "SMITHS", "h.csv"}).out.find("Group SMITHS, 1 ticket, 1 draw from"),
              std::string::npos);
    EXPECT_NE(run({"check", "SMITHS", "3", "11", "19", "25", "38", "44", "7"})
                  .out.find("SMITHS: 1 winning ticket of 1\n"),
              std::string::npos);
}

// The wait a variable sets is taken with blanks on either side, and told as it was set.
TEST_P(MessagesEndToEnd, TheLockWaitIsTakenAsSetAndToldSo) {
    write_file(folder.path / "h.csv", "1982-06-12,3,11,19,25,38,44,7\n");
    // The test holds the lock itself. A flock lock belongs to one open of the file, so the
    // program's own open of it is shut out.
    const int held = ::open((folder.path / ".varko.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    struct Case {
        const char* value;
        const char* told;
    };
    // The blanks are left out of the told value, and only "1" takes the singular.
    const Case cases[] = {{" 0.5", "0.5 seconds"}, {"0.5 ", "0.5 seconds"}, {"1", "1 second"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.value + "'");
        // Each run waits its time out, so the three take about two seconds together.
        const Captured result = run({"hotlist", "import", "h.csv"},
                                    {std::string("VARKO_LOCK_WAIT_SECONDS=") + c.value});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, program() +
                                     ": Cannot lock .varko.lock: another program in this "
                                     "folder held it for " +
                                     c.told + "\n");
    }
    ::close(held);
}

// Whether "nobody" may run `program` (a checkout in a private folder is out of its reach).
bool nobody_can_run(const std::string& program) {
    // Giving up root cannot be undone, so a child process does it and answers by its exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups and group id go first, since after setuid the process no longer has the right to
        // change them. Without root setgroups fails, and the answer is no.
        const bool reached = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 &&
                             ::setuid(65534) == 0 && ::access(program.c_str(), X_OK) == 0;
        ::_exit(reached ? 0 : 1);
    }
    int status = 0;
    // A failed fork or wait, or a child ended by a signal, counts as no.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_P(MessagesEndToEnd, ADataFolderUnderAParentThatCannotBeSearchedGivesTheSystemsReason) {
    const fs::path parent = folder.path / "locked";
    // The data folder does exist, so the reason told has to be the parent's rights and not a
    // missing folder.
    fs::create_directories(parent / "data");
    const std::string data = (parent / "data").string();
    Launch launch{{"--data-dir", data}, {}, {}};
    // Root passes permission checks, so a mode of 0 would not stop it; the program is started as
    // user 65534 instead. The outer folder is opened and only "locked" stays closed, so that the
    // refusal comes from there.
    if (::geteuid() == 0) {
        if (!nobody_can_run(GetParam().program))
            GTEST_SKIP() << "\"nobody\" cannot run the program";
        ::chmod(folder.path.c_str(), 0755);
        ::chmod(parent.c_str(), 0700);
        launch.user = 65534;
    } else {
        ::chmod(parent.c_str(), 0);
    }
    PtyProgram started(GetParam().program, "/", launch);
    EXPECT_EQ(started.wait_exit(), 2);
    // The line runs past the terminal's 80 columns: its rows are read joined.
    std::string shown;
    // Three rows of 80 hold 240 characters; a temporary path that pushes the message past that
    // would cut the text searched for.
    for (int row = 1; row <= 3; ++row)
        shown += started.row_text(row);
    // Not fatal, so that the rights are given back below even when the text is not found.
    EXPECT_NE(shown.find("the data folder '" + data + "' cannot be reached: Permission denied"),
              std::string::npos)
        << started.screen_text();
    ::chmod(parent.c_str(), 0700);
}

}  // namespace
}  // namespace varko::testing
