// The TEST MENU and the draw simulation: the menu and its ways out, lucky numbers with their
// refusals and confirmation, the draw count and its refusals, and whole runs over a fixed random
// source (the layout, the tallies, the winnings, the return and the beeps), stopped by Enter or
// run to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/simulation_core.h"
#include "editions/edition.h"
#include "editions/profiles.h"
#include "frame/prompts.h"
#include "groups/working_group.h"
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
    EXPECT_EQ(working_group(session).tickets.size(), 1u);
    EXPECT_EQ(working_group(session).tickets[0], row_of({3, 11, 19, 25, 38, 44}));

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
    const Payouts payouts = profile.payouts;
    const long won = std::accumulate(payouts.begin(), payouts.end(), 0L);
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

// A console that keeps the screen at every point a terminal could show it: each poll and each
// key wait. Polls see the keys given for them by number; waits take the scripted keys and end
// the script, keeping the last screen, once they run out. Between a computation's steps it
// looks after every `look_every`-th step, as the real console looks only now and then.
class SnapshotConsole final : public Console {
  public:
    std::deque<Key> keys;
    std::map<std::size_t, Key> poll_keys;
    std::vector<Screen> at_polls;
    std::optional<Screen> at_last_wait;
    std::size_t look_every = 1;

    bool step_ends_with_look() override { return ++steps_ % look_every == 0; }

    Key wait_key() override {
        if (keys.empty()) {
            at_last_wait = screen_;
            throw testing::ScriptEnded{};
        }
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
    std::optional<Key> poll_key(std::chrono::milliseconds) override {
        at_polls.push_back(screen_);
        const auto key = poll_keys.find(at_polls.size() - 1);
        if (key == poll_keys.end()) return std::nullopt;
        return key->second;
    }
    void bell() override {}

  private:
    std::size_t steps_ = 0;
};

// The run as it would be with every row of results written again after every ticket, straight
// from the scan: the screen expected at each poll and at the end prompt.
struct RewriteAfterEveryTicket {
    std::vector<Screen> at_polls;
    Screen at_end;
};

RewriteAfterEveryTicket rewrite_after_every_ticket(const std::vector<std::vector<int>>& tickets,
                                                   const std::vector<double>& values, long draws,
                                                   const std::map<std::size_t, Key>& poll_keys) {
    const std::array<long, 5> amounts{10, 65, 2500, 200000, 2000000};
    const std::array<int, 5> columns{2, 15, 30, 45, 60};
    const auto count_text = [](long long value) { return " " + std::to_string(value) + " "; };
    Screen screen;
    const auto show_return = [&](long long percent) {
        screen.color(kReverse);
        screen.locate(22, 2);
        screen.write("RETURN = ");
        screen.line_end();
        screen.color(kNormal);
        screen.blank(22, 10, 10);
        screen.locate(22, 10);
        screen.write(count_text(percent) + "%");
        screen.line_end();
    };
    std::array<long long, 5> tallies{};
    long long winnings = 0;
    long long played = 0;
    long long percent = 0;
    const auto show_results = [&] {
        for (std::size_t k = 0; k < tallies.size(); ++k) {
            screen.locate(4, columns[k]);
            screen.write(count_text(tallies[k]));
        }
        screen.line_end();
        const std::string won = "$ " + std::to_string(winnings);
        screen.blank(4, 70, 9);
        screen.locate(4, std::min(70, kColumns + 1 - static_cast<int>(won.size())));
        screen.write(won);
        if (screen.column() <= kColumns) screen.write(" ");
        screen.line_end();
        show_return(percent);
    };

    screen.clear();
    show_abort_hint(screen);
    screen.color(kReverse);
    const std::array<const char*, 6> heads{"3 numbers",    "4 numbers", "5 numbers",
                                           "Second Prize", "Jack Pot",  "Winnings"};
    const std::array<int, 6> head_columns{2, 15, 30, 45, 60, 70};
    for (std::size_t k = 0; k < heads.size(); ++k) {
        screen.locate(2, head_columns[k]);
        screen.write(heads[k]);
    }
    screen.color(kBlinking);
    screen.locate(12, 31);
    screen.write("Simulating Draw # " + count_text(1));
    screen.line_end();
    screen.color(kNormal);

    testing::FakeRandom random;
    random.values = values;
    DrawNumbers numbers(random, 49);
    RewriteAfterEveryTicket expected;
    for (long counter = 1;;) {
        const Draw draw = simulation_draw(numbers);
        screen.blank(14, 28, 44);
        screen.locate(14, 28);
        for (const int number : draw.numbers)
            screen.write(count_text(number) + "-");
        screen.write("Bonus # " + count_text(draw.bonus));
        screen.line_end();
        for (const std::vector<int>& numbers_held : tickets) {
            Ticket ticket{};
            std::copy(numbers_held.begin(), numbers_held.end(), ticket.begin());
            const std::optional<Prize> prize =
                simulation_prize_of(simulation_scan_match_count(ticket, draw));
            if (prize) {
                ++tallies[prize_index(*prize)];
                winnings += amounts[prize_index(*prize)];
            }
            show_results();
        }
        played += static_cast<long long>(tickets.size());
        percent = played == 0 ? 0 : winnings * 100 / played;
        show_return(percent);
        if (++counter > draws) break;
        screen.locate(12, 49);
        screen.write(count_text(counter));
        screen.line_end();
        expected.at_polls.push_back(screen);
        const auto key = poll_keys.find(expected.at_polls.size() - 1);
        if (key != poll_keys.end() && key->second == kEnter) break;
    }
    screen.color(kReverse);
    screen.locate(23, 2);
    screen.write("Press <SPACE BAR> For Menu");
    screen.color(kNormal);
    screen.write(std::string(55, ' '));
    expected.at_end = screen;
    return expected;
}

::testing::AssertionResult same_screen(const Screen& shown, const Screen& expected) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (shown.cell(row, column) == expected.cell(row, column)) continue;
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << column << " differs; shown\n"
                   << testing::render(shown) << "expected\n"
                   << testing::render(expected);
        }
    }
    if (shown.row() != expected.row() || shown.column() != expected.column() ||
        shown.colors() != expected.colors()) {
        return ::testing::AssertionFailure() << "the cursor or the colours differ";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SimulationScreens, AtEveryPollTheScreenIsThatOfARewriteAfterEveryTicket) {
    // Random groups and draws, where most draws change no tally; draws that come round every
    // third draw over tickets that win every class in them, whose winnings soon pass nine
    // digits; a group without tickets and one that never wins; and a run that Enter stops.
    std::mt19937 generator(17);
    std::uniform_int_distribution<int> number(1, 49);
    std::vector<std::vector<int>> random_group;
    for (int t = 0; t < 120; ++t) {
        std::vector<int> ticket(6);
        for (int& n : ticket)
            n = number(generator);
        if (t % 5 != 0) std::sort(ticket.begin(), ticket.end());
        random_group.push_back(ticket);
    }
    std::vector<std::vector<int>> winning_group = scored_group();
    for (int t = 0; t < 40; ++t)
        winning_group.push_back({3, 11, 19, 25, 38, 44});
    const std::vector<double> three_draws =
        testing::simulation_values({44, 3,  25, 11, 38, 19, 7,  //
                                    1,  2,  3,  4,  5,  6,  8,  //
                                    3,  11, 19, 25, 40, 41, 42});
    struct Case {
        const char* name;
        std::vector<std::vector<int>> tickets;
        std::vector<double> values;
        long draws;
        std::map<std::size_t, Key> poll_keys;
    } cases[] = {
        {"random draws", random_group, {}, 400, {}},
        {"winners every draw", winning_group, three_draws, 60, {}},
        {"no tickets", {}, {}, 5, {}},
        {"tickets that never win",
         {{1, 2, 20, 21, 22, 23}, {4, 5, 6, 7, 8, 9}},
         three_draws,
         6,
         {}},
        {"stopped by Enter", random_group, {}, 400, {{3, 'x'}, {7, kEnter}}},
        {"one draw", winning_group, three_draws, 1, {}},
    };
    // A console that looks after every draw, and one that looks after every seventh: the
    // screen at each look and at the end is the same.
    for (const Case& c : cases) {
        for (const std::size_t look_every : {1, 7}) {
            SCOPED_TRACE(std::string(c.name) + ", a look every " + std::to_string(look_every));
            write_group("TESTED", c.tickets);
            random.values = c.values;
            SnapshotConsole snapshots;
            snapshots.look_every = look_every;
            Platform run_platform{clock, random, printer, starter, DataFolder(folder_)};
            Session run(lotto_profile(), snapshots, run_platform);
            add_feature_set_up(run);
            run.set_up_working_state();
            for (const char key : "2" + std::to_string(c.draws) + "\r")
                snapshots.keys.push_back(key);
            snapshots.poll_keys = c.poll_keys;
            EXPECT_EQ(testing::run_screen(run, test_menu), "script ended");

            // Look k comes after draw (k + 1) x look_every, where the rewrite polled.
            std::map<std::size_t, Key> keys_after_draws;
            for (const auto& [look, key] : c.poll_keys)
                keys_after_draws[(look + 1) * look_every - 1] = key;
            const RewriteAfterEveryTicket expected =
                rewrite_after_every_ticket(c.tickets, c.values, c.draws, keys_after_draws);
            ASSERT_EQ(snapshots.at_polls.size(), expected.at_polls.size() / look_every);
            for (std::size_t p = 0; p < snapshots.at_polls.size(); ++p) {
                ASSERT_TRUE(
                    same_screen(snapshots.at_polls[p], expected.at_polls[(p + 1) * look_every - 1]))
                    << "look " << p;
            }
            ASSERT_TRUE(snapshots.at_last_wait.has_value());
            EXPECT_TRUE(same_screen(*snapshots.at_last_wait, expected.at_end));
        }
    }
}

}  // namespace
}  // namespace varko
