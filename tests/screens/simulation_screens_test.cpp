// The TEST MENU and the draw simulation: the menu and its ways out, lucky numbers with their
// refusals and confirmation, the draw count and its refusals, and whole runs over a fixed random
// source (the layout, the tallies, the winnings, the return and the beeps), stopped by Enter or
// run to the end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editions/profiles.h"
#include "numbers/simulation.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::row_of;
using testing::shows;
using testing::text_at;

// Random values that draw 44 3 25 11 38 19 with the bonus 7 (shown as 3 11 19 25 38 44) for
// every draw; a number above the game and a repeated number come in between.
std::vector<double> fixed_draw_values() {
    return testing::simulation_values({44, 60, 3, 25, 3, 11, 38, 19, 7});
}

// Against the fixed draw: jackpot, second prize, five, four, three, nothing, and all six out of
// order, which the scan finds only 44 of.
const std::vector<std::vector<int>>& scored_group() {
    static const std::vector<std::vector<int>> tickets{
        {3, 11, 19, 25, 38, 44}, {3, 7, 11, 19, 25, 38},  {3, 11, 19, 25, 38, 40},
        {1, 3, 11, 19, 25, 40},  {3, 11, 19, 30, 40, 41}, {1, 2, 4, 5, 6, 8},
        {44, 38, 25, 19, 11, 3}};
    return tickets;
}

class SimulationScreens : public testing::GroupScreenTest {
  protected:
    explicit SimulationScreens(const GameProfile& profile = lotto_profile())
        : GroupScreenTest(profile) {
        random.values = fixed_draw_values();
    }

    void write_group(const std::string& name, const std::vector<std::vector<int>>& tickets) {
        write_file(session.profile.directory_file, testing::directory_bytes({name}));
        write_file(name, testing::group_bytes(tickets));
    }

    void type_lucky(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            console.type_line(line);
    }

    // Row 4 shows these tallies (3, 4, 5 numbers, second prize, jackpot) and winnings.
    ::testing::AssertionResult shows_results(const std::array<long, 5>& tallies,
                                             long winnings) const {
        std::string expected(kColumns, ' ');
        const auto place = [&expected](int column, const std::string& text) {
            expected.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        };
        const int columns[] = {2, 15, 30, 45, 60};
        for (std::size_t k = 0; k < tallies.size(); ++k)
            place(columns[k], " " + std::to_string(tallies[k]) + " ");
        place(70, "$ " + std::to_string(winnings) + " ");
        if (screen().row_text(4) == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "row 4 is\n"
                                             << screen().row_text(4) << "\nexpected\n"
                                             << expected;
    }
};

TEST_F(SimulationScreens, MenuLayoutAndItsWaysOut) {
    console.type("x9\r");
    EXPECT_EQ(run(test_menu), "quick pick");
    EXPECT_TRUE(shows(screen(), 2, 35, "TEST MENU"));
    EXPECT_TRUE(shows(screen(), 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. Your Lucky NUMBERS"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. Group NUMBERS"));
    EXPECT_TRUE(shows(screen(), 23, 27, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 27, 26, kNormal));
    EXPECT_EQ(console.bells, 0);

    // Abandoning the choice of a group comes back to this menu.
    write_groups({"SMITHS", "JONES"});
    console.type("2\r");
    EXPECT_EQ(run(test_menu), "test menu");
    EXPECT_TRUE(shows(screen(), 2, 27, "SELECT LOTTO GROUP TO TEST"));
}

TEST_F(SimulationScreens, LuckyNumbersAreRefusedLikeTheEntryRulesSayThenConfirmedSorted) {
    // 50 is past the game, 2.5 and -3 are no numbers of it, the second 44 is typed twice.
    console.type("1");
    type_lucky({"50", "2.5", "-3", "44", "44", "3", "25", "11", "38", "19"});
    console.type("n");
    EXPECT_EQ(run(test_menu), "test menu");
    EXPECT_EQ(console.bells, 4);
    EXPECT_TRUE(shows(screen(), 5, 2, " 3 - 11 - 19 - 25 - 38 - 44 "));
    EXPECT_TRUE(shows(screen(), 24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
    EXPECT_EQ(text_at(screen(), 23), "");
    EXPECT_EQ(session.state.ticket_count, 1);
    EXPECT_EQ(session.state.tickets[1], row_of({3, 11, 19, 25, 38, 44}));

    console.type("1");
    type_lucky({"7", "12"});
    EXPECT_EQ(run(test_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, "ENTER YOUR SIX LUCKY NUMBERS (one number at a time)"));
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   7"));
    EXPECT_TRUE(colored(screen(), 7, 2, 10, kReverse));
    EXPECT_TRUE(shows(screen(), 9, 2, "ENTRY  3   "));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 50, 26, kReverse));

    // An empty line goes back to the menu.
    console.type("1");
    type_lucky({"7", ""});
    EXPECT_EQ(run(test_menu), "test menu");
}

TEST_F(SimulationScreens, OneDrawOfLuckyNumbersThenTheSpaceBar) {
    console.type("1");
    type_lucky({"44", "3", "25", "11", "38", "19"});
    console.type("y");
    console.type_line("1");
    console.type(" ");
    EXPECT_EQ(run(test_menu), "quick pick");
    EXPECT_EQ(console.bells, 3);
    EXPECT_TRUE(shows_results({0, 0, 0, 0, 1}, 2000000));
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = 200000000 %"));
}

TEST_F(SimulationScreens, AGroupRunShowsTalliesWinningsReturnAndBeeps) {
    write_group("SMITHS", scored_group());
    console.type("2");
    console.type_line("2");
    EXPECT_EQ(run(test_menu), "script ended");
    // Two draws of seven tickets: 2 x 2202575 won on a stake of 14.
    EXPECT_TRUE(shows_results({2, 2, 2, 2, 2}, 4405150));
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = 31465357 %"));
    EXPECT_TRUE(colored(screen(), 22, 2, 8, kReverse));
    EXPECT_TRUE(colored(screen(), 22, 10, 11, kNormal));
    EXPECT_EQ(console.bells, 2 * 3 * 3) << "three beeps for each of three big tickets";

    EXPECT_EQ(text_at(screen(), 2),
              " 3 numbers    4 numbers      5 numbers      Second Prize   Jack Pot  Winnings");
    for (const int column : {2, 15, 30, 45, 60, 70})
        EXPECT_TRUE(colored(screen(), 2, column, 8, kReverse)) << column;
    EXPECT_TRUE(shows(screen(), 12, 31, "Simulating Draw #  2 "));
    EXPECT_TRUE(colored(screen(), 12, 31, 18, kBlinking));
    EXPECT_TRUE(colored(screen(), 12, 49, 3, kNormal)) << "the counter after the first draw";
    EXPECT_TRUE(shows(screen(), 14, 28, " 3 - 11 - 19 - 25 - 38 - 44 -Bonus #  7 "));
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu"));
    EXPECT_TRUE(colored(screen(), 23, 2, 26, kReverse));
    EXPECT_EQ(text_at(screen(), 23, 28), "") << "the abort hint is gone";
}

class SimulationInEachEdition : public testing::InEachEdition<SimulationScreens> {};
INSTANTIATE_TEST_SUITE_P(Editions, SimulationInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_P(SimulationInEachEdition, PrizesComeFromTheProfile) {
    const GameProfile& profile = session.profile;
    write_group("SMITHS", scored_group());
    console.type("2");
    console.type_line("1");
    EXPECT_EQ(run(test_menu), "script ended");
    // One draw of seven tickets: one of each prize on a stake of 7, the return cut to a whole
    // percent.
    const long won = profile.payout_3 + profile.payout_4 + profile.payout_5 +
                     profile.payout_second + profile.payout_jackpot;
    EXPECT_TRUE(shows_results({1, 1, 1, 1, 1}, won));
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = " + std::to_string(won * 100 / 7) + " %"));
}

TEST_F(SimulationScreens, EnterBetweenDrawsStopsTheRunOtherKeysAreIgnored) {
    write_group("SMITHS", scored_group());
    console.type("2");
    console.type_line("5");
    // Polled after draws 1 and 2.
    console.type("x\r");
    EXPECT_EQ(run(test_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 31, "Simulating Draw #  3 ")) << "the draw not run";
    EXPECT_TRUE(shows_results({2, 2, 2, 2, 2}, 4405150));
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = 31465357 %"));
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu"));
}

TEST_F(SimulationScreens, DrawCountsOutOfRangeOrNotWholeAreAskedAgain) {
    write_group("SMITHS", {{3, 11, 19, 25, 38, 44}});
    console.type("2");
    for (const char* refused : {"10001", "-5", "2.5", "0.5", "1e5"})
        console.type_line(refused);
    console.type_line("");
    EXPECT_EQ(run(test_menu), "quick pick");
    EXPECT_EQ(console.bells, 5);
    EXPECT_TRUE(shows(screen(), 4, 2, "Enter the number of DRAWS to simulate (1-10000)..."));
    EXPECT_EQ(text_at(screen(), 4, 52), "") << "each try on a fresh screen";
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));

    // The most draws: 10000 jackpots of one ticket, the counter showing the last draw.
    console.type("2");
    console.type_line("10000");
    EXPECT_EQ(run(test_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 31, "Simulating Draw #  10000 "));
    // Winnings too long for column 70 end at the last column.
    EXPECT_EQ(text_at(screen(), 4, 60), " 10000  $ 20000000000");
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = 200000000 %"));
}

TEST_F(SimulationScreens, AGroupWithoutTicketsReturnsNothing) {
    write_group("EMPTY", {});
    console.type("2");
    console.type_line("3");
    EXPECT_EQ(run(test_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 22, 2, "RETURN = 0 %"));
    EXPECT_EQ(text_at(screen(), 4), "");
    EXPECT_EQ(console.bells, 0);
}

}  // namespace
}  // namespace varko
