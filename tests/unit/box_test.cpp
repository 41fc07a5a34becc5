// The box tables: the combinations of 8 and 10 positions in lexicographic order, the tickets
// each box keeps against their positions, the 12-of-16 property and the random pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/box.h"
#include "support/test_console.h"

namespace varko {
namespace {

// A pool in which each number equals its position, so the tickets made from it read as the table's
// positions.
std::vector<int> one_to(int n) {
    std::vector<int> pool;
    for (int k = 1; k <= n; ++k)
        pool.push_back(k);
    return pool;
}

// Choosing 6 positions of 8 gives 28 combinations, and 6 of 10 gives 210. The second differs from
// the first in its last position only, 6 becoming 7, and the last holds the six highest positions.
TEST(Box, CombinationsAreNumberedInLexicographicOrder) {
    struct Case {
        int n;
        std::size_t count;
        BoxPositions second;
        BoxPositions last;
    } cases[] = {
        {8, 28, {1, 2, 3, 4, 5, 7}, {3, 4, 5, 6, 7, 8}},
        {10, 210, {1, 2, 3, 4, 5, 7}, {5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        const std::vector<BoxPositions> combinations = box_combinations(c.n);
        // Stops the test on a wrong count, before front, back and index 1 are read.
        ASSERT_EQ(combinations.size(), c.count) << c.n;
        EXPECT_EQ(combinations.front(), (BoxPositions{1, 2, 3, 4, 5, 6})) << c.n;
        EXPECT_EQ(combinations[1], c.second) << c.n;
        EXPECT_EQ(combinations.back(), c.last) << c.n;
        EXPECT_TRUE(std::is_sorted(combinations.begin(), combinations.end())) << c.n;
        // is_sorted accepts equal neighbours, so the set is what shows that no combination comes
        // twice.
        EXPECT_EQ(std::set<BoxPositions>(combinations.begin(), combinations.end()).size(), c.count);
    }
}

TEST(Box, TicketsOfEachBoxAreTheirTablePositions) {
    // The positions of each ticket of the two boxes, ticket 1 first.
    const std::vector<Ticket> box_of_eight{
        {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 8}, {1, 2, 3, 5, 7, 8},
        {1, 2, 3, 6, 7, 8}, {1, 2, 4, 5, 6, 7}, {1, 2, 4, 5, 7, 8}, {1, 2, 5, 6, 7, 8},
        {1, 3, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 8}, {1, 3, 4, 5, 7, 8}, {1, 4, 5, 6, 7, 8},
        {2, 3, 4, 5, 6, 8}, {2, 3, 4, 5, 7, 8}, {2, 3, 4, 6, 7, 8}, {2, 3, 5, 6, 7, 8},
    };
    const std::vector<Ticket> box_of_ten{
        {1, 2, 3, 4, 5, 6},  {1, 2, 3, 5, 8, 10}, {1, 2, 3, 6, 7, 10}, {1, 2, 3, 7, 8, 9},
        {1, 2, 4, 5, 7, 10}, {1, 2, 4, 5, 8, 9},  {1, 2, 6, 8, 9, 10}, {1, 3, 4, 6, 7, 9},
        {1, 3, 4, 6, 8, 10}, {1, 3, 5, 7, 9, 10}, {1, 4, 5, 6, 7, 8},  {1, 4, 5, 6, 9, 10},
        {2, 3, 4, 5, 7, 9},  {2, 3, 4, 6, 8, 9},  {2, 3, 4, 7, 8, 10}, {2, 3, 5, 6, 7, 8},
        {2, 3, 5, 6, 9, 10}, {2, 4, 6, 7, 9, 10}, {3, 4, 5, 8, 9, 10}, {5, 6, 7, 8, 9, 10},
    };
    // Whole lists are compared, so the order of the tickets counts as well as their numbers.
    EXPECT_EQ(box_tickets(one_to(8)), box_of_eight);
    EXPECT_EQ(box_tickets(one_to(10)), box_of_ten);
    EXPECT_EQ(box_selection(8).size(), 16u);
    EXPECT_EQ(box_selection(10).size(), 20u);

    // A pool of other numbers: each position stands for the pool number there.
    const std::vector<int> pool{3, 5, 9, 12, 17, 22, 31, 40};
    const std::vector<Ticket> tickets = box_tickets(pool);
    // The loop indexes box_of_eight by ticket, so a longer result must stop here.
    ASSERT_EQ(tickets.size(), 16u);
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        for (std::size_t j = 0; j < 6; ++j) {
            // Positions count from 1 and the pool from 0. Ticket 2 has positions 1, 2, 3, 4, 6, 7
            // and so must read 3, 5, 9, 12, 22, 31.
            EXPECT_EQ(tickets[t][j], pool[static_cast<std::size_t>(box_of_eight[t][j] - 1)])
                << "ticket " << t + 1;
        }
    }
}

// Sixteen tickets of six numbers fill 96 places, which is 12 for each of the eight numbers when
// they are spread evenly.
TEST(Box, EveryNumberOfABoxOfEightIsOnTwelveTickets) {
    const std::vector<int> pool{2, 11, 19, 23, 30, 37, 44, 49};
    // Indexed by the number itself; 50 entries reach the pool's highest, 49.
    std::vector<int> times(50, 0);
    for (const Ticket& ticket : box_tickets(pool)) {
        for (const int number : ticket)
            ++times[static_cast<std::size_t>(number)];
    }
    for (const int number : pool)
        EXPECT_EQ(times[static_cast<std::size_t>(number)], 12) << number;
}

TEST(Box, RandomPoolIsAscendingDistinctAndWithinTheGame) {
    // With no values set, the source follows its fixed sequence, so the test gives the same result
    // at each run. One source serves all four pairings of game and box size.
    testing::FakeRandom random;
    for (const int maxnum : {49, 45}) {
        for (const int n : {8, 10}) {
            std::set<int> seen;
            for (int run = 0; run < 300; ++run) {
                const std::vector<int> pool = box_random_pool(random, n, maxnum);
                ASSERT_EQ(static_cast<int>(pool.size()), n);
                // Looks for a neighbour that is equal or lower, so one search covers both order
                // and duplicates. Given that order, checking the first and last numbers bounds the
                // whole pool.
                ASSERT_TRUE(std::adjacent_find(pool.begin(), pool.end(),
                                               [](int a, int b) { return a >= b; }) == pool.end())
                    << "not strictly ascending";
                ASSERT_GE(pool.front(), 1);
                ASSERT_LE(pool.back(), maxnum);
                seen.insert(pool.begin(), pool.end());
            }
            // The numbers seen are all within 1 to maxnum, so this size means that each of them
            // came up at least once in the 300 pools, the highest included.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(maxnum)) << n << " of " << maxnum;
        }
    }
}

}  // namespace
}  // namespace varko
