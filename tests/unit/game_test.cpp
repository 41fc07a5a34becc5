// The game as data: a definition outside what the program can hold is refused with the reason,
// the built-in games are a list the other edition and the program's own file names come from,
// and a third game defined by data alone is checked, simulated, given odds and backtested.
#include <gtest/gtest.h>

#include <sstream>

#include "commands/command_table.h"
#include "core/built_in_games.h"
#include "core/game.h"
#include "core/simulation_core.h"
#include "support/data_files.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko::testing {
namespace {

// Six of forty: in no list of the program, defined here from its values alone.
Game six_of_forty() {
    // A definition with a fault makes checked_game throw GameRefused, so a slip in these values
    // stops each test that asks for the game. The payouts run from the lowest prize to the
    // highest: 5 matched pays 800, 5 with the bonus 50,000 and all 6 pay 1,000,000.
    return checked_game({
        .program_name = "fvarko",
        .edition_name = "Forty",
        .maxnum = 40,
        .numbers_per_ticket = 6,
        .payouts = {2, 20, 800, 50000, 1000000},
        .directory_file = "f40list",
        .win_list_file = "f40win",
        .saved_draw_file = "f40ck",
        .hot_list_file = "f40hot",
        .hot_list_backup_file = "f40hot.bak",
        .kept_draws_file = "f40draws",
    });
}

// Each case spoils one value of a valid game. The order of the limits shows in the first two: 100
// is above 63 as well, yet the reason given is the one about two digits, so that limit has to be
// tested before the simulation's.
TEST(Game, ADefinitionOutsideTheLimitsIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        void (*change)(Game&);
        std::string reason;
    } cases[] = {
        {"above the simulation", [](Game& g) { g.maxnum = 64; },
         "maxnum 64 is above 63, the highest number the simulation draws"},
        {"a three-digit number", [](Game& g) { g.maxnum = 100; },
         "maxnum 100 is above 99: a win-list record keeps numbers of two digits"},
        {"no bonus apart", [](Game& g) { g.maxnum = 6; },
         "maxnum 6 leaves no bonus number apart from the 6 drawn"},
        {"five a ticket", [](Game& g) { g.numbers_per_ticket = 5; },
         "a ticket holds 6 numbers, not 5"},
        {"a payout below zero", [](Game& g) { g.payouts[prize_index(Prize::Four)] = -1; },
         "the payout of 4 is below zero"},
        {"no program name", [](Game& g) { g.program_name.clear(); },
         "a game needs a program name and an edition name"},
        {"a path for a file", [](Game& g) { g.hot_list_file = "../hotlist"; },
         "the data file name '../hotlist' is no plain file name"},
        {"one file twice", [](Game& g) { g.hot_list_backup_file = g.hot_list_file; },
         "two data files are named 'f40hot'"},
    };
    // The unspoiled definition has no problem, so each refusal further down comes from the one
    // value its case changes.
    EXPECT_EQ(game_problem(six_of_forty()), std::nullopt);
    for (const Game& game : built_in_games())
        EXPECT_EQ(game_problem(game), std::nullopt) << game.edition_name;
    // The limits' edges are games.
    for (const int maxnum : {7, 63}) {
        // 7 is the smallest maxnum that leaves a bonus after 6 numbers are drawn, and 63 is the
        // highest the simulation draws. One step beyond either is refused in the table above.
        Game edge = six_of_forty();
        edge.maxnum = maxnum;
        EXPECT_EQ(game_problem(edge), std::nullopt) << maxnum;
    }
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        Game game = six_of_forty();
        c.change(game);
        EXPECT_EQ(game_problem(game), c.reason) << c.name;
        // The same reason must come out both ways: returned by game_problem and carried by the
        // exception of checked_game. The failure line is reached only if checked_game returns.
        try {
            checked_game(game);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const GameRefused& refused) {
            EXPECT_EQ(refused.reason, c.reason) << c.name;
        }
    }
}

TEST(Game, TheBuiltInListGivesTheOtherEditionAndTheNamesNoGroupMayTake) {
    EXPECT_EQ(other_edition(lotto_game()).program_name, "rvarko");
    EXPECT_EQ(other_edition(lottario_game()).program_name, "lvarko");
    // A game outside the list shares the folder with every built-in one.
    EXPECT_EQ(other_built_in_games(six_of_forty()).size(), built_in_games().size());
    // Names are compared without regard to case, as LORLIST, Rinlst and rotlist.BAK show. Data
    // files and program names of both editions count.
    for (const char* name :
         {"lotlist", "LORLIST", "winlst", "rinlst", "Rinlst", "cklist", "rklist", "hotlist",
          "rotlist", "hotlist.bak", "rotlist.BAK", "lvarko", "rvarko"}) {
        EXPECT_TRUE(is_program_file_name(name)) << name;
    }
    // Only a whole name matches: one letter short, one letter more or an empty name is not taken.
    // f40list is free too, since its game is not in the built-in list.
    for (const char* name : {"SMITHS", "hotlist.ba", "lotlists", "", "f40list"})
        EXPECT_FALSE(is_program_file_name(name)) << name;
}

struct ThirdGame : ::testing::Test {
    // The data folder is opened anew on the same path for each run, so one run sees what an
    // earlier one did through the files it left.
    CommandRun run(std::vector<std::string> arguments) {
        return run_command(game, DataFolder(folder.path), clock, 5, arguments);
    }
    std::string file(const char* name) const { return file_bytes(folder.path / name); }

    const Game game = six_of_forty();
    TempFolder folder;
    FakeClock clock;
};

TEST_F(ThirdGame, IsCheckedInItsOwnFilesUpToItsHighestNumber) {
    write_file(folder.path / "f40list", directory_bytes({"FORTY"}));
    write_file(folder.path / "FORTY", group_bytes({{35, 36, 37, 38, 39, 40}, {1, 2, 3, 4, 5, 40}}));
    // The first six numbers are the draw and the seventh is the bonus. 41 would be a valid number
    // in a game of 49, so its refusal shows that the limit comes from this game's maxnum.
    const CommandRun refused = run({"check", "FORTY", "35", "36", "37", "38", "39", "41", "1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(
        refused.errors.starts_with("fvarko: check: '41' is not a whole number from 1 to 40\n"))
        << refused.errors;

    // The second ticket shares only 40 and the bonus 1 with this draw, which wins nothing, so the
    // output has a row for ticket 1 alone.
    const CommandRun check = run(
        {"check", "FORTY", "35", "36", "37", "38", "39", "40", "1", "--csv", "--record", "--log"});
    ASSERT_EQ(check.status, 0) << check.errors;
    EXPECT_EQ(check.out,
              "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n"
              "FORTY,1,35,36,37,38,39,40,6,6\n");
    // Each of the six drawn numbers is counted once. The bonus 1 is not among them.
    EXPECT_EQ(file("f40hot"),
              hot_list_bytes(40, {{35, 1}, {36, 1}, {37, 1}, {38, 1}, {39, 1}, {40, 1}}));
    EXPECT_NE(file("f40win"), "<missing>");
    // Recording must go by the names in the game's definition, so no built-in game's win list or
    // hot list may appear in the folder.
    for (const Game& built_in : built_in_games()) {
        EXPECT_EQ(file(built_in.win_list_file.c_str()), "<missing>");
        EXPECT_EQ(file(built_in.hot_list_file.c_str()), "<missing>");
    }
}

TEST_F(ThirdGame, IsSimulatedOverItsOwnNumbers) {
    // The source's first numbers are 41 and 63, which a game of 49 or 63 would draw.
    FakeRandom random;
    // 41 and 63 have to be passed over, leaving 35 to 40 as the draw and 1 as the bonus. Were they
    // kept, the draw would be 41, 63, 35, 36, 37, 38 and the first ticket would match only four.
    random.values = simulation_values({41, 63, 35, 36, 37, 38, 39, 40, 1});
    const std::vector<Ticket> tickets{{35, 36, 37, 38, 39, 40}, {2, 3, 4, 5, 6, 41}};
    const SimulationTotals totals =
        simulation_run(random, game.maxnum, SimulationTickets(tickets), 1, game.payouts);
    // The tallies stand in the order of the payouts, so the single top prize is the last one and
    // earns 1,000,000.
    EXPECT_EQ(totals.tallies, (PrizeTallies{0, 0, 0, 0, 1}));
    EXPECT_EQ(totals.winnings, 1000000);

    DrawNumbers numbers(random, game.maxnum);
    // 64 counters cover the indexes 0 to 63, so a number above 40 would be counted and reported by
    // the loop below instead of being written outside the vector.
    std::vector<int> seen(64, 0);
    random.values.clear();
    for (int k = 0; k < 4000; ++k)
        ++seen[static_cast<std::size_t>(numbers.next())];
    for (int n = 1; n <= 63; ++n)
        EXPECT_EQ(seen[static_cast<std::size_t>(n)] > 0, n <= 40) << n;
}

TEST_F(ThirdGame, HasItsOwnOddsAndIsBacktestedOverAHistoryOfItsNumbers) {
    const CommandRun odds = run({"odds"});
    ASSERT_EQ(odds.status, 0) << odds.errors;
    EXPECT_TRUE(
        odds.out.starts_with("Odds of one ticket of 6 numbers from 1 to 40 (Forty edition)\n"))
        << odds.out;
    // 40 numbers taken 6 at a time give 3,838,380 possible draws, and one of them matches the
    // whole ticket.
    EXPECT_NE(odds.out.find("1/3838380    1 in 3,838,380    1,000,000\n"), std::string::npos)
        << odds.out;
    // Five numbers and the bonus can be met in 6 ways, one for each ticket number that is the
    // bonus: 3,838,380 / 6 = 639,730.
    EXPECT_NE(odds.out.find("1/639730     1 in 639,730         50,000\n"), std::string::npos)
        << odds.out;

    write_file(folder.path / "f40list", directory_bytes({"FORTY"}));
    write_file(folder.path / "FORTY", group_bytes({{35, 36, 37, 38, 39, 40}, {1, 2, 3, 4, 5, 40}}));
    const std::string history = (folder.path / "draws.csv").string();
    // The first draw is ticket 1 exactly. The second holds 1 to 5 of ticket 2, whose 40 is neither
    // drawn nor the bonus 7, so it wins the plain prize for 5.
    write_file(history, "2000-01-01,35,36,37,38,39,40,1\n2000-01-08,1,2,3,4,5,6,7\n");
    const CommandRun hits = run({"backtest", "FORTY", history, "--csv"});
    ASSERT_EQ(hits.status, 0) << hits.errors;
    EXPECT_EQ(hits.out, "date,ticket,matched,prize\n2000-01-01,1,6,6\n2000-01-08,2,5,5\n");
    const CommandRun summary = run({"backtest", "FORTY", history});
    ASSERT_EQ(summary.status, 0) << summary.errors;
    // 1,000,000 for the six and 800 for the five make 1,000,800.
    EXPECT_NE(summary.out.find("\nwinnings               1,000,800\n"), std::string::npos)
        << summary.out;

    // A history of a larger game is not this game's.
    write_file(history, "2000-01-01,35,36,37,38,39,41,1\n");
    // A number out of range in the history file ends with status 1, while one typed as an argument
    // ends with status 2.
    EXPECT_EQ(run({"backtest", "FORTY", history}).status, 1);
}

}  // namespace
}  // namespace varko::testing
