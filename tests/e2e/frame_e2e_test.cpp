// The frame end to end: both real programs under a pseudo-terminal, from the start-up screen
// through the main menu to quitting, switching editions, a missing other edition, a small
// terminal, no terminal at all, ending signals, a lost terminal and an idle menu that uses no
// CPU.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// The tests that run a single edition start the first entry of editions() and expect LOTTO VARKO
// on its screens, so the order of that list matters here.
const std::string& kLotto = editions()[0].program;
const std::string& kLottario = editions()[1].program;

::testing::AssertionResult reverse_at(const PtyProgram& program, int row, int column,
                                      std::size_t length) {
    // Walks the cells from left to right and stops at the first that is not reversed, so a failure
    // names one exact cell. With column 34 and length 13 it looks at columns 34 to 46; a length of
    // 0 succeeds without looking.
    for (std::size_t k = 0; k < length; ++k) {
        const int at = column + static_cast<int>(k);
        if (!program.is_reverse(row, at)) {
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << at << " is not in reverse video\n"
                   << program.screen_text();
        }
    }
    return ::testing::AssertionSuccess();
}

// True when the last thing the program did to the terminal was to hand it back: the alternate
// screen left and the cursor shown after the last time it was hidden.
bool terminal_restored(const std::string& raw) {
    // The searches run from the end because the output may hold several programs' screens, as
    // after a switch of editions; only the last enter, leave, hide and show count.
    const auto entered = raw.rfind("\x1b[?1049h");
    const auto left = raw.rfind("\x1b[?1049l");
    const auto hidden = raw.rfind("\x1b[?25l");
    const auto shown = raw.rfind("\x1b[?25h");
    // Entering, leaving and showing must all have happened, whereas a cursor that was never hidden
    // is accepted. Comparing offsets gives the order: a leave at 900 after an enter at 20 passes,
    // but a later enter at 950 makes it fail.
    return entered != std::string::npos && left != std::string::npos && left > entered &&
           shown != std::string::npos && (hidden == std::string::npos || shown > hidden);
}

// Gives the tests that must hold for both programs an Edition as parameter; what differs between
// the two is read from GetParam() instead of being written into the test.
class FrameEndToEndInEachEdition : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, FrameEndToEndInEachEdition, ::testing::ValuesIn(editions()),
                         edition_name);

TEST_P(FrameEndToEndInEachEdition, StartUpScreenThenMainMenuThenQuit) {
    // The six items both editions share, compared character by character. Item 7 is checked apart
    // from them because its text comes from the edition.
    const std::vector<std::string> items{"1. CHECK FOR WINNER ",
                                         "2. ENTER GROUP PLAYING NUMBERS",
                                         "3. LIST WINNING NUMBERS TO DATE",
                                         "4. LIST GROUP NUMBERS",
                                         "5. QUICK PICK",
                                         "6. FILE UTILITIES"};
    const Edition& edition = GetParam();
    TempFolder folder;
    PtyProgram program(edition.program, folder.path);

    ASSERT_TRUE(program.wait_for_text_at(6, edition.splash_column, edition.splash_title))
        << program.screen_text();
    // The title can arrive before the rest of the screen, so the output has to come to rest before
    // the other rows are read.
    program.settle();
    EXPECT_TRUE(reverse_at(program, 6, edition.splash_column,
                           std::string_view(edition.splash_title).size()));
    // The cell just left of the title must be plain, which pins the start of the reversed bar and
    // not only its inside.
    EXPECT_FALSE(program.is_reverse(6, edition.splash_column - 1));
    // Screen columns count from 1 but row_text() gives a string that counts from 0, so the text at
    // column 35 is found at index 34. The same shift by one runs through all the tests.
    EXPECT_EQ(program.row_text(10).substr(34, 11), edition.version);
    EXPECT_EQ(program.row_text(11).substr(38, 2), "By");
    const std::string release = " Lottery ticket manager for syndicate players ";
    EXPECT_EQ(program.row_text(16).substr(25, release.size()), release);
    EXPECT_TRUE(reverse_at(program, 16, 26, release.size()));
    // In the terminal's colour numbers 7 is white and 0 is black.
    EXPECT_EQ(program.foreground(10, 35), 7);
    EXPECT_EQ(program.background(10, 35), 0);

    ASSERT_TRUE(send_and_wait_for(program, "x", 4, 29, "CHOOSE OPTION BELOW..."));
    program.settle();
    EXPECT_EQ(program.row_text(2).substr(static_cast<std::size_t>(edition.menu_column - 1),
                                         std::string_view(edition.menu_title).size()),
              edition.menu_title);
    EXPECT_TRUE(reverse_at(program, 4, 29, 22));
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Items stand on every other row: k = 0 gives row 6 and k = 5 gives row 16, which leaves
        // rows 18 and 20 for items 7 and 8.
        const int row = 6 + 2 * static_cast<int>(k);
        EXPECT_EQ(program.row_text(row).substr(1, items[k].size()), items[k]) << "row " << row;
    }
    EXPECT_EQ(program.row_text(18).substr(1, std::string_view(edition.item_7).size()),
              edition.item_7);
    EXPECT_EQ(program.row_text(20).substr(1, 7), "8. QUIT");
    EXPECT_FALSE(program.is_reverse(20, 2));
    EXPECT_TRUE(program.wait_for_text_at(22, 27, "<<ENTER CHOICE BY NUMBER>>"));
    EXPECT_TRUE(reverse_at(program, 22, 27, 26));

    EXPECT_TRUE(quits_from_main_menu(program));
    // Looked at only after the program has ended, since the sequences that hand the terminal back
    // are among the last it writes.
    EXPECT_TRUE(terminal_restored(program.raw_output()));
    // No menu item but quitting was chosen, so a plain run is enough to create the win list file.
    EXPECT_TRUE(fs::exists(folder.path / edition.win_list_file));
}

TEST(FrameEndToEnd, KeyDuringStartUpPauseEndsItAndIsNoMenuChoice) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    ASSERT_TRUE(program.wait_for_text_at(6, 34, " LOTTO VARKO ")) << program.screen_text();
    // Taken before the key is sent, so the measured time covers the whole way from the key to the
    // menu.
    const auto pressed = std::chrono::steady_clock::now();
    // 8 would quit at the main menu.
    program.send("8");
    ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW...", 4.0))
        << program.screen_text();
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    EXPECT_LT(waited, 4.0);
    program.settle(0.5);
    // A result of -1 means that the program is still running after the given time. Had the 8 been
    // kept for the menu, the program would have quit during this wait or the one before it.
    EXPECT_EQ(program.wait_exit(0.3), -1) << "the key of the pause was taken as a choice";
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST(FrameEndToEnd, KeysWithoutACharacterAreIgnoredAtTheMainMenu) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    // Each carries a menu digit that must not leak out of its sequence.
    const std::vector<std::string> keys{
        "\x1b"
        "7",
        "\x1b[17~",
        "\x1b[1;5A",
        "\x1bOP",
        "\x1b[A",
        "\xc3\xa9",
        "\x1b"};
    // Each key is sent on its own with a pause behind it, so that its bytes are not joined with
    // those of the next. ESC and 7 are two literals in the list because "\x1b7" would be read as
    // one hexadecimal escape. The lone ESC comes last, where nothing can follow to complete a
    // sequence.
    for (const std::string& key : keys) {
        program.send(key);
        program.settle(0.15);
    }
    // A program reading keys through curses holds a lone ESC back for a while to see whether a
    // sequence follows; this longer pause gives it time to be delivered.
    program.settle(0.5);
    // The lotto menu must still stand: a leaked 7 would have started the other edition, a leaked 1
    // would have opened another screen.
    EXPECT_EQ(program.row_text(2).substr(34, 11), "LOTTO VARKO") << program.screen_text();
    EXPECT_EQ(program.wait_exit(0.2), -1);
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST(FrameEndToEnd, ItemSevenStartsTheOtherEditionBothWays) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    ASSERT_TRUE(send_and_wait_for(program, "7", 6, 33, " LOTTARIO VARKO "));
    ASSERT_TRUE(program.wait_for_text_at(10, 35, "Version 2.1")) << program.screen_text();
    // The edition just started shows its own start-up screen on the same terminal, so that has to
    // be passed again after each switch.
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    EXPECT_EQ(program.row_text(18).substr(1, 19), "7. LOAD LOTTO VARKO");
    ASSERT_TRUE(send_and_wait_for(program, "7", 6, 34, " LOTTO VARKO "));
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    EXPECT_TRUE(quits_from_main_menu(program));
    // The output now holds the screens of three starts, and the check judges the last of them.
    EXPECT_TRUE(terminal_restored(program.raw_output()));
    // Both ran in the same current directory.
    EXPECT_TRUE(fs::exists(folder.path / "winlst"));
    EXPECT_TRUE(fs::exists(folder.path / "Rinlst"));
}

TEST(FrameEndToEnd, MissingOtherEditionSaysWhyAtTheContinuePrompt) {
    TempFolder folder;
    // The program is copied alone into the empty folder, which is also its current directory, so
    // there is no rvarko beside it to start.
    const fs::path copy = folder.path / "lvarko";
    fs::copy_file(kLotto, copy);
    PtyProgram program(copy.string(), folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    ASSERT_TRUE(send_and_wait_for(program, "7", 23, 2, "Press <ENTER KEY> to Continue..."));
    program.settle();
    const std::string reason = "Cannot start rvarko: No such file or directory";
    EXPECT_EQ(program.row_text(12).substr(1, reason.size()), reason) << program.screen_text();
    // Blanks out the two expected texts and demands that nothing else is left on any row, so
    // remains of the main menu would be found too. Replacing them by as many blanks keeps the
    // columns of the other characters.
    for (int row = 1; row <= 25; ++row) {
        std::string text = program.row_text(row);
        if (row == 12) text.replace(1, reason.size(), reason.size(), ' ');
        if (row == 23) text.replace(1, 32, 32, ' ');
        EXPECT_EQ(text.find_first_not_of(' '), std::string::npos) << "row " << row << "\n"
                                                                  << program.screen_text();
    }
    EXPECT_TRUE(reverse_at(program, 23, 2, 32));
    EXPECT_EQ(program.bells(), 0);
    // Neither a letter nor the space bar may satisfy this prompt; the menu must stay away until
    // Enter is sent below.
    program.send("x ");
    program.settle();
    EXPECT_FALSE(program.wait_for_text("CHOOSE OPTION BELOW...", 0.2));
    EXPECT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

TEST(FrameEndToEnd, SmallTerminalIsAskedToGrowAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        int rows;
        int columns;
    };
    // The first two cases miss the needed size in one direction only, the third in both; the
    // resize to 25 rows and 80 columns below is enough for each.
    const Case cases[] = {{"23 rows", 23, 80}, {"79 columns", 25, 79}, {"tiny", 10, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PtyProgram program(kLotto, folder.path, c.rows, c.columns);
        ASSERT_TRUE(program.wait_for_text("Please enlarge")) << program.screen_text();
        // Keys are not taken while the terminal is too small.
        program.send(" 8");
        // Had the keys been taken, the blank could have ended the start-up screen and the 8 could
        // have quit at the menu, so a program still running shows that they were not.
        program.settle(0.5);
        EXPECT_EQ(program.wait_exit(0.2), -1);
        // The request is drawn once, not over and over.
        const std::size_t drawn = program.raw_output().size();
        program.settle(0.3);
        EXPECT_EQ(program.raw_output().size(), drawn);
        program.resize(25, 80);
        ASSERT_TRUE(program.wait_for_text("VARKO")) << program.screen_text();
        program.send(" ");
        ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW...", 10.0))
            << program.screen_text();
        EXPECT_FALSE(program.wait_for_text("Please enlarge", 0.3));
        EXPECT_TRUE(quits_from_main_menu(program));
    }
}

TEST_P(FrameEndToEndInEachEdition, WithoutATerminalTheProgramSaysSoAndEnds) {
    const Edition& edition = GetParam();
    const TempFolder folder;
    const auto [status, out, errors] = run_captured(edition.program, {}, folder.path);
    EXPECT_EQ(status, 2) << errors;
    EXPECT_NE(errors.find("terminal"), std::string::npos) << errors;
    // Has to stop the test here: for an empty string find() gives npos and size() - 1 wraps round
    // to the same value, so the check for one line would pass.
    ASSERT_FALSE(errors.empty());
    // The first line end is also the last character, so there is exactly one line and it is ended.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << "curses was started";
}

TEST(FrameEndToEnd, EndingSignalsRestoreTheTerminal) {
    struct Case {
        const char* name;
        int signal_number;
        bool typed;  // sent as a key through the terminal
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false}, {"Ctrl-C", SIGINT, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PtyProgram program(kLotto, folder.path);
        ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
        if (c.typed) {
            program.send("\x03");
        } else {
            ::kill(program.pid(), c.signal_number);
        }
        // The exit status follows the shell's convention for signals: 143 for SIGTERM (15), 129
        // for SIGHUP (1) and 130 for SIGINT (2).
        EXPECT_EQ(program.wait_exit(5.0), 128 + c.signal_number);
        EXPECT_TRUE(program.handed_back()) << "line mode " << program.line_mode();
    }
}

TEST(FrameEndToEnd, QuitLeavesACleanTerminalWithoutAnAlternateScreen) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path, 25, 80, /*alternate_screen=*/false);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    EXPECT_TRUE(quits_from_main_menu(program));
    // Without an alternate screen to leave, nothing brings back what stood there before, so the
    // program itself has to clear all 25 rows.
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(program.row_text(row).find_first_not_of(' '), std::string::npos)
            << "row " << row << "\n"
            << program.screen_text();
    }
}

TEST(FrameEndToEnd, LostTerminalEndsTheProgramEvenWhenHangUpsAreIgnored) {
    TempFolder folder;
    // Started as under nohup: the ignored hang-up signal is inherited.
    struct sigaction ignore {};
    // An ignored signal stays ignored across fork and exec, while a handler function would be
    // reset by exec; that is why the child can be given this state from here.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGHUP, &ignore, &previous);
    // Has to stand between the two sigaction calls: the child is started while the signal is
    // ignored, and the test process gets its own setting back at once.
    PtyProgram program(kLotto, folder.path);
    ::sigaction(SIGHUP, &previous, nullptr);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    program.hang_up();
    // The status is the same 129 as for a hang-up signal that is not ignored.
    EXPECT_EQ(program.wait_exit(5.0), 128 + SIGHUP) << "the program kept waiting for keys";
}

// User plus system CPU time of a process, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
    // Reads the whole file rather than one line, since a command name may even hold a line end.
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string line((std::istreambuf_iterator<char>(stat_file)),
                           std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold blanks, start behind its ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // Counting starts at 3 because the process number and the command name are fields 1 and 2.
    // Field 14 is the user time and field 15 the system time; both already include all threads of
    // the process.
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14 || k == 15) ticks += std::stol(field);
    }
    return ticks;
}

TEST(FrameEndToEnd, IdleMainMenuUsesNoCpu) {
    TempFolder folder;
    PtyProgram program(kLotto, folder.path);
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    // Lets the drawing of the menu finish first, so that its cost does not count as idle time.
    program.settle(0.5);
    const long before = cpu_ticks(program.pid());
    // The wait may last longer than asked on a busy machine, so the limit is set against the time
    // that really passed.
    const auto start = std::chrono::steady_clock::now();
    program.settle(1.0);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long used = cpu_ticks(program.pid()) - before;
    const double used_seconds =
        static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK));
    // At 100 ticks a second, one second of waiting allows fewer than 5 ticks, while a loop that
    // keeps polling without a pause would use close to 100.
    EXPECT_LT(used_seconds, 0.05 * elapsed) << used << " ticks in " << elapsed << " s";
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
