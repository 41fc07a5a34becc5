// The hot list ordered into count levels, the hot and cold sets filled from them and the random
// set, over tables of hot lists; random choices come from a fixed source.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/quick_pick_sets.h"
#include "core/random.h"
#include "support/seeded_random.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::draws;
using testing::FakeRandom;

// Counts of the numbers 1..maxnum: the listed numbers hold their count, the rest `others`.
std::vector<long> counts_of(int maxnum, const std::vector<std::pair<int, long>>& counted,
                            long others = 0) {
    // One slot more than maxnum lets a number be its own index.
    std::vector<long> counts(static_cast<std::size_t>(maxnum) + 1, others);
    // There is no number 0, so its slot stays at 0 even when the others are filled with a higher
    // count.
    counts[0] = 0;
    for (const auto& [number, count] : counted)
        counts[static_cast<std::size_t>(number)] = count;
    return counts;
}

// Both ends are included; descending(44, 1) gives 44 numbers.
std::vector<int> descending(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n >= to; --n)
        numbers.push_back(n);
    return numbers;
}

// Cold mode also lists the highest count first, so its lowest level stands at the end. The modes
// differ in the zero level: hot drops it, which leaves no levels at all when nothing was drawn,
// and cold keeps it.
TEST(OrderByCount, LevelsByCountDescendingTiesByNumberDescending) {
    const std::vector<long> split =
        counts_of(49, {{5, 7}, {9, 7}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {6, 6}, {8, 6}});
    // The numbers without a count in split: 49 down to 10, then 7, since 1 to 6, 8 and 9 are all
    // counted.
    std::vector<int> zeros = descending(49, 10);
    zeros.push_back(7);
    struct Case {
        const char* name;
        std::vector<long> counts;
        CountMode mode;
        std::vector<CountLevel> levels;
    } cases[] = {
        {"hot leaves the zeros out", split, CountMode::Hot, {{7, {9, 5}}, {6, {8, 6, 4, 3, 2, 1}}}},
        {"cold takes the zeros last",
         split,
         CountMode::Cold,
         {{7, {9, 5}}, {6, {8, 6, 4, 3, 2, 1}}, {0, zeros}}},
        {"all zero, hot", counts_of(49, {}), CountMode::Hot, {}},
        {"all zero, cold", counts_of(49, {}), CountMode::Cold, {{0, descending(49, 1)}}},
        {"counts not in number order",
         counts_of(6, {{1, 2}, {2, 9}, {3, 2}, {4, 1}, {5, 9}}),
         CountMode::Cold,
         {{9, {5, 2}}, {2, {3, 1}}, {1, {4}}, {0, {6}}}},
        {"Lottario numbers",
         counts_of(45, {{45, 3}}, 1),
         CountMode::Hot,
         {{3, {45}}, {1, descending(44, 1)}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(order_by_count(c.counts, c.mode), c.levels) << c.name;
}

// Hot sets take the highest count first, cold sets the lowest. A level that fits is taken whole in
// descending order. One that is too large is drawn from at random, unless only one place is open
// when it is reached: then its highest member goes in without a draw. Places that no level can
// fill stay 0. In the case with too many members, the level is 8, 6, 4, 3, 2, 1, so position 3
// gives 4, position 1 gives 8, position 6 gives 1 and position 4 gives 3.
TEST(QuickPickSets, FillersTakeLevelsInTurnAndChooseAtRandomWithinOne) {
    struct Case {
        const char* name;
        std::vector<long> counts;
        CountMode mode;
        std::vector<double> random;  // empty: no random draw may be made
        Ticket set;                  // in the order filled
    } cases[] = {
        {"exactly six highest",
         counts_of(49, {{2, 9}, {4, 9}, {6, 9}, {8, 9}, {10, 9}, {12, 9}}, 3),
         CountMode::Hot,
         {},
         {12, 10, 8, 6, 4, 2}},
        // Positions of the six-member level: 3, 3 again, 1, 100 (above 6), 6, 4.
        {"a level with more members than places",
         counts_of(49, {{5, 7}, {9, 7}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {6, 6}, {8, 6}}),
         CountMode::Hot,
         {draws(3), draws(3), draws(1), draws(100), draws(6), draws(4)},
         {9, 5, 4, 8, 1, 3}},
        {"the last place takes the highest member",
         counts_of(49, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {12, 4}, {30, 4}, {41, 4}}),
         CountMode::Hot,
         {},
         {5, 4, 3, 2, 1, 41}},
        {"fewer than six drawn",
         counts_of(49, {{7, 1}, {12, 3}, {40, 2}}),
         CountMode::Hot,
         {},
         {12, 40, 7, 0, 0, 0}},
        {"all zero, hot", counts_of(49, {}), CountMode::Hot, {}, {0, 0, 0, 0, 0, 0}},
        {"equal counts that fit are all taken",
         counts_of(49, {{11, 5}, {22, 5}, {33, 5}, {1, 4}, {2, 4}, {3, 4}}),
         CountMode::Hot,
         {},
         {33, 22, 11, 3, 2, 1}},
        {"cold: the last place takes the highest of the next level",
         counts_of(49, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 3),
         CountMode::Cold,
         {},
         {5, 4, 3, 2, 1, 49}},
        // Positions 48, 1, 47, 2, 46 of the level 48..1 of count 1: the numbers 1, 48, 2, 47, 3.
        {"cold: MAXNUM alone lowest",
         counts_of(49, {{49, 0}}, 1),
         CountMode::Cold,
         {draws(48), draws(1), draws(47), draws(2), draws(46)},
         {49, 1, 48, 2, 47, 3}},
    };
    for (const Case& c : cases) {
        FakeRandom random;
        random.values = c.random;
        const std::vector<CountLevel> levels = order_by_count(c.counts, c.mode);
        const Ticket set =
            c.mode == CountMode::Hot ? pick_hot_set(levels, random) : pick_cold_set(levels, random);
        EXPECT_EQ(set, c.set) << c.name;
        // Equality catches both a draw too many and a scripted value left unused, which comparing
        // the sets alone could miss.
        EXPECT_EQ(random.next, c.random.size()) << c.name << ": random draws made";
    }
}

TEST(QuickPickSets, MembersOfALevelAreChosenWithEqualChances) {
    // 5 and 9 at count 7, six numbers at count 6: 5 and 9 always, then four of the six.
    const std::vector<long> counts =
        counts_of(49, {{5, 7}, {9, 7}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {6, 6}, {8, 6}});
    const std::vector<CountLevel> levels = order_by_count(counts, CountMode::Hot);
    testing::SeededRandom random;
    std::map<int, int> chosen;
    std::set<std::set<int>> foursomes;
    constexpr int kSets = 3000;
    for (int s = 0; s < kSets; ++s) {
        // The level of count 7 fits whole, so 9 and 5 stand in the first two places of every set,
        // and only the other four vary.
        const Ticket set = pick_hot_set(levels, random);
        ASSERT_EQ(set[0], 9);
        ASSERT_EQ(set[1], 5);
        // A std::set drops repeats, so a size of four proves the four numbers different.
        const std::set<int> four(set.begin() + 2, set.end());
        ASSERT_EQ(four.size(), 4u) << "a member chosen twice";
        foursomes.insert(four);
        for (const int number : four)
            ++chosen[number];
    }
    // Each member is on 2000 sets in 3000 when the chances are equal.
    for (const int number : {1, 2, 3, 4, 6, 8}) {
        // With equal chances the spread is about 26 sets, the root of 3000 * 2/3 * 1/3, so a
        // margin of 150 leaves room for chance but not for a real bias.
        EXPECT_GT(chosen[number], 1850) << number;
        EXPECT_LT(chosen[number], 2150) << number;
    }
    // A number from outside the level would add a seventh key.
    EXPECT_EQ(chosen.size(), 6u);
    // C(6, 4) = 15. Equal counts per number alone would not show that every combination can occur.
    EXPECT_EQ(foursomes.size(), 15u) << "every four of the six comes up";
}

// With every count at zero there is a single level of maxnum members for six places, so the whole
// set is drawn at random.
TEST(QuickPickSets, AllZeroColdSetIsSixDifferentRandomNumbers) {
    for (const int maxnum : {49, 45}) {
        FakeRandom random;
        const std::vector<CountLevel> levels =
            order_by_count(counts_of(maxnum, {}), CountMode::Cold);
        std::set<int> seen;
        for (int s = 0; s < 500; ++s) {
            const Ticket set = pick_cold_set(levels, random);
            const std::set<int> distinct(set.begin(), set.end());
            ASSERT_EQ(distinct.size(), 6u);
            ASSERT_GE(*distinct.begin(), 1);
            ASSERT_LE(*distinct.rbegin(), maxnum);
            seen.insert(distinct.begin(), distinct.end());
        }
        // Over 500 sets each number must turn up at least once, the lowest and the highest
        // included.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(maxnum)) << maxnum;
    }
}

TEST(QuickPickSets, RandomSetRedrawsRepeatsAndNumbersAboveTheHighest) {
    FakeRandom random;
    // 45, 46 (above the Lottario highest), 45 again, 1, 1 again, 20, 30, 40, 44.
    random.values = {draws(45), draws(46), draws(45), draws(1), draws(1),
                     draws(20), draws(30), draws(40), draws(44)};
    // 46 and the second 45 and 1 are thrown away, not adjusted into range, and the kept numbers
    // stay in the order drawn.
    EXPECT_EQ(pick_random_set(random, 45), (Ticket{45, 1, 20, 30, 40, 44}));
    // Six numbers kept and three thrown away use up all nine values.
    EXPECT_EQ(random.next, 9u);

    for (const int maxnum : {49, 45}) {
        FakeRandom sequence;
        for (int s = 0; s < 2000; ++s) {
            const Ticket set = pick_random_set(sequence, maxnum);
            const std::set<int> distinct(set.begin(), set.end());
            ASSERT_EQ(distinct.size(), 6u);
            ASSERT_GE(*distinct.begin(), 1);
            ASSERT_LE(*distinct.rbegin(), maxnum);
        }
    }
}

TEST(RandomNumbers, EveryNumberUpToTheLimitEquallyOften) {
    // The source cycles through one value in each hundredth of [0, 1), so three cycles give
    // every number three times; a draw that scaled or took a modulo would favour some numbers.
    for (const int limit : {49, 45, 10, 8, 1}) {
        FakeRandom random;
        // One value for each position from 1 to 100, in order.
        for (int k = 1; k <= 100; ++k)
            random.values.push_back(draws(k));
        std::vector<int> times(static_cast<std::size_t>(limit) + 1, 0);
        // A position above the limit is passed over. For limit 45 one cycle yields 1 to 45 once
        // each, and 3 * 45 = 135 calls make three cycles.
        for (int d = 0; d < 3 * limit; ++d)
            ++times[static_cast<std::size_t>(random_number_up_to(random, limit))];
        for (int n = 1; n <= limit; ++n)
            EXPECT_EQ(times[static_cast<std::size_t>(n)], 3)
                << "limit " << limit << " number " << n;
    }
}

}  // namespace
}  // namespace varko
