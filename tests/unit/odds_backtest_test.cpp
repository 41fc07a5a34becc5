// The exact odds per prize class, the expected return, and scoring tickets over real draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/backtest.h"
#include "core/matching.h"
#include "core/odds.h"

namespace varko {
namespace {

// Indexed by prize_index, in the order Three, Four, Five, FivePlusBonus, Six. The winnings
// expected below depend on this order.
constexpr Payouts kLottoPayouts{10, 65, 2500, 200000, 2000000};

// The odds come back as a reduced fraction. Five of 49 has 252 ways in 13983816, and dividing both
// by 84 gives 3 in 166474. The "one in" figure is rounded to the nearest whole: 166474 / 3 =
// 55491.33 gives 55491, while 678755 / 19 = 35723.9 gives 35724.
TEST(Odds, SixOfFortyNineAndOfFortyFive) {
    struct Case {
        int maxnum;
        Prize prize;
        std::int64_t ways, of, one_in;
    };
    const Case cases[] = {
        {49, Prize::Six, 1, 13983816, 13983816}, {49, Prize::FivePlusBonus, 1, 2330636, 2330636},
        {49, Prize::Five, 3, 166474, 55491},   // 252 in C(49, 6)
        {49, Prize::Four, 645, 665896, 1032},  // 13545
        {49, Prize::Three, 8815, 499422, 57},  // 246820
        {45, Prize::Six, 1, 8145060, 8145060},   {45, Prize::FivePlusBonus, 1, 1357510, 1357510},
        {45, Prize::Five, 19, 678755, 35724},  // 6 * 38
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxnum) + " " + std::string(prize_label(c.prize)));
        const Odds odds = prize_odds(c.maxnum)[prize_index(c.prize)];
        EXPECT_EQ(odds.ways, c.ways);
        EXPECT_EQ(odds.of, c.of);
        EXPECT_EQ(odds_one_in(odds), c.one_in);
    }
}

// Each draw must fall in exactly one class or in the rest. For 49 the rest is 6096454 + 5775588 +
// 1851150 = 13723192 and the classes hold 260624, together 13983816. A class that also counted the
// draws of another, such as Five including those with the bonus, would push the sum too high.
TEST(Odds, TheClassesAndTheRestAddUpToEveryDraw) {
    for (const int maxnum : {45, 49}) {
        const auto ways = prize_ways(maxnum);
        // Two or fewer of the six: C(6,k) C(n-6,6-k) for k = 0..2.
        std::int64_t total = 0;
        for (int k = 0; k <= 2; ++k)
            total += combinations(6, k) * combinations(maxnum - 6, 6 - k);
        for (const std::int64_t w : ways)
            total += w;
        EXPECT_EQ(total, combinations(maxnum, 6)) << maxnum;
    }
}

// One unit is staked on each possible draw, so the stake equals C(49, 6), and the winnings are the
// ways of each class times its payout. That makes 7178625 / 13983816 = 51.3352 percent, which
// rounds up to 51.34.
TEST(Odds, ExpectedReturnAtLottoPayouts) {
    const ExpectedReturn expected = expected_return(49, kLottoPayouts);
    EXPECT_EQ(expected.stake, 13983816);
    EXPECT_EQ(expected.winnings, 246820 * 10 + 13545 * 65 + 252 * 2500 + 6 * 200000 + 2000000);
    EXPECT_EQ(percent_hundredths_text(expected.winnings, expected.stake), "51.34");
}

TEST(Odds, PercentAndThousandsTexts) {
    EXPECT_EQ(percent_hundredths_text(1, 3), "33.33");
    EXPECT_EQ(percent_hundredths_text(2, 3), "66.67");
    EXPECT_EQ(percent_hundredths_text(99999, 100000), "100.00");  // 99.999 carries
    // A zero denominator gives zero instead of a division; whole_percent keeps the same rule.
    EXPECT_EQ(percent_hundredths_text(5, 0), "0.00");
    // 700 / 3 is 233.33, so results above 100 percent are not capped.
    EXPECT_EQ(whole_percent(7, 3), 233);
    EXPECT_EQ(whole_percent(7, 0), 0);
    EXPECT_EQ(grouped_thousands(13983816), "13,983,816");
    EXPECT_EQ(grouped_thousands(999), "999");
    EXPECT_EQ(grouped_thousands(1000), "1,000");
}

// The bonus is never part of match_count. It only separates FivePlusBonus from Five, which is why
// both of those tickets report five matches.
TEST(Backtest, PrizeByTheCheckRuleInAnyOrder) {
    struct Case {
        std::array<int, 6> ticket;
        int matched;
        std::optional<Prize> prize;
    };
    // Draw 1 2 3 4 5 6, bonus 7.
    const Case cases[] = {
        {{1, 2, 8, 9, 10, 7}, 2, std::nullopt},  // two and the bonus win nothing
        {{7, 3, 2, 1, 10, 11}, 3, Prize::Three},
        {{6, 5, 4, 3, 20, 21}, 4, Prize::Four},
        {{1, 2, 3, 4, 5, 40}, 5, Prize::Five},
        {{7, 5, 4, 3, 2, 1}, 5, Prize::FivePlusBonus},  // the bonus anywhere on the ticket
        {{6, 5, 4, 3, 2, 1}, 6, Prize::Six},
    };
    for (const Case& c : cases) {
        const TicketMatch match = match_ticket(c.ticket, Draw{{1, 2, 3, 4, 5, 6}, 7});
        EXPECT_EQ(match.match_count, c.matched) << c.ticket[0];
        EXPECT_EQ(prize_of(match), c.prize) << c.ticket[0];
    }
}

// The third ticket and the second draw win nothing, so the indexes in the hits must skip them and
// not be renumbered. Ticket 1 holds 1 to 5 and, as its sixth number, the bonus 6 of the last draw,
// hence FivePlusBonus there.
TEST(Backtest, HitsInHistoryThenTicketOrderAndExactMoney) {
    const std::vector<std::array<int, 6>> tickets{
        {1, 2, 3, 40, 41, 42}, {1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}};
    const std::vector<HistoryDraw> draws{
        {date_of(2001, 1, 6), {1, 2, 3, 4, 5, 6}, 7},
        {date_of(2001, 1, 13), {20, 21, 22, 23, 24, 25}, 26},
        {date_of(2001, 1, 20), {1, 2, 3, 4, 5, 42}, 6},
    };
    const BacktestResult result = backtest(tickets, draws, kLottoPayouts);
    // Fatal on a mismatch, because expect_hit indexes the hits without a check.
    ASSERT_EQ(result.hits.size(), 4U);
    const auto expect_hit = [&](std::size_t k, std::size_t d, std::size_t t, Prize p) {
        EXPECT_EQ(result.hits[k].draw, d) << k;
        EXPECT_EQ(result.hits[k].ticket, t) << k;
        EXPECT_EQ(result.hits[k].prize, p) << k;
    };
    expect_hit(0, 0, 0, Prize::Three);
    expect_hit(1, 0, 1, Prize::Six);
    expect_hit(2, 2, 0, Prize::Four);
    expect_hit(3, 2, 1, Prize::FivePlusBonus);
    EXPECT_EQ(result.counts, (std::array<std::int64_t, 5>{1, 1, 0, 1, 1}));
    EXPECT_EQ(result.winnings, 10 + 2000000 + 65 + 200000);
    // Three tickets over three draws at one unit each, with losing pairs counted too.
    EXPECT_EQ(result.stake, 9);
}

// The sets of bits the backtest passes most tickets over with must give what matching every
// ticket against every draw in full gives: for tickets holding numbers twice, zeros, negatives
// and numbers past 63, and draws in any order, some holding a number past 63.
TEST(Backtest, AgreesWithMatchingEveryTicketInFull) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 generator(27);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> playable(1, 49);
    std::uniform_int_distribution<int> odd(-3, 130);
    std::vector<HistoryDraw> draws;
    for (int d = 0; d < 400; ++d) {
        HistoryDraw draw;
        std::vector<int> seven;
        while (seven.size() < 7) {
            // Every fiftieth draw opens with a number from 70 to 76, too large for a bit in a
            // 64-bit word. It comes first, so it lands among the six main numbers and not on the
            // bonus. The search below keeps all seven different.
            const int number = d % 50 == 0 && seven.empty() ? 70 + d % 7 : playable(generator);
            if (std::find(seven.begin(), seven.end(), number) == seven.end())
                seven.push_back(number);
        }
        std::copy_n(seven.begin(), 6, draw.numbers.begin());
        draw.bonus = seven[6];
        draws.push_back(draw);
    }
    std::vector<Ticket> tickets;
    for (int t = 0; t < 300; ++t) {
        // Each ticket is built around one draw. Purely random tickets would hardly ever reach the
        // higher classes.
        const HistoryDraw& near = draws[static_cast<std::size_t>(t) % draws.size()];
        Ticket ticket{};
        for (std::size_t k = 0; k < ticket.size(); ++k) {
            const int pick = kind(generator);
            // In ten parts: four copy the number at the same place in the draw, one takes its
            // bonus, one goes outside the playable range at times (-3 to 130), and four are
            // ordinary numbers.
            ticket[k] = pick < 4   ? near.numbers[k]
                        : pick < 5 ? near.bonus
                        : pick < 6 ? odd(generator)
                                   : playable(generator);
        }
        // About one ticket in ten is made to hold a number twice, so that both ways of matching
        // must treat repeats alike.
        if (kind(generator) == 0) ticket[1] = ticket[0];
        tickets.push_back(ticket);
    }

    // The reference result. Draws are the outer loop and tickets the inner one because the hits
    // are compared by position, and backtest reports them in that order.
    BacktestResult expected;
    for (std::size_t d = 0; d < draws.size(); ++d) {
        const Draw draw{draws[d].numbers, draws[d].bonus};
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const TicketMatch match = match_ticket(tickets[t], draw);
            const std::optional<Prize> prize = prize_of(match);
            if (!prize) continue;
            expected.hits.push_back({d, t, match.match_count, *prize});
            ++expected.counts[prize_index(*prize)];
            expected.winnings += kLottoPayouts[prize_index(*prize)];
        }
    }
    const BacktestResult result = backtest(tickets, draws, kLottoPayouts);
    ASSERT_EQ(result.hits.size(), expected.hits.size());
    for (std::size_t h = 0; h < expected.hits.size(); ++h) {
        EXPECT_EQ(result.hits[h].draw, expected.hits[h].draw) << "hit " << h;
        EXPECT_EQ(result.hits[h].ticket, expected.hits[h].ticket) << "hit " << h;
        EXPECT_EQ(result.hits[h].matched, expected.hits[h].matched) << "hit " << h;
        EXPECT_EQ(result.hits[h].prize, expected.hits[h].prize) << "hit " << h;
    }
    EXPECT_EQ(result.counts, expected.counts);
    EXPECT_EQ(result.winnings, expected.winnings);
    // Guards against an empty comparison: the generated data must really contain hits of these
    // classes.
    for (const Prize prize : {Prize::Three, Prize::Four, Prize::Five, Prize::FivePlusBonus})
        EXPECT_GT(expected.counts[prize_index(prize)], 0) << "every class is reached";
}

}  // namespace
}  // namespace varko
