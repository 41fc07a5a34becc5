// The wheel for one to five keys in both editions: its shape, and the tickets' properties (every
// number used, the keys on every ticket, each other number on exactly one full ticket, fillers
// apart from the keys and the left-over numbers), with the draws of a fixed random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/wheel.h"
#include "support/seeded_random.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::draws;
using testing::FakeRandom;

struct Shape {
    int keys;
    int maxnum;
    WheelShape shape;  // full tickets, left over, fillers, tickets in all
};

const Shape kShapes[] = {
    {1, 49, {9, 3, 2, 10}},  {2, 49, {11, 3, 1, 12}}, {3, 49, {15, 1, 2, 16}},
    {4, 49, {22, 1, 1, 23}}, {5, 49, {44, 0, 0, 44}}, {1, 45, {8, 4, 1, 9}},
    {2, 45, {10, 3, 1, 11}}, {3, 45, {14, 0, 0, 14}}, {4, 45, {20, 1, 1, 21}},
    {5, 45, {40, 0, 0, 40}},
};

TEST(Wheel, ShapeOfEachKeyCountInBothEditions) {
    for (const Shape& s : kShapes) {
        const WheelShape shape = wheel_shape(s.keys, s.maxnum);
        EXPECT_EQ(shape.full_tickets, s.shape.full_tickets) << s.keys << " of " << s.maxnum;
        EXPECT_EQ(shape.left_over, s.shape.left_over) << s.keys << " of " << s.maxnum;
        EXPECT_EQ(shape.fillers, s.shape.fillers) << s.keys << " of " << s.maxnum;
        EXPECT_EQ(shape.tickets_in_all, s.shape.tickets_in_all) << s.keys << " of " << s.maxnum;
    }
}

TEST(Wheel, TicketsHoldTheKeysAndEveryOtherNumberOnce) {
    for (const Shape& s : kShapes) {
        // Keys typed out of order, one of them the highest number.
        const std::vector<int> all_keys{s.maxnum, 17, 3, 30, 8};
        const std::vector<int> keys(all_keys.begin(), all_keys.begin() + s.keys);
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(::testing::Message()
                         << s.keys << " keys of " << s.maxnum << ", run " << run);
            testing::SeededRandom random(static_cast<unsigned>(run) + 1);
            std::vector<int> told;
            const std::vector<Ticket> tickets =
                wheel_tickets(keys, s.maxnum, random, [&told](int t) { told.push_back(t); });
            ASSERT_EQ(static_cast<int>(tickets.size()), s.shape.tickets_in_all);
            std::vector<int> expected_told(tickets.size());
            for (std::size_t t = 0; t < tickets.size(); ++t)
                expected_told[t] = static_cast<int>(t) + 1;
            EXPECT_EQ(told, expected_told) << "the counter runs from 1 to the tickets in all";

            std::vector<int> on_full(static_cast<std::size_t>(s.maxnum) + 1, 0);
            std::set<int> used;
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                const Ticket& ticket = tickets[t];
                ASSERT_TRUE(std::is_sorted(ticket.begin(), ticket.end())) << "ticket " << t + 1;
                ASSERT_EQ(std::set<int>(ticket.begin(), ticket.end()).size(), 6u)
                    << "ticket " << t + 1;
                ASSERT_GE(ticket.front(), 1);
                ASSERT_LE(ticket.back(), s.maxnum);
                for (const int key : keys)
                    ASSERT_NE(std::find(ticket.begin(), ticket.end(), key), ticket.end())
                        << "key " << key << " missing from ticket " << t + 1;
                used.insert(ticket.begin(), ticket.end());
                if (static_cast<int>(t) < s.shape.full_tickets) {
                    for (const int number : ticket)
                        ++on_full[static_cast<std::size_t>(number)];
                }
            }
            EXPECT_EQ(used.size(), static_cast<std::size_t>(s.maxnum)) << "every number used";
            std::vector<int> left_over;
            for (int n = 1; n <= s.maxnum; ++n) {
                if (std::find(keys.begin(), keys.end(), n) != keys.end()) continue;
                ASSERT_LE(on_full[static_cast<std::size_t>(n)], 1) << n << " on two full tickets";
                if (on_full[static_cast<std::size_t>(n)] == 0) left_over.push_back(n);
            }
            ASSERT_EQ(static_cast<int>(left_over.size()), s.shape.left_over);
            if (s.shape.left_over > 0) {
                // The last ticket: the keys, the left-over numbers and the fillers, all different.
                const Ticket& last = tickets.back();
                for (const int number : left_over)
                    EXPECT_NE(std::find(last.begin(), last.end(), number), last.end())
                        << "left-over " << number << " not on the last ticket";
            }
        }
    }
}

TEST(Wheel, DrawnNumbersAndFillersSkipWhatIsTaken) {
    FakeRandom random;
    // 5 and 9 are in the pool, 60 lies above the highest: 11 is appended.
    random.values = {draws(5), draws(9), draws(60), draws(11)};
    WheelPool pool{{5, 9}};
    draw_unused_number(pool, random, 49);
    EXPECT_EQ(pool.numbers, (std::vector<int>{5, 9, 11}));
    EXPECT_EQ(random.next, 4u);

    // Fillers for the key 7 and the left-over 3, 20, 33: 7 (a key), 20 (left over), 12, 12 again
    // (a filler drawn before), 40.
    random.values = {draws(7), draws(20), draws(12), draws(12), draws(40)};
    random.next = 0;
    const std::vector<int> keys{7};
    const std::vector<int> left_over{33, 3, 20};
    EXPECT_EQ(make_last_ticket(keys, left_over, random, 49), (Ticket{3, 7, 12, 20, 33, 40}));
    EXPECT_EQ(random.next, 5u);
}

}  // namespace
}  // namespace varko
