// The wheel on the test console: the key count and the keys with their ways out and refusals,
// the working notice and its counter, the two-column ticket screen, the printout through the
// test printer and the saving as a group.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "editions/edition.h"
#include "editions/profiles.h"
#include "frame/recovery.h"
#include "groups/group_files.h"
#include "groups/working_group.h"
#include "numbers/wheel_screen.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::render;
using testing::shows;
using testing::text_at;

// Each test queues its keystrokes on the console first and then calls run(), which drives the
// screen code until it either leaves for a named place or finds the script used up. "script ended"
// therefore means the screen is still waiting for a key, and what it shows at that moment can be
// checked.
class WheelScreens : public testing::ScreenTest {
  protected:
    using ScreenTest::ScreenTest;

    // The keys after the key count; the tickets are then generated and shown.
    void type_keys(const std::vector<int>& keys) {
        // The key count is one keystroke with no Enter after it, while each key number is a line
        // ended by Enter. Keep the list at five numbers or fewer, so that the count stays a single
        // digit.
        console.type(std::to_string(keys.size()));
        for (const int key : keys)
            console.type_line(std::to_string(key));
    }
    // k counts tickets from 1 as the screen does, hence the index k - 1. The working group holds
    // the tickets to compare with only after run() has drawn them.
    std::string ticket_entry(int k) {
        return console_number(k) + ". " + ticket_text(working_group(session).tickets[k - 1]);
    }
};

class WheelScreensInEachEdition : public testing::InEachEdition<WheelScreens> {};
INSTANTIATE_TEST_SUITE_P(Editions, WheelScreensInEachEdition, testing::each_edition(),
                         testing::edition_name);

// The lines of a printout, split at each CR LF.
std::vector<std::string> printed_lines(const std::string& job) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A carriage return not followed by a line feed stays in its line: CR LF, A, CR LF, CR, CR LF
    // gives an empty line, then A, then a lone CR. Text after the last CR LF would be dropped,
    // which is why the final value of start is compared with the size.
    for (std::size_t end; (end = job.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(job.substr(start, end - start));
    EXPECT_EQ(start, job.size()) << "the printout ends with CR LF";
    return lines;
}

TEST_F(WheelScreens, KeyCountScreenAndItsWaysOut) {
    EXPECT_EQ(run(run_wheel), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "ENTER # of KEYS to Wheel (1-5)"));
    EXPECT_TRUE(colored(screen(), 12, 2, 30, kReverse));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));

    // script_empty proves that the last key was the one that left. In "69x" the 6 and the 9 each
    // bring the question back and x leaves; had the 6 left at once, "9x" would remain unread.
    for (const char* keys : {"0", "\r", "x", " ", "7\r", "69x"}) {
        console.type(keys);
        EXPECT_EQ(run(run_wheel), "quick pick") << keys;
        EXPECT_TRUE(console.script_empty()) << keys;
    }
    // 6 to 9 show the question again.
    console.type("8");
    EXPECT_EQ(run(run_wheel), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "ENTER # of KEYS to Wheel (1-5)"));
    EXPECT_EQ(console.bells, 0);
}

TEST_F(WheelScreens, KeysOutOfRangeFractionalOrRepeatedAreRefusedInPlace) {
    // Of the six lines only the first 7 is accepted, so five bells ring: 50 is above the 49
    // numbers of this edition, and the second 7 repeats key 1. 0.5 must be refused as a fraction,
    // because cutting it to 0 would abandon the item.
    console.type("2");
    for (const char* typed : {"50", "7.5", "0.5", "-3", "7", "7"})
        console.type_line(typed);
    EXPECT_EQ(run(run_wheel), "script ended");
    EXPECT_EQ(console.bells, 5);
    EXPECT_TRUE(shows(screen(), 9, 2, "ENTER NUMBER  1  :7"));
    EXPECT_TRUE(colored(screen(), 9, 2, 18, kReverse));
    EXPECT_EQ(text_at(screen(), 10), " ENTER NUMBER  2  :") << "the repeated 7 is gone";
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));

    // 0 or an empty line abandons the item at any key.
    for (const char* typed : {"0", ""}) {
        console.type("3");
        console.type_line("12");
        console.type_line(typed);
        EXPECT_EQ(run(run_wheel), "quick pick") << '"' << typed << '"';
    }
    EXPECT_TRUE(printer.jobs.empty());
}

// Records the working notice as the tickets are drawn: the counter at each random draw.
class WatchingRandom final : public RandomSource {
  public:
    explicit WatchingRandom(const Screen& screen) : screen_(screen) {}
    void reseed() override { inner_.reseed(); }
    double next_unit() override {
        const std::string counter = text_at(screen_, 12, 45);
        // Several draws can fall under one counter value, so a value is stored only when it
        // differs from the last one stored. The result is the sequence of displayed counters, not
        // one entry per draw.
        if (counters.empty() || counters.back() != counter) counters.push_back(counter);
        // An empty counter has no characters whose colors could be checked, so draws made before
        // the first count are left out here.
        if (!counter.empty() && !colored(screen_, 12, 45, counter.size(), kReverse)) ++plain;
        if (!colored(screen_, 12, 25, 18, kBlinking)) ++plain;
        notice = text_at(screen_, 12, 25).substr(0, 18);
        return inner_.next_unit();
    }
    std::vector<std::string> counters;
    std::string notice;
    int plain = 0;

  private:
    const Screen& screen_;
    testing::FakeRandom inner_;
};

TEST_F(WheelScreens, CounterRunsWhileTheTicketsAreDrawn) {
    WatchingRandom watcher(screen());
    // The watcher needs a platform of its own, and so a second session, but console, clock,
    // printer and data folder are the fixture's. Keys queued by type_keys thus reach the watched
    // session, and the lambda ignores the session that run() passes in.
    Platform watched{clock, watcher, printer, starter, DataFolder(folder_)};
    Session watched_session(session.profile, console, watched);
    add_feature_set_up(watched_session);
    watched_session.set_up_working_state();
    type_keys({20});
    EXPECT_EQ(run([&](Session&) { run_wheel(watched_session); }), "script ended");
    // One key in the Lotto edition: nine full tickets, then the last one with its fillers.
    const std::vector<std::string> counted{"",   " 1", " 2", " 3", " 4", " 5",
                                           " 6", " 7", " 8", " 9", " 10"};
    // With one key, 48 other numbers go five to a ticket: nine tickets use 45, and the tenth gets
    // the last 3 and two fillers. The leading empty string comes from draws made before a counter
    // is shown.
    EXPECT_EQ(watcher.counters, counted);
    EXPECT_EQ(watcher.notice, "generating number>");
    EXPECT_EQ(watcher.plain, 0) << "the notice blinks and the counter is in reverse video";
}

TEST_F(WheelScreens, FiveKeysMakeFortyFourTicketsInTwoColumns) {
    type_keys({5, 3, 1, 4, 2});  // shown ascending whatever the order typed
    EXPECT_EQ(run(run_wheel), "script ended");
    ASSERT_EQ(working_group(session).tickets.size(), 44u);
    std::set<std::string> others;
    for (int k = 1; k <= 22; ++k) {
        EXPECT_TRUE(shows(screen(), k, 1, ticket_entry(k))) << k;
        EXPECT_TRUE(shows(screen(), k, 40, ticket_entry(k + 22))) << k;
        for (const int t : {k, k + 22}) {
            const std::string text = ticket_text(working_group(session).tickets[t - 1]);
            // The sixteenth character is the blank in front of the sixth number, so substr(16)
            // holds its digits alone. Of 49 numbers 5 are keys, which leaves 44 others for 44
            // tickets; a set of 44 strings means none came twice.
            EXPECT_EQ(text.substr(0, 16), " 1- 2- 3- 4- 5- ") << t;
            others.insert(text.substr(16));
        }
    }
    EXPECT_EQ(others.size(), 44u) << "each other number on one ticket";
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to PRINT these numbers? (y,n)"));
    EXPECT_TRUE(colored(screen(), 24, 2, 44, kNormal));
    EXPECT_EQ(text_at(screen(), 23), "");

    type_keys({5, 3, 1, 4, 2});
    console.type("xn");  // any other key is ignored; N: not printed
    EXPECT_EQ(run(run_wheel), "script ended");
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to Save these numbers? (y,n) "));
    EXPECT_TRUE(colored(screen(), 24, 2, 44, kReverse));
    // The save question has 43 characters and the print question before it 44, so its trailing
    // blank is what wipes the old closing parenthesis.
    EXPECT_EQ(text_at(screen(), 24), " Would you like to Save these numbers? (y,n)");

    type_keys({5, 3, 1, 4, 2});
    console.type("nn");
    EXPECT_EQ(run(run_wheel), "quick pick");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(read_file("lotlist"), "<missing>");
}

TEST_F(WheelScreens, PrintoutOfAnEvenCountThenSavedAsAGroup) {
    type_keys({20});
    console.type("y");
    console.type("y");
    console.type_line("WHEEL");
    EXPECT_EQ(run(run_wheel), "quick pick");
    const WorkingGroup& state = working_group(session);
    ASSERT_EQ(state.tickets.size(), 10u);
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::vector<std::string> lines = printed_lines(printer.jobs[0]);
    // An empty line, five lines of two tickets, and the closing carriage return.
    ASSERT_EQ(lines.size(), 7u) << printer.jobs[0];
    EXPECT_EQ(lines[0], "");
    for (int k = 1; k <= 5; ++k) {
        const std::string left = ticket_entry(k);
        EXPECT_EQ(lines[k].substr(0, left.size()), left) << k;
        EXPECT_EQ(lines[k].substr(left.size(), 41 - left.size()),
                  std::string(41 - left.size(), ' '))
            << k;
        EXPECT_EQ(lines[k].substr(41), ticket_entry(k + 5)) << "right half at the 42nd character";
    }
    EXPECT_EQ(lines[6], "\r");

    EXPECT_EQ(read_file("lotlist"), "1\r\n\"WHEEL\"\r\n");
    EXPECT_EQ(read_file("WHEEL"), group_file_bytes(state.tickets));
    EXPECT_EQ(read_file("WHEEL").substr(0, 4), "10\r\n");
}

TEST_P(WheelScreensInEachEdition, PrintoutOfAnOddCountLeavesItsLastLineToTheCarriageReturn) {
    const int maxnum = session.profile.maxnum;
    // Four keys: the other numbers two a ticket, an odd count in both editions (23 and 21).
    const int count = (maxnum - 4 + 1) / 2;
    ASSERT_EQ(count % 2, 1);
    // The left column takes the extra ticket: 49 numbers give (49 - 4 + 1) / 2 = 23 tickets, 12 on
    // the left and 11 on the right.
    const int half = (count + 1) / 2;
    type_keys({maxnum, 1, 2, 3});
    console.type("yn");
    EXPECT_EQ(run(run_wheel), "quick pick");
    ASSERT_EQ(working_group(session).tickets.size(), static_cast<std::size_t>(count));
    for (int k = 1; k <= half; ++k)
        EXPECT_TRUE(shows(screen(), k, 1, ticket_entry(k))) << k;
    EXPECT_EQ(text_at(screen(), half, 40), "") << "no ticket " << count + 1;
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::vector<std::string> lines = printed_lines(printer.jobs[0]);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(half + 1)) << printer.jobs[0];
    EXPECT_EQ(lines[static_cast<std::size_t>(half - 1)].substr(41), ticket_entry(count));
    EXPECT_EQ(lines[static_cast<std::size_t>(half)], ticket_entry(half) + "\r");
    EXPECT_EQ(read_file(session.profile.directory_file), "<missing>");
}

TEST_F(WheelScreens, PrinterNotReadyComesBackToTheSaveQuestion) {
    printer.ready = false;
    type_keys({1, 2, 3});
    console.type("y");
    EXPECT_EQ(run(run_wheel), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "Printer is not ready...")) << render(screen());
    EXPECT_TRUE(shows(screen(), 14, 2, printer.reason)) << render(screen());
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <ENTER KEY> to Continue..."));
    EXPECT_EQ(console.bells, 1);

    // Enter at the printer notice brings back the tickets that the notice had replaced and goes on
    // to the save question, without a second try at printing. With three keys, 46 other numbers
    // make 16 tickets, eight a column.
    type_keys({1, 2, 3});
    console.type("y\r");
    EXPECT_EQ(run(run_wheel), "script ended");
    ASSERT_EQ(working_group(session).tickets.size(), 16u);
    EXPECT_TRUE(shows(screen(), 1, 1, ticket_entry(1))) << render(screen());
    EXPECT_TRUE(shows(screen(), 8, 40, ticket_entry(16))) << render(screen());
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to Save these numbers? (y,n) "));
    EXPECT_TRUE(colored(screen(), 24, 2, 44, kReverse));

    type_keys({1, 2, 3});
    console.type("y\ry");
    console.type_line("WHEEL");
    EXPECT_EQ(run(run_wheel), "quick pick");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(read_file("lotlist"), "1\r\n\"WHEEL\"\r\n");
    EXPECT_EQ(read_file("WHEEL"), group_file_bytes(working_group(session).tickets));
}

}  // namespace
}  // namespace varko
