// Entering a new group: the ticket count, the choice of typed or random tickets, the
// number-entry rules, the review with its corrections, and the saved files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "editions/profiles.h"
#include "frame/recovery.h"
#include "groups/enter_group_numbers.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::GroupScreenTest;
using testing::shows;
using testing::text_at;
using testing::typed;

// Runs the group entry screen against scripted keys. Each run reports where it went: "main",
// "failure", or "script ended" when the keys ran out while the screen was still waiting, which
// lets a test stop on a screen and inspect it. The session and the bell count outlive a run, so a
// test that enters twice must reset whatever it then checks as an absolute value.
class GroupEntry : public GroupScreenTest {
  protected:
    using GroupScreenTest::GroupScreenTest;

    std::string enter(std::string_view keys) {
        console.type(keys);
        return run(enter_group_numbers);
    }
    // Tickets are numbered from 1 here, as on the screen. There is no bounds check, so the last
    // run must have got far enough to create ticket i.
    std::string ticket(int i) { return ticket_text(working_group(session).tickets[i - 1]); }
};

TEST_F(GroupEntry, TicketCountPrompt) {
    struct Case {
        const char* keys;
        const char* went;
        int bells;
        int count;
    } cases[] = {
        {"0\r", "main", 0, 0},
        {"\r", "main", 0, 0},
        {"SMITHS\r", "main", 0, 0},
        {"3 tickets\r", "script ended", 0, 3},
        {"-3\r2\r", "script ended", 1, 2},
        {"2.5\r-0.5\r4\r", "script ended", 2, 4},
        {"1000000\r", "failure", 0, 0},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        console.bells = 0;
        EXPECT_EQ(enter(c.keys), c.went) << c.keys;
        EXPECT_EQ(console.bells, c.bells) << c.keys;
        EXPECT_EQ(working_group(session).tickets.size(), static_cast<std::size_t>(c.count))
            << c.keys;
        if (std::string(c.went) == "failure") {
            EXPECT_EQ(failure->notice, "");
        }
    }
    // The last count asked stands on the count screen until the menu replaces it.
    session.reset_working_state();
    // The prompt is 31 characters from column 2, so column 33 is the first one after it; finding
    // it empty shows that the refused -3 was wiped.
    EXPECT_EQ(enter("-3\r"), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "ENTER # OF TICKETS IN GROUP >>>"));
    EXPECT_TRUE(colored(screen(), 12, 2, 31, kReverse));
    EXPECT_EQ(text_at(screen(), 12, 33), "");
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
}

TEST_F(GroupEntry, ChoiceOfTypedOrRandomTickets) {
    // Neither 3 nor x is a choice here; both are ignored without a bell and the menu keeps
    // waiting.
    EXPECT_EQ(enter("2\r3x"), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 30, "ENTER GROUP NUMBERS"));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. Enter Your Lucky Numbers"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. Generate All Random Numbers"));
    EXPECT_TRUE(shows(screen(), 23, 25, "Press <ENTER KEY> For Main Menu"));
    EXPECT_EQ(console.bells, 0);
    EXPECT_EQ(enter("2\r\r"), "main");
}

TEST_F(GroupEntry, EntryScreen) {
    // The six numbers complete ticket 1, and the unfinished "12", with no Enter, leaves ticket 2
    // waiting at its first entry. The label takes columns 2 to 12 in reverse, so the typed digits
    // start at column 13 in normal colors.
    EXPECT_EQ(enter("2\r1" + typed({40, 3, 17, 9, 28, 1}) + "12"), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, "ENTER NUMBERS OF TICKET #  2  (One Number at a Time)"));
    EXPECT_TRUE(shows(screen(), 5, 1, " Enter <99> for Random Generation "));
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   12"));
    EXPECT_TRUE(colored(screen(), 7, 2, 11, kReverse));
    EXPECT_TRUE(colored(screen(), 7, 13, 2, kNormal));
    EXPECT_TRUE(shows(screen(), 20, 2, "Previous entry...  1- 3- 9- 17- 28- 40"));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));

    // The first ticket has no predecessor, so dashes stand in for its numbers.
    EXPECT_EQ(enter("1\r1"), "script ended");
    EXPECT_TRUE(shows(screen(), 20, 2, "Previous entry... -----"));
}

// A repeat, a fraction or a number out of range beeps and the same entry is asked again; a word is
// asked again silently. An empty line or 0 offers quit or re-enter, and R in either case restarts
// the whole ticket: after 1 and 2, the ticket still becomes 11 to 16.
TEST_F(GroupEntry, NumberEntryRules) {
    // These serve the 99 case. A hundred times the value plus one turns the first six into 7, 12,
    // 3, 45, 46 and 20, which sorted is the expected ticket; 0.30 would give 31, which is not on
    // it.
    random.values = {0.06, 0.11, 0.02, 0.44, 0.45, 0.19, 0.30};
    struct Case {
        const char* name;
        std::string keys;
        const char* ticket;
        int bells;
    } cases[] = {
        {"stored sorted", typed({40, 3, 17, 9, 28, 1}), " 1- 3- 9- 17- 28- 40", 0},
        {"a repeated number", typed({5, 5, 6, 7, 8, 9, 10}), " 5- 6- 7- 8- 9- 10", 1},
        {"MAXNUM + 1 and below 1", typed({50, 49, -1, 1, 2, 3, 4, 5}), " 1- 2- 3- 4- 5- 49", 2},
        {"a fraction", "7.5\r" + typed({7, 1, 2, 3, 4, 5}), " 1- 2- 3- 4- 5- 7", 1},
        {"not a number", "abc\r" + typed({1, 2, 3, 4, 5, 6}), " 1- 2- 3- 4- 5- 6", 0},
        {"empty line, then re-enter", "1\r2\r\rr" + typed({11, 12, 13, 14, 15, 16}),
         " 11- 12- 13- 14- 15- 16", 0},
        {"0, then re-enter", "1\r0\rR" + typed({21, 22, 23, 24, 25, 26}), " 21- 22- 23- 24- 25- 26",
         0},
        {"99 replaces the numbers typed before", typed({1, 2, 3, 99}), " 3- 7- 12- 20- 45- 46", 0},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        console.bells = 0;
        EXPECT_EQ(enter("1\r1" + c.keys), "script ended") << c.name;
        EXPECT_EQ(ticket(1), c.ticket) << c.name;
        EXPECT_EQ(console.bells, c.bells) << c.name;
        // The review is waiting for its answer.
        EXPECT_TRUE(shows(screen(), 24, 2, "ARE THE NUMBERS CORRECT (Y,N)?")) << c.name;
    }
}

TEST_F(GroupEntry, QuitWhileEnteringSavesNothing) {
    // Ticket 1 is complete and ticket 2 has one number when 0 brings up the prompt. Quitting there
    // drops both, because files are written only after the review is accepted.
    EXPECT_EQ(enter("2\r1" + typed({1, 2, 3, 4, 5, 6}) + "1\r0\rq"), "main");
    EXPECT_EQ(read_file("lotlist"), "<missing>");
    EXPECT_TRUE(shows(screen(), 24, 2, "Press <Q> to Quit or <R> to Re-enter Last Number"));
}

TEST_F(GroupEntry, TwoTypedTicketsReviewedAndSaved) {
    const std::string tickets = typed({44, 38, 25, 19, 11, 3}) + typed({5, 12, 23, 30, 41, 45});
    EXPECT_EQ(enter("2\r1" + tickets), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 .  3- 11- 19- 25- 38- 44"));
    EXPECT_TRUE(shows(screen(), 4, 40, " 2 .  5- 12- 23- 30- 41- 45"));
    EXPECT_EQ(text_at(screen(), 2), "");
    EXPECT_EQ(text_at(screen(), 24, 2), "ARE THE NUMBERS CORRECT (Y,N)?");

    // The review ignores x and accepts Y, after which the group name is asked.
    EXPECT_EQ(enter("2\r1" + tickets + "xY" + "SMITHS\r"), "main");
    // The file holds the ticket count, then six quoted numbers per ticket in sorted order, each
    // keeping its leading blank.
    EXPECT_EQ(read_file("SMITHS"),
              "2\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n"
              "\" 5\"\r\n\" 12\"\r\n\" 23\"\r\n\" 30\"\r\n\" 41\"\r\n\" 45\"\r\n");
    EXPECT_EQ(read_file("lotlist"), "1\r\n\"SMITHS\"\r\n");
}

TEST_F(GroupEntry, CorrectingATicket) {
    const std::string tickets = typed({1, 2, 3, 4, 5, 6}) + typed({7, 8, 9, 10, 11, 12});
    // 0, an empty answer, a word and a number above the count beep; 2 is corrected.
    EXPECT_EQ(enter("2\r1" + tickets + "n0\r\rSMITHS\r3\r2\r"), "script ended");
    EXPECT_EQ(console.bells, 4);
    EXPECT_TRUE(shows(screen(), 4, 2, "RE-ENTER NUMBERS OF TICKET #  2    7- 8- 9- 10- 11- 12"));
    // The old numbers start at column 36 with their leading blank and run for 20 characters.
    EXPECT_TRUE(colored(screen(), 4, 36, 20, kReverse));
    EXPECT_TRUE(shows(screen(), 5, 1, " Enter 99 for Random Generation"));
    // The previous entry is the ticket before the one being corrected, not that ticket's old
    // numbers.
    EXPECT_TRUE(shows(screen(), 20, 2, "Previous entry...  1- 2- 3- 4- 5- 6"));
    EXPECT_EQ(text_at(screen(), 23), "");

    console.bells = 0;
    // After a correction the review comes back with the new numbers, and a second N asks for a
    // ticket again.
    EXPECT_EQ(enter("2\r1" + tickets + "n2\r" + typed({49, 48, 47, 46, 45, 44}) + "n"),
              "script ended");
    EXPECT_TRUE(shows(screen(), 4, 40, " 2 .  44- 45- 46- 47- 48- 49"));
    const std::string& prompt = session.profile.edit_ticket_prompt;
    EXPECT_TRUE(shows(screen(), 23, 2, prompt));
    EXPECT_TRUE(colored(screen(), 23, 2, prompt.size(), kReverse));
    EXPECT_EQ(screen().column(), 60);
    EXPECT_EQ(text_at(screen(), 24, 2), "ARE THE NUMBERS CORRECT (Y,N)?")
        << "the answered question stays";

    // Q at the ticket prompt abandons the group without a bell or a saved file.
    EXPECT_EQ(enter("2\r1" + tickets + "nq\r"), "main");
    EXPECT_EQ(read_file("lotlist"), "<missing>");
    EXPECT_EQ(console.bells, 0);
}

TEST_F(GroupEntry, FiftyOneRandomTicketsAreAllSaved) {
    // The review pages once (26 lines), then the group is saved.
    EXPECT_EQ(enter("51\r2 YBIG\r"), "main");
    const std::string bytes = read_file("BIG");
    ASSERT_NE(bytes, "<missing>");
    // Clearing the session first ensures that the tickets checked below come from the file and not
    // from memory.
    session.reset_working_state();
    read_group_file(session, "BIG");
    ASSERT_EQ(working_group(session).tickets.size(), 51u);
    for (int i = 1; i <= 51; ++i) {
        std::vector<double> numbers;
        // Compared as numbers because text would order "10" before "9".
        for (int j = 0; j < 6; ++j)
            numbers.push_back(numeric_value(
                working_group(session).tickets[i - 1].text(static_cast<std::size_t>(j))));
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "ticket " << i;
        // Sorted order alone would allow equal neighbors; a set of six rules out repeats.
        EXPECT_EQ(std::set<double>(numbers.begin(), numbers.end()).size(), 6u) << "ticket " << i;
        // The first and last numbers bound the whole ticket only because it is sorted.
        EXPECT_GE(numbers.front(), 1) << "ticket " << i;
        EXPECT_LE(numbers.back(), 49) << "ticket " << i;
    }
}

class GroupEntryInEachEdition : public testing::InEachEdition<GroupEntry> {};
INSTANTIATE_TEST_SUITE_P(Editions, GroupEntryInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_P(GroupEntryInEachEdition, HighestNumberIsTheGamesAndTheGroupGoesToItsDirectory) {
    const GameProfile& profile = session.profile;
    const int maxnum = profile.maxnum;
    // One above the maximum gives the single bell, and the maximum itself is accepted as the first
    // of the six numbers.
    EXPECT_EQ(enter("1\r1" + typed({maxnum + 1, maxnum, 1, 2, 3, 4, 5}) + "n"), "script ended");
    EXPECT_EQ(ticket(1), " 1- 2- 3- 4- 5- " + std::to_string(maxnum));
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(shows(screen(), 23, 2, profile.edit_ticket_prompt));
    EXPECT_EQ(screen().column(), 2 + static_cast<int>(profile.edit_ticket_prompt.size()))
        << "the cursor waits just past the prompt";

    EXPECT_EQ(enter("1\r1" + typed({maxnum, 1, 2, 3, 4, 5}) + "yROSSI\r"), "main");
    EXPECT_EQ(read_file(profile.directory_file), "1\r\n\"ROSSI\"\r\n");
    // The group must be listed in this edition's directory alone.
    EXPECT_EQ(read_file(testing::other_edition(profile).directory_file), "<missing>");
}

}  // namespace
}  // namespace varko
