// The start-up screen, the main menu, the prompt routines and the line that names a failure's
// cause, driven through the test console with scripted keys and a fake clock.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "editions/edition.h"
#include "editions/profiles.h"
#include "frame/program.h"
#include "frame/prompts.h"
#include "frame/recovery.h"
#include "groups/working_group.h"
#include "records/win_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::render;
using testing::shows;
using testing::text_at;

// Each test queues keys on the console, calls a screen or input routine, usually through run(),
// and then compares the screen, bells, cursor or files. run() reports how the call ended as a
// word: "returned", "script ended" when the keys ran out at a wait, or another word for a way out,
// such as "main", "quit" or "failure". A feature can be replaced by a recorder() closure that adds
// its name to ran, which shows whether the menu reached it. Session, console and clock last for a
// whole test, so loops clear the screen or the bell count where an earlier case would disturb the
// next.
class FrameScreens : public testing::ScreenTest {
  protected:
    using ScreenTest::ScreenTest;

    // A feature that only notes it ran and goes back to the main menu.
    ScreenAction recorder(std::string name) {
        // The closure holds this, so a table built from it must not outlive the fixture. The
        // default Next{} is the way back to the main menu, which run() reports as "main".
        return [this, name](Session&) {
            ran.push_back(name);
            return Next{};
        };
    }
    std::vector<std::string> ran;
};

// A TEST_P on this class runs once for each edition, so it takes texts that differ between
// editions from the profile. The TEST_F tests can write such texts out, as with "LOTTO VARKO".
class FrameScreensInEachEdition : public testing::InEachEdition<FrameScreens> {};
INSTANTIATE_TEST_SUITE_P(Editions, FrameScreensInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_P(FrameScreensInEachEdition, StartUpScreenTextsPlacesAndColours) {
    const GameProfile& profile = session.profile;
    draw_start_up_screen(session);
    // Only the title's column comes from the profile; the rows and the other columns are literals
    // and must hold in every edition.
    EXPECT_TRUE(shows(screen(), 6, profile.splash_title_column, profile.splash_title));
    EXPECT_TRUE(
        colored(screen(), 6, profile.splash_title_column, profile.splash_title.size(), kReverse));
    EXPECT_TRUE(shows(screen(), 10, 35, profile.version_text));
    EXPECT_TRUE(shows(screen(), 11, 39, "By"));
    EXPECT_TRUE(shows(screen(), 12, 35, profile.author_line));
    EXPECT_TRUE(shows(screen(), 16, 26, profile.release_text));
    EXPECT_TRUE(colored(screen(), 16, 26, profile.release_text.size(), kReverse));
    EXPECT_TRUE(colored(screen(), 10, 35, profile.version_text.size(), kNormal));
    // The title and release text are drawn in reverse video, so drawing must put the normal
    // colours back for whatever is written next.
    EXPECT_EQ(screen().colors(), kNormal);
}

TEST_F(FrameScreens, StartUpPauseLastsFiveSecondsOrEndsAtAKey) {
    // The start at 55 seconds guards against timing by the seconds of the minute: the pause must
    // end at 60.0 to 60.2, past the point where such a count wraps to 0.
    struct Case {
        const char* name;
        double start;      // the clock when the pause begins
        double key_after;  // seconds until a key, or -1 for none
        double lasted_min;
        // Without a key the pause may run 0.2 seconds over its five. A key after 2.0 seconds must
        // end it by 2.01.
        double lasted_max;
    } cases[] = {
        {"no key", 1000.0, -1, 5.0, 5.2},
        {"55 seconds past a minute", 55.0, -1, 5.0, 5.2},
        {"key after two seconds", 1000.0, 2.0, 2.0, 2.01},
    };
    for (const Case& c : cases) {
        clock.seconds = c.start;
        if (c.key_after >= 0) {
            // The passing of time is part of the script, queued ahead of the key, so the key
            // arrives that many seconds into the pause.
            console.pass_time(c.key_after);
            console.type("1");
        }
        start_up_pause(session);
        EXPECT_GE(clock.seconds - c.start, c.lasted_min) << c.name;
        EXPECT_LE(clock.seconds - c.start, c.lasted_max) << c.name;
        EXPECT_TRUE(console.script_empty()) << c.name << ": the key is consumed";
    }
}

TEST_F(FrameScreens, KeyDuringThePauseIsNotAMenuChoice) {
    Features features;
    features.check_for_winner = recorder("check");
    console.type("1");  // during the pause
    // This key is for the menu and quits it. Had the pause left the "1" unread, the menu would
    // have taken that first and "check" would stand in ran.
    console.type("8");
    // run_program deals with the quit itself and returns normally, whereas main_menu called
    // directly ends as "quit".
    EXPECT_EQ(run([&](Session& s) { run_program(s, main_menu_table(s.profile, features)); }),
              "returned");
    EXPECT_TRUE(ran.empty());
}

TEST_P(FrameScreensInEachEdition, MainMenuLayout) {
    const GameProfile& profile = session.profile;
    // With no keys queued the menu is drawn and the run ends at its first wait, which leaves the
    // finished screen to be checked.
    EXPECT_EQ(run([](Session& s) { main_menu(s, main_menu_table(s.profile, Features{})); }),
              "script ended");
    EXPECT_TRUE(shows(screen(), 2, profile.menu_title_column, profile.menu_title));
    EXPECT_TRUE(shows(screen(), 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(colored(screen(), 4, 29, 22, kReverse));
    const std::string items[] = {"1. CHECK FOR WINNER ",
                                 "2. ENTER GROUP PLAYING NUMBERS",
                                 "3. LIST WINNING NUMBERS TO DATE",
                                 "4. LIST GROUP NUMBERS",
                                 "5. QUICK PICK",
                                 "6. FILE UTILITIES",
                                 profile.other_edition_item,
                                 "8. QUIT"};
    // Items stand on every second row: k = 0 is item 1 on row 6 and k = 7 is item 8 on row 20.
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(shows(screen(), 6 + 2 * k, 2, items[k])) << k + 1;
    // The 20 columns are the whole of item 1, its trailing blank included.
    EXPECT_TRUE(colored(screen(), 6, 2, 20, kNormal));
    EXPECT_TRUE(shows(screen(), 22, 27, "<<ENTER CHOICE BY NUMBER>>"));
    EXPECT_TRUE(colored(screen(), 22, 27, 26, kReverse));
}

TEST_F(FrameScreens, MainMenuIgnoresOtherKeysSilently) {
    Features features;
    features.list_group_numbers = recorder("list");
    // The digits 5, 6, 1, 2 and 3 name real items but have no feature here, so they must be passed
    // over like the letters. 7 and 8 are kept out because they act even with an empty Features.
    console.type("\r a9 0\b56123x4");  // only 4 is wired here
    // The result of main_menu is returned to run(), so "main" is the recorder's own Next{} coming
    // through the menu unchanged.
    EXPECT_EQ(run([&](Session& s) { return main_menu(s, main_menu_table(s.profile, features)); }),
              "main");
    EXPECT_EQ(ran, std::vector<std::string>{"list"});
    EXPECT_EQ(console.bells, 0);
    EXPECT_TRUE(shows(screen(), 2, 35, "LOTTO VARKO")) << "nothing was echoed or redrawn";
    EXPECT_EQ(text_at(screen(), 24), "");
}

TEST_F(FrameScreens, QuitClearsTheScreen) {
    console.type("8");
    EXPECT_EQ(run([](Session& s) { main_menu(s, main_menu_table(s.profile, Features{})); }),
              "quit");
    // Rows count from 1 to 25, and the bottom row must be blank as well.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(text_at(screen(), row), "") << row;
}

TEST_F(FrameScreens, OtherEditionReplacesTheProgram) {
    starter.succeeds = true;
    console.type("7");
    EXPECT_EQ(run([](Session& s) { main_menu(s, main_menu_table(s.profile, Features{})); }),
              "replaced");
    // The other program is started by its bare name, once, with nothing else in the list.
    EXPECT_EQ(starter.started, std::vector<std::string>{"rvarko"});
    // The terminal is given up before the start. On success nothing takes it back here, unlike the
    // failed start in the next test.
    EXPECT_EQ(console.suspends, 1);
}

TEST_F(FrameScreens, MissingOtherEditionSaysWhyAtTheContinuePrompt) {
    starter.succeeds = false;
    // Six seconds outlast the five-second start-up pause, so the 7 that follows reaches the menu
    // instead of ending the pause.
    console.pass_time(6);
    console.type("7");
    EXPECT_EQ(run([](Session& s) { run_program(s, main_menu_table(s.profile, Features{})); }),
              "script ended");
    EXPECT_EQ(starter.started, std::vector<std::string>{"rvarko"});
    EXPECT_EQ(console.resumes, 1) << "the terminal is taken back after the failed start";
    // Apart from the failure's line and the prompt, the screen must be blank, so no part of the
    // menu may remain.
    for (int row = 1; row <= 25; ++row) {
        if (row != 12 && row != 23) {
            EXPECT_EQ(text_at(screen(), row), "") << render(screen());
        }
    }
    // The text is read from column 1, hence the leading blank before a line that starts in column
    // 2.
    EXPECT_EQ(text_at(screen(), 12), " Cannot start rvarko: No such file or directory");
    EXPECT_TRUE(colored(screen(), 12, 2, 46, kNormal));
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <ENTER KEY> to Continue..."));
    EXPECT_EQ(console.bells, 0);
}

TEST_F(FrameScreens, GeneralPathNamesWhatFailedAndWhy) {
    const std::string long_name(100, 'G');
    struct Case {
        const char* name;
        Failure failure;
        // Columns 2 to 80 hold 79 characters, so the long name is cut: "Cannot read " takes 12 and
        // leaves room for 67 of the 100 letters. In the control bytes case the escape and the
        // carriage return each become one "?", so neither can act on the terminal.
        std::string line;  // row 12 from column 2
    } cases[] = {
        {"win list in a folder that cannot be written",
         {FailureKind::Other, "", FileError("create", path("winlst"), EACCES).what},
         "Cannot create winlst: Permission denied"},
        {"full disk",
         {FailureKind::Other, "", FileError("save", path("lotlist"), ENOSPC).what},
         "Cannot save lotlist: No space left on device"},
        {"a group file's read",
         {FailureKind::Other, "", FileError("read", long_name, EIO).what},
         ("Cannot read " + long_name).substr(0, 79)},
        {"control bytes", {FailureKind::Other, "", "bad\x1b[2Jname\r"}, "bad?[2Jname?"},
    };
    for (const Case& c : cases) {
        // The screen is filled by hand before each case to show what recovery keeps and what it
        // wipes: row 5 stays, row 12 is replaced and row 24 is blanked.
        session.screen().clear();
        session.screen().locate(5, 2);
        session.screen().write("what the failed screen drew");
        // The old row is 70 characters long. The shortest failure line has 12, so writing it
        // without blanking the rest of the row would leave 58 old characters behind it.
        session.screen().locate(12, 2);
        session.screen().write(
            "a row of the failed screen that is longer than the line of the failure");
        // A question left standing below the continue prompt would seem to ask for an answer, so
        // this row has to be empty afterwards.
        session.screen().locate(24, 2);
        session.screen().write("ARE THE NUMBERS CORRECT (Y,N)?");
        EXPECT_EQ(run([&](Session& s) { recover(c.failure, s); }), "script ended") << c.name;
        EXPECT_EQ(text_at(screen(), 12, 2), c.line) << c.name << "\n" << render(screen());
        EXPECT_TRUE(shows(screen(), 5, 2, "what the failed screen drew")) << c.name;
        EXPECT_EQ(text_at(screen(), 23), " Press <ENTER KEY> to Continue...") << c.name;
        EXPECT_EQ(text_at(screen(), 24), "") << c.name;
    }
    EXPECT_EQ(console.bells, 0);
}

TEST_F(FrameScreens, WinListThatCannotBeOpenedIsSaidOnceThenTheMenu) {
    // A link stands where the win list goes: it can be neither created nor opened, as in a
    // folder the player cannot write.
    std::filesystem::remove(path("winlst"));
    // Creating a link fails if its name is taken, which is why any win list already there is
    // removed first.
    std::filesystem::create_symlink("elsewhere", path("winlst"));
    Features features;
    features.list_group_numbers = recorder("list");
    console.pass_time(6);
    EXPECT_EQ(run([&](Session& s) { run_program(s, main_menu_table(s.profile, features)); }),
              "script ended");
    // A link to another name is no loop. Opening reports this error for a link when told not to
    // follow one at the end of the path, so the text also shows that the link is not followed.
    EXPECT_EQ(text_at(screen(), 12), " Cannot open winlst: Too many levels of symbolic links")
        << render(screen());
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <ENTER KEY> to Continue..."));

    // The same session again (a key passes the start-up screen): neither its set-up nor the
    // one at the return from item 4 says it again.
    console.type("x4");
    EXPECT_EQ(run([&](Session& s) { run_program(s, main_menu_table(s.profile, features)); }),
              "script ended");
    EXPECT_EQ(ran, std::vector<std::string>{"list"});
    EXPECT_TRUE(shows(screen(), 4, 29, "CHOOSE OPTION BELOW...")) << render(screen());
    // Only the message is held back the second time. Opening the list still gives the error and no
    // file, so a caller has to check for the file whenever it opens the list.
    EXPECT_FALSE(open_win_list(session).file.has_value());
    EXPECT_TRUE(open_win_list(session).error.has_value());
}

TEST_F(FrameScreens, WaitRoutinesAcceptOnlyTheirKeys) {
    struct Case {
        const char* name;
        // The routines answer with different types or with nothing, so each is wrapped to give a
        // string and one loop can check them all.
        std::function<std::string(Console&)> wait;
        // The accepted key comes last. In "ax\r y" the routine must pass over a, x, ENTER and the
        // space before it answers yes at y.
        const char* keys;
        const char* result;  // what the routine answered
        std::size_t left;    // keys left unread
    } cases[] = {
        {"yes", [](Console& c) { return std::string(wait_yes_no(c) ? "yes" : "no"); }, "ax\r y",
         "yes", 0},
        {"no", [](Console& c) { return std::string(wait_yes_no(c) ? "yes" : "no"); }, "1N", "no",
         0},
        {"space",
         [](Console& c) {
             wait_space_bar(c);
             return std::string("space");
         },
         "\rq ", "space", 0},
        {"space or enter", [](Console& c) { return std::string(1, wait_space_or_enter(c)); }, "x\r",
         "\r", 0},
        {"enter",
         [](Console& c) {
             wait_enter(c);
             return std::string("enter");
         },
         " y\r", "enter", 0},
        {"quit", [](Console& c) { return std::string(wait_quit_or_reenter(c) ? "q" : "r"); }, "xq",
         "q", 0},
        {"re-enter", [](Console& c) { return std::string(wait_quit_or_reenter(c) ? "q" : "r"); },
         "R", "r", 0},
    };
    for (const Case& c : cases) {
        console.type(c.keys);
        EXPECT_EQ(c.wait(console), c.result) << c.name;
        // An empty script shows that the routine read as far as the accepted key and did not
        // settle for an earlier one.
        EXPECT_TRUE(console.script_empty()) << c.name;
        EXPECT_EQ(text_at(screen(), 1), "") << c.name << ": nothing is shown";
    }
    EXPECT_EQ(console.bells, 0);
}

TEST_F(FrameScreens, TypedLinesEchoAndEdit) {
    session.screen().locate(7, 12);
    // The backspace takes out the x, so 4, x, backspace, 5 gives 45, and the 5 lands in the column
    // where the x stood.
    console.type("4x\b5\r");
    EXPECT_EQ(read_typed_number(console), 45);
    EXPECT_TRUE(shows(screen(), 7, 12, "45 "));

    session.screen().locate(9, 2);
    console.type_line("  SMITHS ");
    EXPECT_EQ(read_typed_text(console), "SMITHS");
    session.screen().locate(10, 2);
    // Blanks at both ends are kept by read_typed_line, while read_typed_text above cuts them off.
    console.type_line("  3 tickets ");
    EXPECT_EQ(read_typed_line(console), "  3 tickets ");
}

TEST_F(FrameScreens, CursorShowsWhereTheNextTypedCharacterGoesAndHidesAtKeyWaits) {
    using Place = testing::TestConsole::CursorPlace;
    // An empty place in the record means that the cursor was hidden while the console waited for
    // that key.
    const Place hidden = std::nullopt;
    session.screen().locate(7, 12);
    console.type("4x\b5\r");
    EXPECT_EQ(read_typed_number(console), 45);
    // There is one entry for each of the five keys, taken before it is read: 4 at column 12, x at
    // 13, the backspace at 14, then 5 back at 13 and ENTER at 14.
    EXPECT_EQ(console.cursor_at_waits,
              (std::vector<Place>{std::pair{7, 12}, std::pair{7, 13}, std::pair{7, 14},
                                  std::pair{7, 13}, std::pair{7, 14}}));
    EXPECT_FALSE(console.cursor_shown()) << "hidden again once the line is read";

    // A refused line's next try goes on the row below, and the cursor with it.
    console.cursor_at_waits.clear();
    session.screen().locate(9, 5);
    // The first ENTER refuses "a". The second enters an empty line, which counts as 0 and ends the
    // read.
    console.type("a\r\r");
    read_typed_number(console);
    ASSERT_EQ(console.cursor_at_waits.size(), 3u);
    // The third wait is the first of the new try. It stands at column 31 and not under the old
    // column 5, because the notice comes first on that row.
    EXPECT_EQ(console.cursor_at_waits[2], Place(std::pair{10, 31}));

    console.cursor_at_waits.clear();
    console.type("y");
    wait_yes_no(console);
    console.type("1");
    wait_for_key(console, "12");
    EXPECT_EQ(console.cursor_at_waits, (std::vector<Place>{hidden, hidden}));

    // Leaving in the middle of a line (a signal, the end of a script) hides it too.
    console.cursor_at_waits.clear();
    // There is no ENTER, so the read is left at a wait and not by its normal end; the cursor must
    // be hidden on that way out too.
    console.type("12");
    EXPECT_EQ(run([](Session& s) { read_typed_text(s.console); }), "script ended");
    EXPECT_FALSE(console.cursor_shown());
}

TEST_F(FrameScreens, TypedLineNeverPassesColumnEighty) {
    session.screen().locate(20, 75);
    // Columns 75 to 80 have six cells, so six of the twenty letters are kept. The tab and the
    // escape add nothing either, and ENTER still ends the line.
    console.type(std::string(20, 'a') + "\t\x1b" + "\r");
    EXPECT_EQ(read_typed_text(console), "aaaaaa");
    EXPECT_TRUE(shows(screen(), 20, 75, "aaaaaa"));
    // Text that wrapped past the last column would show up on this row.
    EXPECT_EQ(text_at(screen(), 21), "");
}

TEST_F(FrameScreens, TypedCharactersOutsidePrintableAsciiBeepOnceEach) {
    struct Case {
        const char* name;
        // A character outside ASCII arrives as several UTF-8 bytes but must beep once, so the
        // first byte takes its continuation bytes with it: C3 89 C3 89 beeps twice, not four
        // times. In C9 followed by Q, the Q continues nothing and is kept after one beep. Some
        // literals are split because a following 5 or A would be read as another digit of the hex
        // escape.
        const char* typed;
        const char* taken;
        int bells;
    } cases[] = {
        {"two-byte character", "\xC3\x89QUIPE", "QUIPE", 1},
        {"three-byte character",
         "\xE2\x82\xAC"
         "5",
         "5", 1},
        {"four-byte character alone", "\xF0\x9F\x98\x80", "", 1},
        {"two characters", "\xC3\x89\xC3\x89", "", 2},
        {"control characters",
         "\t\x01"
         "A",
         "A", 2},
        {"a byte that continues nothing",
         "\x89"
         "A",
         "A", 1},
        {"a first byte without its continuation", "\xC9Q", "Q", 1},
        {"printable only", "SMITHS", "SMITHS", 0},
    };
    for (const Case& c : cases) {
        // The bells add up on the console, so each case has to start again from zero.
        console.bells = 0;
        session.screen().locate(9, 2);
        console.type_line(c.typed);
        EXPECT_EQ(read_typed_text(console), c.taken) << c.name;
        EXPECT_EQ(console.bells, c.bells) << c.name;
    }
}

TEST_F(FrameScreens, NotANumberIsRefusedAndAskedAgainOnTheNextRow) {
    struct Case {
        const char* name;
        int row;         // of the question
        // A refusal normally uses the row below the question. On row 24 it stays on the same row,
        // so that row 25 remains empty.
        int notice_row;  // where every refused line's notice and the next try go
    } cases[] = {{"mid-screen", 7, 8}, {"on row 24", 24, 24}};
    for (const Case& c : cases) {
        session.screen().clear();
        session.screen().locate(1, 2);
        session.screen().write("TITLE");
        session.screen().locate(c.row, 12);
        // Thirty refusals are more than the screen has rows, so a notice that moved down one row
        // each time would run off the bottom or scroll the title away.
        for (int k = 0; k < 30; ++k)
            console.type_line("abc");
        // A number followed by words is refused as a whole and not read as 3.
        console.type_line("3 tickets");
        // Exponents are accepted, so this line is the number 15 and ends the read.
        console.type_line("1.5e1");
        EXPECT_EQ(read_typed_number(console), 15) << c.name;
        EXPECT_TRUE(shows(screen(), 1, 2, "TITLE")) << c.name << ": the screen never scrolls";
        EXPECT_EQ(text_at(screen(), c.notice_row + 1), "") << c.name << "\n" << render(screen());
        EXPECT_EQ(text_at(screen(), 25), "") << c.name;
        if (c.row != c.notice_row) {
            // The number taken stands at its question; the notice and the refused line go.
            EXPECT_EQ(text_at(screen(), c.row, 12), "1.5e1") << c.name << "\n" << render(screen());
            EXPECT_EQ(text_at(screen(), c.notice_row), "") << c.name << "\n" << render(screen());
        } else {
            // Question and notice share row 24, so the number has no fixed column here and is
            // searched for along the row.
            EXPECT_NE(text_at(screen(), c.notice_row, 2).find("1.5e1"), std::string::npos)
                << c.name << "\n"
                << render(screen());
        }
    }
    // These refusals are told by the notice alone, whereas the entry of different numbers below
    // beeps.
    EXPECT_EQ(console.bells, 0);
}

TEST_F(FrameScreens, DifferentNumbersUnderTheEntryRules) {
    struct Case {
        const char* name;
        std::vector<int> before;  // numbers already taken, which the typed ones must differ from
        // In the first case 50 is above 49, 7.5 is a fraction, -3 is negative and the second 12 is
        // a repeat, which makes four beeps. The 12, 49 and 1 are taken in the order typed.
        std::vector<std::string> lines;
        EntryEnd end;
        std::vector<int> taken;
        int bells;
    } cases[] = {
        {"refusals asked again",
         {},
         {"50", "7.5", "-3", "12", "12", "49", "1"},
         EntryEnd::Complete,
         {12, 49, 1},
         4},
        {"one of those before", {8, 9}, {"9", "8", "10"}, EntryEnd::Complete, {8, 9, 10}, 2},
        {"0 after one number", {}, {"4", "0"}, EntryEnd::Abandoned, {4}, 0},
        {"an empty line", {}, {""}, EntryEnd::Abandoned, {}, 0},
        {"the random request", {}, {"5", "99"}, EntryEnd::RandomRequested, {5}, 0},
    };
    for (const Case& c : cases) {
        session.screen().clear();
        console.bells = 0;
        // The count covers the numbers held before, so {8, 9} needs only one more. The random
        // request, 99, lies above the highest number 49, yet it must end the entry without a beep
        // and not be refused as too high.
        const NumberEntry entry{
            .count = 3,
            .first_row = 9,
            .label = [](int k) { return "NUMBER " + std::to_string(k) + ":"; },
            .random_request = 99,
        };
        for (const std::string& line : c.lines)
            console.type_line(line);
        // The list goes in with the earlier numbers and accepted ones are added to it. An entry
        // that is abandoned keeps what it took, as {4} shows.
        std::vector<int> numbers = c.before;
        EXPECT_EQ(read_different_numbers(console, 49, entry, numbers), c.end) << c.name;
        EXPECT_EQ(numbers, c.taken) << c.name;
        EXPECT_EQ(console.bells, c.bells) << c.name;
        // Number k is asked at row 8 + k after its label, whatever was refused there before.
        const int asked = static_cast<int>(numbers.size()) - (c.end == EntryEnd::Complete ? 1 : 0);
        // The label is that of the last question asked. A complete entry of three gives asked = 2,
        // "NUMBER 3:" on row 11; one abandoned after one number gives asked = 1, "NUMBER 2:" on
        // row 10.
        const std::string label = "NUMBER " + std::to_string(asked + 1) + ":";
        EXPECT_TRUE(shows(screen(), 9 + asked, 2, label)) << c.name << "\n" << render(screen());
        EXPECT_TRUE(colored(screen(), 9 + asked, 2, label.size(), kReverse)) << c.name;
    }
}

TEST_F(FrameScreens, EmptyLineIsZero) {
    console.type_line("");
    // An empty line and a typed 0 give the same value, in keeping with the entry rules above,
    // where both abandon the entry.
    EXPECT_EQ(read_typed_number(console), 0);
}

TEST_F(FrameScreens, HintsLeaveNormalColours) {
    // Starting in reverse video shows that the hint itself puts the normal colours back.
    session.screen().color(kReverse);
    show_abort_hint(session.screen());
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 50, 26, kReverse));
    EXPECT_EQ(screen().colors(), kNormal);

    session.screen().color(kNormal);
    show_abort_hint_centred(session.screen());
    EXPECT_TRUE(shows(screen(), 23, 27, "Press <ENTER KEY> to Abort"));

    // This hint must appear in normal colours although reverse was set before it, so it cannot
    // rely on the colours it finds.
    session.screen().color(kReverse);
    show_main_menu_hint(session.screen(), session.profile);
    EXPECT_TRUE(shows(screen(), 23, 25, "Press <ENTER KEY> For Main Menu"));
    EXPECT_TRUE(colored(screen(), 23, 25, 31, kNormal));
    EXPECT_EQ(screen().colors(), kNormal);
}

TEST_F(FrameScreens, QuitOrReenter) {
    console.type("xR");
    EXPECT_EQ(run([](Session& s) { ask_quit_or_reenter(s.console); }), "returned");
    EXPECT_TRUE(shows(screen(), 24, 2, "Press <Q> to Quit or <R> to Re-enter Last Number"));
    EXPECT_TRUE(colored(screen(), 24, 2, 48, kReverse));
    console.type("q");
    // R returns to the caller, which can then ask again. Q does not return: it leaves for the main
    // menu from inside the routine.
    EXPECT_EQ(run([](Session& s) { ask_quit_or_reenter(s.console); }), "main");
}

// The frame keeps what the features give it without knowing it: values made fresh by a reset
// (in place, so a reference held across it stays good) and steps run after the clear and the
// reseed, in the order given, the first that fails ending the set-up.
TEST_F(FrameScreens, ResetMakesTheValuesFreshThenRunsTheStepsInOrder) {
    struct Tally {
        std::vector<std::string> seen;
    };
    struct Other {
        int number = 7;
    };
    // The reference is taken before the reset and used after it, to show that the value is renewed
    // at the same address.
    Tally& tally = session.value<Tally>();
    tally.seen = {"before"};
    session.value<Other>().number = 9;
    std::vector<std::string> steps;
    session.on_reset([&](Session& s) {
        // One string records everything the first step can see, so it proves the order: the
        // reseed, the cleared row and the emptied tally all came before the step ran.
        steps.push_back("first after " + std::to_string(random.reseeds) + " reseeds, row 1 '" +
                        text_at(s.screen(), 1) + "', tally " +
                        std::to_string(s.value<Tally>().seen.size()));
    });
    session.on_reset([&](Session&) {
        steps.push_back("second");
        // The failure leaves the reset at once, so "third" must be missing from the recorded
        // steps.
        fail("the second step");
    });
    session.on_reset([&](Session&) { steps.push_back("third"); });
    session.screen().put(1, 1, "left on the screen");
    // Set-up may already have reseeded, so the count is compared with its value just before the
    // reset and not with a fixed number.
    const int reseeds = random.reseeds;

    EXPECT_EQ(run([](Session& s) { s.reset_working_state(); }), "failure");
    EXPECT_EQ(failure->detail, "the second step");
    EXPECT_EQ(steps, (std::vector<std::string>{"first after " + std::to_string(reseeds + 1) +
                                                   " reseeds, row 1 '', tally 0",
                                               "second"}));
    EXPECT_EQ(&session.value<Tally>(), &tally);
    EXPECT_TRUE(tally.seen.empty());
    // The value is 7, the member's own default, and not 0: a fresh value is constructed, not
    // filled with zeros.
    EXPECT_EQ(session.value<Other>().number, 7);
}

TEST_F(FrameScreens, ResetGivesAFreshStateAndReseeds) {
    // The tickets and the name are changed first, so that the empty values below can only come
    // from the reset.
    working_group(session).tickets.resize(80);
    working_group(session).name = "SMITHS";
    const int reseeds = random.reseeds;
    session.reset_working_state();
    EXPECT_TRUE(working_group(session).tickets.empty());
    EXPECT_EQ(working_group(session).name, "");
    EXPECT_EQ(random.reseeds, reseeds + 1);
    EXPECT_TRUE(open_win_list(session).file.has_value());
    EXPECT_EQ(read_file("winlst"), "") << "the win list is created empty at set-up";
}

}  // namespace
}  // namespace varko
