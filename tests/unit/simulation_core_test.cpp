// The draw simulation's arithmetic: the scan and the prize classes, the prepared sets agreeing
// with the scan on every kind of ticket, the draws, the tallies and winnings of a fixed random
// source, and the return in whole percent.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <vector>

#include "core/simulation_core.h"
#include "editions/profiles.h"
#include "numbers/simulation.h"
#include "support/seeded_random.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::FakeRandom;

// 3 11 19 25 38 44, bonus 7.
Draw sample_draw() {
    Draw draw;
    draw.numbers = {3, 11, 19, 25, 38, 44};
    draw.bonus = 7;
    return draw;
}

// The class the sliced scoring gives `ticket` alone against `draw`; none when it wins nothing.
std::optional<Prize> scored_prize(const Ticket& ticket, const Draw& draw) {
    const Ticket one[] = {ticket};
    SimulationTotals totals;
    const PrizeTallies won = simulation_score_draw(
        totals, SimulationTickets(one), simulation_draw_set(draw), lotto_profile().payouts);
    std::optional<Prize> prize;
    for (const Prize p :
         {Prize::Three, Prize::Four, Prize::Five, Prize::FivePlusBonus, Prize::Six}) {
        if (won[prize_index(p)] == 1 && !prize) {
            prize = p;
        } else if (won[prize_index(p)] != 0) {
            ADD_FAILURE() << "one ticket tallied more than once";
        }
    }
    return prize;
}

// The tallies of a draw as the number-by-number scan gives them.
PrizeTallies scanned_tallies(std::span<const Ticket> tickets, const Draw& draw) {
    PrizeTallies tallies{};
    for (const Ticket& ticket : tickets) {
        if (const auto prize = simulation_prize_of(simulation_scan_match_count(ticket, draw)))
            ++tallies[prize_index(*prize)];
    }
    return tallies;
}

TEST(SimulationScoring, ScansAndClassifiesEveryTicket) {
    struct Case {
        const char* name;
        Ticket ticket;
        int match_count;
        std::optional<Prize> prize;
    } cases[] = {
        {"nothing", {1, 2, 4, 5, 6, 8}, 0, std::nullopt},
        {"one", {1, 3, 4, 5, 6, 8}, 1, std::nullopt},
        {"two and the bonus", {3, 7, 11, 20, 30, 40}, 2, std::nullopt},
        {"three", {3, 11, 19, 40, 41, 42}, 3, Prize::Three},
        {"four and the bonus", {3, 7, 11, 19, 25, 40}, 4, Prize::Four},
        {"five", {3, 11, 19, 25, 38, 40}, 5, Prize::Five},
        {"five and the bonus", {3, 7, 11, 19, 25, 38}, kSecondPrizeMatch, Prize::FivePlusBonus},
        {"five and the bonus last",
         {3, 11, 19, 25, 44, 7},
         kSecondPrizeMatch,
         Prize::FivePlusBonus},
        {"six", {3, 11, 19, 25, 38, 44}, 6, Prize::Six},
        // Out of order: the scan for a winning number stops at the first larger ticket number.
        {"six, largest first", {44, 3, 11, 19, 25, 38}, 1, std::nullopt},
        {"six, descending", {44, 38, 25, 19, 11, 3}, 1, std::nullopt},
        {"six, two swapped", {3, 11, 19, 38, 25, 44}, 5, Prize::Five},
        {"five and the bonus, swapped", {3, 7, 11, 25, 19, 38}, 4, Prize::Four},
        // Hand-edited tickets: a number twice counts once, a text that is no number reads 0.
        {"a number twice", {3, 3, 11, 19, 25, 38}, 5, Prize::Five},
        {"no number first", {0, 3, 11, 19, 25, 38}, 5, Prize::Five},
        {"above the game first", {99, 3, 11, 19, 25, 38}, 0, std::nullopt},
    };
    const Draw draw = sample_draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(simulation_scan_match_count(c.ticket, draw), c.match_count);
        EXPECT_EQ(simulation_prize_of(c.match_count), c.prize);
        EXPECT_EQ(scored_prize(c.ticket, draw), c.prize);
    }
}

TEST(SimulationScoring, JackPotWhateverTheBonus) {
    const Ticket six{3, 11, 19, 25, 38, 44};
    for (const int bonus : {1, 7, 49}) {
        Draw draw = sample_draw();
        draw.bonus = bonus;
        EXPECT_EQ(scored_prize(six, draw), Prize::Six);
    }
}

// The sliced scoring must give the scan's tallies for every group a file can hold: tickets in
// order or not, with repeated numbers, zeros, negatives and numbers past the game, in groups
// that fill their last word of 64 tickets or not, all in order or mixed.
TEST(SimulationScoring, SlicedScoringAgreesWithTheScanOnRandomGroups) {
    std::mt19937 generator(20240607);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> playable(1, 49);
    std::uniform_int_distribution<int> odd(-3, 130);
    std::uniform_int_distribution<int> any_size(1, 300);
    FakeRandom random;
    for (int trial = 0; trial < 300; ++trial) {
        const Draw draw = simulation_draw(random, 49);
        const int sizes[] = {1, 63, 64, 65, 128};
        const int size = trial < 5 ? sizes[trial] : any_size(generator);
        const bool in_order = trial % 3 == 0;
        std::vector<Ticket> tickets;
        for (int t = 0; t < size; ++t) {
            Ticket ticket{};
            for (int& number : ticket)
                number = kind(generator) == 0 ? odd(generator) : playable(generator);
            // Many tickets share winning numbers, so the high counts are reached too.
            const int shared = kind(generator) % 7;
            for (int k = 0; k < shared; ++k)
                ticket[static_cast<std::size_t>(k)] = draw.numbers[static_cast<std::size_t>(k)];
            if (kind(generator) < 3) ticket[5] = draw.bonus;
            if (in_order || kind(generator) < 5) std::sort(ticket.begin(), ticket.end());
            if (!in_order && kind(generator) < 2)
                std::shuffle(ticket.begin(), ticket.end(), generator);
            tickets.push_back(ticket);
        }
        SimulationTotals totals;
        const PrizeTallies won = simulation_score_draw(
            totals, SimulationTickets(tickets), simulation_draw_set(draw), lotto_profile().payouts);
        if (won == scanned_tallies(tickets, draw)) continue;
        for (const Ticket& ticket : tickets) {
            ASSERT_EQ(scored_prize(ticket, draw),
                      simulation_prize_of(simulation_scan_match_count(ticket, draw)))
                << "ticket " << ticket[0] << " " << ticket[1] << " " << ticket[2] << " "
                << ticket[3] << " " << ticket[4] << " " << ticket[5];
        }
        FAIL() << "a group of " << size << " tallies apart from its tickets scored alone";
    }
}

// 64 and 50 lie above the game, a repeated 1 is drawn again.
TEST(SimulationDraws, SevenDifferentNumbersSixSortedAndTheBonusApart) {
    FakeRandom random;
    random.values = testing::simulation_values({64, 50, 46, 1, 1, 21, 11, 31, 6, 41, 61});
    const Draw draw = simulation_draw(random, 49);
    EXPECT_EQ(draw.numbers, (Ticket{1, 6, 11, 21, 31, 46}));
    EXPECT_EQ(draw.bonus, 41);
    EXPECT_EQ(random.next, 2U) << "eight numbers come from each value of the source";
}

// The source comes round through values whose six-bit pieces take every pattern equally often
// (piece j of value k is k + j), so each number of the game comes equally often and the
// patterns past the game never; a draw that scaled or took a modulo would favour some numbers.
TEST(SimulationDraws, EveryNumberEquallyOftenOverAFullCycleOfTheSource) {
    for (const int maxnum : {49, 45, 7, 63}) {
        SCOPED_TRACE(maxnum);
        const int width = std::bit_width(static_cast<unsigned>(maxnum - 1));
        const int per_value = 48 / width;
        const int patterns = 1 << width;
        FakeRandom random;
        for (int k = 0; k < patterns; ++k) {
            double value = 0;
            for (int j = 0; j < per_value; ++j)
                value += ((k + j) % patterns) * std::ldexp(1.0, -width * (j + 1));
            random.values.push_back(value);
        }
        DrawNumbers numbers(random, maxnum);
        std::vector<int> times(static_cast<std::size_t>(maxnum) + 1, 0);
        for (int d = 0; d < per_value * maxnum; ++d)
            ++times[static_cast<std::size_t>(numbers.next())];
        for (int n = 1; n <= maxnum; ++n)
            EXPECT_EQ(times[static_cast<std::size_t>(n)], per_value) << "number " << n;
        EXPECT_LE(random.next, static_cast<std::size_t>(patterns)) << "within one cycle";
    }
}

// A draw taken whole holds the numbers next() gives one at a time, those drawn already passed
// over, and leaves the source where they leave it: for games of every width of number, over
// draws that cross many values of the source, with numbers taken singly in between.
TEST(SimulationDraws, AWholeDrawHoldsTheNumbersTakenOneAtATime) {
    for (const int maxnum : {7, 8, 9, 45, 49, 63}) {
        SCOPED_TRACE(maxnum);
        testing::SeededRandom whole_source(static_cast<unsigned>(maxnum));
        testing::SeededRandom single_source(static_cast<unsigned>(maxnum));
        DrawNumbers whole(whole_source, maxnum);
        DrawNumbers single(single_source, maxnum);
        for (int d = 0; d < 3000; ++d) {
            if (d % 7 == 3) {
                ASSERT_EQ(whole.next(), single.next()) << "draw " << d;
                continue;
            }
            std::uint64_t expected = 0;
            while (std::popcount(expected) < numbers_per_ticket)
                expected |= std::uint64_t{1} << single.next();
            int expected_bonus = single.next();
            while ((expected >> expected_bonus & 1) != 0)
                expected_bonus = single.next();
            int bonus = 0;
            ASSERT_EQ(whole.next_draw(bonus), expected) << "draw " << d;
            ASSERT_EQ(bonus, expected_bonus) << "draw " << d;
        }
    }
}

TEST(SimulationDraws, EveryNumberOfTheGameAndNoOther) {
    for (const int maxnum : {49, 45}) {
        SCOPED_TRACE(maxnum);
        FakeRandom random;
        std::set<int> seen;
        for (int d = 0; d < 3000; ++d) {
            const Draw draw = simulation_draw(random, maxnum);
            ASSERT_TRUE(std::is_sorted(draw.numbers.begin(), draw.numbers.end()));
            std::set<int> seven(draw.numbers.begin(), draw.numbers.end());
            seven.insert(draw.bonus);
            ASSERT_EQ(seven.size(), 7U);
            ASSERT_GE(*seven.begin(), 1);
            ASSERT_LE(*seven.rbegin(), maxnum);
            seen.insert(seven.begin(), seven.end());
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(maxnum));
    }
}

// Random values that draw 1 to 6 with the bonus 7, then 11 to 16 with the bonus 17, and again.
FakeRandom two_draws() {
    FakeRandom random;
    random.values = testing::simulation_values({1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17});
    return random;
}

TEST(SimulationRun, TalliesAndWinningsOfAFixedRandomSource) {
    // Against 1..6 bonus 7: jackpot, second prize, five, four, three, nothing, and a ticket
    // holding all six out of order; against 11..16 every ticket wins nothing.
    const std::vector<Ticket> tickets{
        {1, 2, 3, 4, 5, 6},    {1, 2, 3, 4, 5, 7},     {1, 2, 3, 4, 5, 20}, {1, 2, 3, 4, 20, 21},
        {1, 2, 3, 20, 21, 22}, {1, 2, 20, 21, 22, 23}, {6, 5, 4, 3, 2, 1}};
    struct Case {
        const GameProfile& profile;
        std::int64_t winnings;
    } cases[] = {
        {lotto_profile(), 2 * (2000000 + 200000 + 2500 + 65 + 10)},
        {lottario_profile(), 2 * (500000 + 80000 + 1500 + 40 + 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.menu_title);
        FakeRandom random = two_draws();
        const SimulationTotals totals = simulation_run(
            random, c.profile.maxnum, SimulationTickets(tickets), 3, c.profile.payouts);
        EXPECT_EQ(totals.tallies, (PrizeTallies{2, 2, 2, 2, 2}));
        EXPECT_EQ(totals.winnings, c.winnings);
        EXPECT_EQ(totals.played, 21);
        EXPECT_EQ(whole_percent(totals.winnings, totals.played), c.winnings * 100 / 21);
    }
}

TEST(SimulationRun, ReturnIsTheWholePartOfWinningsPerStakeInPercent) {
    struct Case {
        std::int64_t winnings;
        std::int64_t played;
        std::int64_t expected;
    } cases[] = {
        {0, 0, 0},  // a group without tickets
        {5000, 0, 0},
        {0, 7, 0},
        {10, 7, 142},
        {10, 6, 166},
        {2, 3, 66},
        {65, 1, 6500},
        // Past single precision's exact range.
        {16777217, 1, 1677721700},
        // W * 100 alone would not fit in 64 bits.
        {100000000000000001, 3, 3333333333333333366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.winnings << " / " << c.played);
        EXPECT_EQ(whole_percent(c.winnings, c.played), c.expected);
    }
}

}  // namespace
}  // namespace varko
