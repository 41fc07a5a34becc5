// The box numbers on the test console: the two menus and their ways out, the random pool, the
// typed pool with its refusals, restart, confirmation and re-entry, the ticket screen, the
// printout through the test printer and the saving as a group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "editions/profiles.h"
#include "frame/recovery.h"
#include "groups/group_files.h"
#include "groups/working_group.h"
#include "numbers/box_screen.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::draws;
using testing::render;
using testing::shows;
using testing::text_at;

// Fixture for the box screens. A test queues keys on the console and calls run(box_numbers), whose
// text tells how it ended: "script ended" when the keys ran out, which leaves the screen as it
// stood for checking, or "quick pick" when the screen was left for that menu. To look at a later
// step, a test types the whole way there again.
class BoxScreens : public testing::ScreenTest {
  protected:
    using ScreenTest::ScreenTest;

    // Answers one entry of the typed pool per number, each ended as a line. The numbers go in the
    // order given, so a test can show that the sorting is the screen's work.
    void type_pool(const std::vector<int>& pool) {
        for (const int number : pool)
            console.type_line(std::to_string(number));
    }
};

// Runs the TEST_P cases once for each edition; they take limits and file names from
// session.profile, not from fixed values.
class BoxScreensInEachEdition : public testing::InEachEdition<BoxScreens> {};
INSTANTIATE_TEST_SUITE_P(Editions, BoxScreensInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_F(BoxScreens, MenusAndEnterBackToTheQuickPickMenu) {
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "BOX NUMBERS"));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. BOX 8 NUMBERS (16 dollars)"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. BOX 10 NUMBERS (20 dollars)"));
    EXPECT_TRUE(shows(screen(), 23, 27, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 27, 26, kNormal));

    // 3, 9 and x are no choices on the first menu and are passed over without a bell, as the count
    // at the end shows; 2 then opens the second menu.
    console.type("39x2");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 6, 2, "1. RANDOM NUMBERS"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. SELECT YOUR OWN NUMBERS"));
    EXPECT_TRUE(shows(screen(), 2, 35, "BOX NUMBERS"));

    // Enter is tried on the first menu and on the second one behind either box size. Each time it
    // leads out to the quick pick menu, not one menu back.
    for (const char* keys : {"\r", "1\r", "2\r"}) {
        console.type(keys);
        EXPECT_EQ(run(box_numbers), "quick pick") << keys;
    }
    EXPECT_EQ(console.bells, 0);
}

TEST_F(BoxScreens, TypedPoolIsSortedConfirmedAndBoxed) {
    // The first key picks the box of 8 and the second the player's own numbers.
    console.type("12");
    type_pool({40, 3, 17, 9, 22, 31, 5, 12});
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 2, " 3- 5- 9- 12- 17- 22- 31- 40"));
    EXPECT_TRUE(shows(screen(), 23, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));

    console.type("12");
    type_pool({40, 3, 17, 9, 22, 31, 5, 12});
    console.type("y");
    EXPECT_EQ(run(box_numbers), "script ended");
    // Samples of the 16 tickets made from the sorted pool 3 5 9 12 17 22 31 40. Ticket 1 takes its
    // first six numbers; ticket 12 takes the first and the last five, which gives 3 12 17 22 31
    // 40.
    struct Line {
        int ticket;
        const char* text;
    } lines[] = {
        {1, " 3- 5- 9- 12- 17- 22"},
        {2, " 3- 5- 9- 12- 22- 31"},
        {12, " 3- 12- 17- 22- 31- 40"},
        {16, " 5- 9- 17- 22- 31- 40"},
    };
    for (const Line& line : lines) {
        // The width of the number decides where the ticket starts: " 1 . " takes five cells, so
        // the numbers begin at column 7, while " 12 . " takes six and they begin at column 8.
        const std::string number = console_number(line.ticket) + ". ";
        EXPECT_TRUE(shows(screen(), line.ticket, 2, number + line.text)) << line.ticket;
        EXPECT_TRUE(colored(screen(), line.ticket, 2, number.size(), kReverse)) << line.ticket;
        EXPECT_TRUE(colored(screen(), line.ticket, 2 + static_cast<int>(number.size()), 4, kNormal))
            << line.ticket;
    }
    // Sixteen tickets fill rows 1 to 16, so the row after them must be blank.
    EXPECT_EQ(text_at(screen(), 17), "");
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to PRINT these numbers? (y,n)"));
    EXPECT_EQ(working_group(session).tickets.size(), 16u);
}

TEST_P(BoxScreensInEachEdition, EntriesRefusedWithABellAndAskedAgainInPlace) {
    const int maxnum = session.profile.maxnum;
    console.type("12");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, "ENTER  8  NUMBERS FOR BOX (One Number at a Time)"));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   "));
    EXPECT_TRUE(colored(screen(), 7, 2, 11, kReverse));

    // Above the highest, a fraction, below 1 and a repeat.
    console.type("12");
    // Of the six entries only the first 9 and the 10 are taken. The other four ring the bell once
    // each and leave the entry number as it was, so 10 becomes entry 2 and entry 3 is asked next.
    for (const std::string& typed :
         {std::to_string(maxnum + 1), std::string("9"), std::string("7.5"), std::string("-1"),
          std::string("9"), std::string("10")})
        console.type_line(typed);
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_EQ(console.bells, 4);
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   9"));
    EXPECT_TRUE(shows(screen(), 8, 2, "ENTRY  2   10"));
    EXPECT_EQ(text_at(screen(), 9), " ENTRY  3");
}

TEST_F(BoxScreens, ZeroThenReenterStartsAtTheFirstEntryAndQuitLeaves) {
    console.type("12");
    type_pool({4, 8, 15});
    console.type_line("0");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <Q> to Quit or <R> to Re-enter Last Number"));
    // The prompt is 48 cells wide and fills columns 2 to 49, so it does not cover the abort hint
    // at column 50; that has to be blanked separately.
    EXPECT_TRUE(colored(screen(), 23, 2, 48, kReverse));
    EXPECT_EQ(text_at(screen(), 23, 50), "") << "the abort hint is blanked";

    console.type("12");
    type_pool({4, 8, 15});
    console.type_line("");  // an empty entry is 0
    // The x is ignored at this prompt. The r drops all three numbers typed so far and asks for
    // entry 1 again, though the prompt speaks of the last number.
    console.type("xr");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   "));
    EXPECT_EQ(text_at(screen(), 7, 13), "");
    EXPECT_EQ(text_at(screen(), 8), "") << "the entry starts again on a cleared screen";
    // Comparing the whole row shows that the prompt is gone as well as that the abort hint is
    // back.
    EXPECT_EQ(text_at(screen(), 23),
              "                                                 Press "
              "<ENTER KEY> to Abort");

    // A zero is also accepted as the very first entry, with no number typed yet.
    console.type("12");
    console.type_line("0");
    console.type("q");
    EXPECT_EQ(run(box_numbers), "quick pick");
}

TEST_F(BoxScreens, ReentryShowsThePreviousPoolUntilConfirmed) {
    console.type("22");
    type_pool({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    console.type("n");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2,
                      "RE-ENTER NUMBERS TO BOX... Previous Entry  1- 2- 3- 4- 5- 6- 7- 8- 9- 10"));
    // The heading with its closing blank is 42 cells, so the old pool starts at column 44. Its ten
    // numbers take 30 cells, as each begins with a blank and nine dashes stand between them.
    EXPECT_TRUE(colored(screen(), 4, 2, 42, kNormal));
    EXPECT_TRUE(colored(screen(), 4, 44, 30, kReverse));
    EXPECT_EQ(text_at(screen(), 23), "") << "no abort hint at the re-entry";

    console.type("22");
    type_pool({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    console.type("n");
    type_pool({11, 12, 13});
    console.type_line("0");
    console.type("r");  // restarts the re-entry, still showing the first pool
    // Typed from the highest down. None of 11, 12 and 13 from the abandoned attempt may turn up in
    // the sorted pool.
    type_pool({49, 48, 47, 46, 45, 44, 43, 42, 41, 1});
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 2, " 1- 41- 42- 43- 44- 45- 46- 47- 48- 49"));

    console.type("22");
    type_pool({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    console.type("y");
    EXPECT_EQ(run(box_numbers), "script ended");
    // A pool of ten gives 20 tickets, one for each of rows 1 to 20.
    EXPECT_EQ(working_group(session).tickets.size(), 20u);
    EXPECT_TRUE(shows(screen(), 2, 2, " 2 .  1- 2- 3- 5- 8- 10"));
    EXPECT_TRUE(shows(screen(), 20, 2, " 20 .  5- 6- 7- 8- 9- 10"));
}

TEST_P(BoxScreensInEachEdition, RandomPoolShownThenBoxedPrintedAndSaved) {
    const GameProfile& profile = session.profile;
    const int maxnum = profile.maxnum;
    // The highest, one above it, the highest again, then 1, 20, 30, 2, 3, 44, 10.
    random.values = {draws(maxnum), draws(maxnum + 1), draws(maxnum), draws(1),  draws(20),
                     draws(30),     draws(2),          draws(3),      draws(44), draws(10)};
    console.type("11");
    EXPECT_EQ(run(box_numbers), "script ended");
    // Ten draws leave eight numbers: the one above the highest and the repeated highest are
    // dropped, and the rest are shown sorted, not in the order drawn.
    EXPECT_TRUE(shows(screen(), 10, 2, " 1- 2- 3- 10- 20- 30- 44- " + std::to_string(maxnum)));
    EXPECT_TRUE(shows(screen(), 23, 2,
                      "Press <SPACE BAR> to Generate Number Sets or Press <ENTER KEY> to Abort"));
    // Only the key names stand out. "<SPACE BAR>" follows six cells of text from column 2, so it
    // starts at column 8; "<ENTER KEY>" starts at column 53 and its 11 cells end right before " to
    // Abort" at 64.
    EXPECT_TRUE(colored(screen(), 23, 8, 11, kBlinking));
    EXPECT_TRUE(colored(screen(), 23, 53, 11, kReverse));
    EXPECT_TRUE(colored(screen(), 23, 64, 9, kNormal));

    session.reset_working_state();
    console.type("11\r");
    EXPECT_EQ(run(box_numbers), "quick pick");

    session.reset_working_state();
    // The space makes the tickets, the first y prints them and the second y saves them under the
    // name typed next.
    console.type("11 yy");
    console.type_line("BOXED");
    EXPECT_EQ(run(box_numbers), "quick pick");
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::string& job = printer.jobs[0];
    const std::string first_two = " 1- 2- 3- 10- 20- 30\r\n 1- 2- 3- 10- 30- 44\r\n";
    EXPECT_EQ(job.substr(0, first_two.size()), first_two);
    // Built from the working group, so the printout has to hold the same 16 tickets in the same
    // order as the ones saved.
    std::string expected;
    for (int t = 1; t <= 16; ++t)
        expected += ticket_text(working_group(session).tickets[t - 1]) + "\r\n";
    EXPECT_EQ(job, expected) << "one line a ticket and nothing else";
    EXPECT_EQ(read_file(profile.directory_file), "1\r\n\"BOXED\"\r\n");
    // "<missing>" stands for a file that does not exist: saving in one edition must not create the
    // other's directory file.
    EXPECT_EQ(read_file(testing::other_edition(profile).directory_file), "<missing>");
    EXPECT_EQ(read_file("BOXED"), group_file_bytes(working_group(session).tickets));
}

TEST_F(BoxScreens, AnswersAtThePrintAndSaveQuestions) {
    console.type("11 nn");
    EXPECT_EQ(run(box_numbers), "quick pick");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(read_file("lotlist"), "<missing>");

    console.type("11 n");
    EXPECT_EQ(run(box_numbers), "script ended");
    // The three closing blanks make this question 46 cells wide, enough to wipe the print question
    // of 44 cells that stood on the same row.
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to Save these numbers? (y,n)   "));
    EXPECT_TRUE(colored(screen(), 24, 2, 46, kReverse));
}

TEST_F(BoxScreens, PrinterNotReadyComesBackToTheSaveQuestion) {
    printer.ready = false;
    console.type("11 y");
    EXPECT_EQ(run(box_numbers), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "Printer is not ready...")) << render(screen());
    EXPECT_TRUE(shows(screen(), 14, 2, printer.reason)) << render(screen());
    EXPECT_EQ(console.bells, 1);

    // Enter leaves the printer notice. The tickets must be drawn again down to the 16th, and the
    // save question follows without the print question being asked again.
    console.type("11 y\r");
    EXPECT_EQ(run(box_numbers), "script ended");
    ASSERT_EQ(working_group(session).tickets.size(), 16u);
    EXPECT_TRUE(shows(screen(), 16, 2, " 16 . " + ticket_text(working_group(session).tickets[15])))
        << render(screen());
    EXPECT_TRUE(shows(screen(), 24, 2, "Would you like to Save these numbers? (y,n)   "));

    // A failed printout does not cost the player the tickets: they can still be saved, and no job
    // has reached the printer.
    console.type("11 y\ry");
    console.type_line("BOXED");
    EXPECT_EQ(run(box_numbers), "quick pick");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(read_file("lotlist"), "1\r\n\"BOXED\"\r\n");
    EXPECT_EQ(read_file("BOXED"), group_file_bytes(working_group(session).tickets));
}

}  // namespace
}  // namespace varko
