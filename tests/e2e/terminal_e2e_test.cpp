// The programs as citizens of the terminal, end to end: every signal that ends them hands the
// terminal back, the cursor shows only where the player types, the command line (--help,
// --version, refusals, --data-dir and VARKO_DATA_DIR) and a data folder that cannot be written.
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_harness.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// Both are references into the table that editions() returns, so its order matters: entry 0 must
// be the Lotto edition and entry 1 the Lottario one. The command line cases further down expect
// lvarko's and rvarko's texts from them.
const std::string& kLotto = editions()[0].program;
const std::string& kLottario = editions()[1].program;

// Lists the names directly inside the folder, subfolders included, without going deeper. A
// directory iterator gives no fixed order, so the names are sorted to be compared with a literal
// list. The order is by byte, capitals first: "Rinlst" comes before "winlst" and "SMITHS" before
// "lotlist", and expected lists must be written that way.
std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SignalCase {
    const char* name;
    int signal_number;
};

// Starts the program, waits at the main menu and sends the signal; the program ends by that
// signal with the terminal as it found it.
void expect_terminal_handed_back(const SignalCase& c) {
    // The helper runs in a loop over many signals, so the trace is what tells which one a failure
    // belongs to.
    SCOPED_TRACE(c.name);
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    // The signal must wait until the program is on its main menu. Sent earlier, it could arrive
    // before the program has changed the terminal, and a terminal never touched would pass as
    // handed back.
    pass_start_up(program);
    ::kill(program.pid(), c.signal_number);
    // The expected status follows the shell's convention of 128 plus the signal number, so
    // SIGTERM, 15, must give 143.
    EXPECT_EQ(program.wait_exit(5.0), 128 + c.signal_number);
    EXPECT_TRUE(program.handed_back()) << "line mode " << program.line_mode();
}

TEST(TerminalEndToEnd, EveryEndingSignalHandsTheTerminalBack) {
    // Unhandled, each of these signals ends a process by default. The real-time entry stands for
    // that whole range; SIGRTMIN can be a run-time value, so the table is const and not constexpr.
    const SignalCase cases[] = {
        {"SIGUSR1", SIGUSR1},        {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM},
        {"SIGPIPE", SIGPIPE},        {"SIGXCPU", SIGXCPU}, {"SIGXFSZ", SIGXFSZ},
        {"SIGVTALRM", SIGVTALRM},    {"SIGPROF", SIGPROF}, {"SIGTERM", SIGTERM},
        {"real-time", SIGRTMIN + 1},
    };
    // Each signal gets a new program and a new folder, and the helper's own checks are not fatal,
    // so one failing signal does not hide the result of the next.
    for (const SignalCase& c : cases)
        expect_terminal_handed_back(c);
}

TEST(TerminalEndToEnd, CtrlBackslashQuitsWithTheTerminalHandedBack) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    pass_start_up(program);
    // 0x1c is the byte that Ctrl and backslash type. Here the quit comes through the keyboard side
    // of the terminal and not from kill, yet the status must be that of SIGQUIT, 128 + 3 = 131.
    program.send("\x1c");
    EXPECT_EQ(program.wait_exit(5.0), 128 + SIGQUIT);
    EXPECT_TRUE(program.handed_back()) << "line mode " << program.line_mode();
}

// The program's own refusal and status, and nothing else: no report of the terminal library's
// memory from a sanitizer build either.
TEST(TerminalEndToEnd, AnUnknownTerminalTypeIsRefusedByName) {
    TempFolder folder;
    // Launch takes the arguments first and then the environment variables, so this run has no
    // arguments and only TERM is set.
    PtyProgram program(kLotto, folder.path, Launch{{}, {"TERM=varko-no-such-terminal"}, {}});
    // Status 1 sets this refusal apart from a wrong command line, which ends with 2. Waiting for
    // the exit first also means the output read next is complete.
    EXPECT_EQ(program.wait_exit(5.0), 1) << program.raw_output();
    const std::string output = program.raw_output();
    EXPECT_NE(output.find("cannot use the terminal type \"varko-no-such-terminal\""),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    // The refusal has to come before the program makes its win list file.
    EXPECT_TRUE(files_in(folder.path).empty());
}

// These signals normally report a fault, but here they come from kill while the program sits at
// its menu, so no memory is really damaged. Restoring the terminal must not turn the end into an
// ordinary exit: SIGSEGV, 11, still has to give 139.
TEST(TerminalEndToEnd, CrashSignalsHandTheTerminalBackAndKeepTheirStatus) {
    const SignalCase cases[] = {
        {"SIGSEGV", SIGSEGV}, {"SIGBUS", SIGBUS}, {"SIGFPE", SIGFPE},   {"SIGILL", SIGILL},
        {"SIGABRT", SIGABRT}, {"SIGSYS", SIGSYS}, {"SIGTRAP", SIGTRAP},
    };
    for (const SignalCase& c : cases)
        expect_terminal_handed_back(c);
}

TEST(TerminalEndToEnd, CursorShowsAtATypedAnswerAndHidesAtMenus) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    ASSERT_TRUE(program.wait_for_text_at(10, 35, "Version")) << program.screen_text();
    // The wait returns once the text is on the screen, while output that moves or hides the cursor
    // may still be on its way. Each cursor check therefore settles first.
    program.settle();
    EXPECT_FALSE(program.cursor_visible()) << "at the start-up screen";
    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));
    program.settle();
    EXPECT_FALSE(program.cursor_visible()) << "at the main menu";

    const std::string question = "ENTER # OF TICKETS IN GROUP >>>";
    ASSERT_TRUE(send_and_wait_for(program, "2", 12, 2, question));
    program.settle();
    // The question starts at column 2 and is 31 characters long, so the answer belongs at column
    // 33, the first cell after it.
    const int answer_column = 2 + static_cast<int>(question.size());
    EXPECT_TRUE(program.cursor_visible());
    EXPECT_EQ(program.cursor(), std::make_pair(12, answer_column));
    // Normal shape: the terminal's cursor_normal, not its very-visible form.
    EXPECT_NE(program.raw_output().rfind("\x1b[?25h"), std::string::npos);
    // One digit moves the cursor to column 34, and the backspace below must bring it back to 33.
    program.send("1");
    program.settle();
    EXPECT_EQ(program.cursor(), std::make_pair(12, answer_column + 1));
    program.send("\b");
    program.settle();
    EXPECT_EQ(program.cursor(), std::make_pair(12, answer_column));

    // The 1 typed before was erased, so this answer is 2 and not 12.
    ASSERT_TRUE(send_and_wait_for(program, "2\r", 2, 30, "ENTER GROUP NUMBERS"));
    program.settle();
    EXPECT_FALSE(program.cursor_visible()) << "at the ENTER GROUP NUMBERS menu";
}

// Runs each command line with its output captured and compares status and both streams. Help wins
// over a bad folder: "--data-dir nowhere --help" gives 0, while "--data-dir nowhere" alone gives
// 2. A folder taken from the environment is refused with the variable's name in the message, so
// the player can tell where it came from.
TEST(TerminalEndToEnd, CommandLineAnswersWithoutATerminalOrAFile) {
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::string> variables;
        int status;
        std::string out;     // the start of standard output
        std::string errors;  // all of standard error
    } cases[] = {
        {"--help", kLotto, {"--help"}, {}, 0, "Usage: lvarko [--data-dir DIR]\n", ""},
        {"-h", kLottario, {"-h"}, {}, 0, "Usage: rvarko [--data-dir DIR]\n", ""},
        {"--help after a data folder",
         kLotto,
         {"--data-dir", "nowhere", "--help"},
         {},
         0,
         "Usage: lvarko",
         ""},
        {"--version",
         kLotto,
         {"--version"},
         {},
         0,
         "lvarko (Varko, the Lotto edition) " VARKO_VERSION " (start-up screen: Version 2.0)\n",
         ""},
        {"--version of the other edition",
         kLottario,
         {"--version"},
         {},
         0,
         "rvarko (Varko, the Lottario edition) " VARKO_VERSION " (start-up screen: Version 2.1)\n",
         ""},
        {"unknown option",
         kLotto,
         {"--colour"},
         {},
         2,
         "",
         "lvarko: unknown option '--colour'\nTry 'lvarko --help' for more information.\n"},
        {"argument",
         kLottario,
         {"SMITHS"},
         {},
         2,
         "",
         "rvarko: unexpected argument 'SMITHS'\nTry 'rvarko --help' for more information.\n"},
        {"data folder without a folder",
         kLotto,
         {"--data-dir"},
         {},
         2,
         "",
         "lvarko: option '--data-dir' needs a folder\nTry 'lvarko --help' for more "
         "information.\n"},
        {"missing data folder",
         kLotto,
         {"--data-dir", "nowhere"},
         {},
         2,
         "",
         "lvarko: the data folder 'nowhere' does not exist\nTry 'lvarko --help' for more "
         "information.\n"},
        {"missing data folder from the environment",
         kLottario,
         {},
         {"VARKO_DATA_DIR=nowhere"},
         2,
         "",
         "rvarko: the data folder 'nowhere' (VARKO_DATA_DIR) does not exist\nTry 'rvarko "
         "--help' for more information.\n"},
        {"a file as data folder",
         kLotto,
         {"--data-dir=/dev/null"},
         {},
         2,
         "",
         "lvarko: the data folder '/dev/null' is not a folder\nTry 'lvarko --help' for more "
         "information.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Captured captured = run_captured(c.program, c.arguments, folder.path, c.variables);
        EXPECT_EQ(captured.status, c.status) << captured.errors;
        // Only the start is compared, so the help text can grow below its usage line. Output
        // shorter than expected gives a shorter substring and fails the comparison without
        // throwing.
        EXPECT_EQ(captured.out.substr(0, c.out.size()), c.out) << captured.out;
        // An empty expected start matches any output, so the refusals need this check that
        // standard output is really empty.
        if (c.out.empty()) {
            EXPECT_EQ(captured.out, "");
        }
        EXPECT_EQ(captured.errors, c.errors);
        // Terminal control sequences begin with the escape byte, so its absence shows that no
        // screen was set up.
        EXPECT_EQ(captured.out.find('\x1b'), std::string::npos) << "the terminal was touched";
        EXPECT_TRUE(files_in(folder.path).empty()) << "a file was made";
    }
}

// Starts one edition with a data folder, once by option and once by variable, then changes to the
// other edition with item 7. The folder has to survive the change, so both win list files must end
// up inside it.
TEST(TerminalEndToEnd, DataFolderHoldsTheFilesOfBothEditionsAcrossItemSeven) {
    struct Case {
        const char* name;
        std::string program;
        Launch launch;
        const char* first_file;
        const char* other_title;
        const char* other_file;
    } cases[] = {
        {"--data-dir", kLotto, Launch{{"--data-dir", "games"}, {}, {}}, "winlst",
         " LOTTARIO VARKO ", "Rinlst"},
        {"VARKO_DATA_DIR", kLottario, Launch{{}, {"VARKO_DATA_DIR=games"}, {}}, "Rinlst",
         " LOTTO VARKO ", "winlst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Given relative to the current directory, which the other edition keeps.
        fs::create_directory(folder.path / "games");
        PtyProgram program(c.program, folder.path, c.launch);
        pass_start_up(program);
        // Only the edition that was started has made its file so far; the other file must come
        // from the change of edition below.
        EXPECT_EQ(files_in(folder.path / "games"), std::vector<std::string>{c.first_file});
        program.send("7");
        // The other edition's title is awaited first, so that the start-up passed next is the new
        // program's and not the screen being left.
        ASSERT_TRUE(program.wait_for_text(c.other_title)) << program.screen_text();
        pass_start_up(program);
        EXPECT_TRUE(quits_from_main_menu(program));
        EXPECT_EQ(files_in(folder.path / "games"), (std::vector<std::string>{"Rinlst", "winlst"}));
        // Had the other edition lost the setting, its file would stand here beside "games".
        EXPECT_EQ(files_in(folder.path), std::vector<std::string>{"games"});
    }
}

// Makes the folder one the program cannot write: as root the program runs as "nobody" in a
// folder only root may write; otherwise the folder is made read-only. Undone at the end, so
// the folder can be removed.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const fs::path& folder) : folder_(folder) {
        // Permission bits do not hold root back, so a read-only mode would prove nothing. As root
        // the folder stays writable for its owner alone, and the program is started as another
        // user instead.
        if (::geteuid() == 0) {
            ::chmod(folder.c_str(), 0755);
            // 65534 is the usual number of "nobody" on Linux; why_not() checks with the same
            // number, so the two must agree.
            launch.user = 65534;
        } else {
            ::chmod(folder.c_str(), 0555);
        }
    }
    // Must run before the TempFolder removes its files, so a test declares this object after the
    // TempFolder. Locals are destroyed in reverse order.
    ~UnwritableFolder() { ::chmod(folder_.c_str(), 0700); }
    // A copy's destructor would make the folder writable while the original is still in use.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Why the arrangement fails here, or empty when it holds.
    std::string why_not(const std::string& program) const {
        // Without root the mode alone must stop the program, but a user with extra privileges may
        // still write, so the effect is tested and not assumed.
        if (::geteuid() != 0) {
            if (::access(folder_.c_str(), W_OK) == 0)
                return "this user can write a read-only folder";
            return {};
        }
        // The program and the folder must be within reach of "nobody" (a checkout in a private
        // folder is not).
        const pid_t child = ::fork();
        if (child == 0) {
            // The order matters: groups and group id can only be changed while the process is
            // still root, so setuid comes last. After it, access answers for "nobody".
            const bool reached = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 &&
                                 ::setuid(65534) == 0 && ::access(program.c_str(), X_OK) == 0 &&
                                 ::access(folder_.c_str(), R_OK | X_OK) == 0;
            ::_exit(reached ? 0 : 1);
        }
        int status = 0;
        // A failed fork is caught first, so waitpid never gets -1, which would mean any child. A
        // child ended by a signal also counts as out of reach.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return "\"nobody\" cannot reach the program or the folder here";
        }
        return {};
    }

    // To be passed to PtyProgram by the test. Its user is set only when the tests run as root;
    // otherwise it keeps its defaults.
    Launch launch;

  private:
    fs::path folder_;
};

TEST(TerminalEndToEnd, FolderThatCannotBeWrittenIsSaidOnceAndReadingGoesOn) {
    TempFolder folder;
    // The files must exist before the folder is closed to writing, since without root the test
    // itself could not add them afterwards.
    write_file(folder.path / "lotlist", "1\r\n\"SMITHS\"\r\n");
    write_file(folder.path / "SMITHS",
               "1\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n");
    UnwritableFolder unwritable(folder.path);
    // Where the folder cannot be made unwritable the test is skipped, because the refusals awaited
    // below would never appear.
    if (const std::string why = unwritable.why_not(kLotto); !why.empty()) GTEST_SKIP() << why;
    PtyProgram program(kLotto, folder.path, unwritable.launch);

    ASSERT_TRUE(program.wait_for_text_at(10, 35, "Version")) << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, " ", 12, 2, "Cannot create winlst: Permission denied"));
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <ENTER KEY> to Continue..."));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));

    // The listings read what is there; going back never says it again.
    ASSERT_TRUE(send_and_wait_for(program, "3", 12, 2, "The Win List File is empty"));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    ASSERT_TRUE(send_and_wait_for(program, "4", 2, 27, "GROUP TICKETS LIST FOR SMITHS"));
    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));
    program.settle();
    // The menu has been reached again after two listings; the message about winlst must not have
    // come back with it.
    EXPECT_EQ(program.screen_text().find("Cannot"), std::string::npos) << program.screen_text();

    // A save fails with its reason, and the main menu follows.
    ASSERT_TRUE(send_and_wait_for(program, "2", 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
    ASSERT_TRUE(send_and_wait_for(program, "1\r", 2, 30, "ENTER GROUP NUMBERS"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 4, 2, "ENTER NUMBERS OF TICKET #  1 "));
    // The six numbers are sent without waiting between them; the wait for the confirmation
    // question covers them all.
    for (const char* number : {"5\r", "12\r", "23\r", "30\r", "41\r", "45\r"})
        program.send(number);
    ASSERT_TRUE(program.wait_for_text_at(24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"))
        << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, "y", 20, 2, "Enter New Group Name"));
    program.send("JONES\r");
    // The save fails at the group's file, which is written first, and says so.
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <ENTER KEY> to Continue..."))
        << program.screen_text();
    EXPECT_TRUE(program.wait_for_text_at(12, 2, "Cannot save JONES: Permission denied"))
        << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
    // Neither winlst nor JONES may be left behind, not even as an empty or partial file.
    EXPECT_EQ(files_in(folder.path), (std::vector<std::string>{"SMITHS", "lotlist"}));
}

}  // namespace
}  // namespace varko::testing
