/*
 * Counts how many of the C(maxnum, 6) possible draws put a fixed ticket in each prize class and
 * derives the other figures from those counts. prize_odds and expected_return both set prize_ways
 * against the same total from combinations, so their results agree. All of it is exact integer
 * arithmetic without shared state.
 */
#include "core/odds.h"

#include <numeric>

namespace varko {

std::int64_t combinations(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    std::int64_t value = 1;
    // Each step's product is divisible by the step: value stays C(n - k + i, i).
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

std::array<std::int64_t, kPrizeCount> prize_ways(int maxnum) {
    const int others = maxnum - 6;
    std::array<std::int64_t, kPrizeCount> ways{};
    ways[prize_index(Prize::Three)] = combinations(6, 3) * combinations(others, 3);
    ways[prize_index(Prize::Four)] = combinations(6, 4) * combinations(others, 2);
    // The sixth number must miss the ticket and also not be the bonus: for 49 there are 43 others,
    // so 6 * 42 = 252.
    ways[prize_index(Prize::Five)] = combinations(6, 5) * (others > 0 ? others - 1 : 0);
    ways[prize_index(Prize::FivePlusBonus)] = others > 0 ? combinations(6, 5) : 0;
    ways[prize_index(Prize::Six)] = 1;
    return ways;
}

std::array<Odds, kPrizeCount> prize_odds(int maxnum) {
    const std::int64_t draws = combinations(maxnum, 6);
    std::array<Odds, kPrizeCount> odds{};
    const auto ways = prize_ways(maxnum);
    for (std::size_t k = 0; k < kPrizeCount; ++k) {
        // gcd(0, draws) is draws, so a class without ways reduces to 0 in 1; the divisor is 0 only
        // when both are 0.
        const std::int64_t divisor = std::gcd(ways[k], draws);
        odds[k] = divisor > 0 ? Odds{ways[k] / divisor, draws / divisor} : Odds{0, 1};
    }
    return odds;
}

std::int64_t odds_one_in(const Odds& odds) {
    // Adding half the divisor first rounds half up: 2 ways in 7 gives (7 + 1) / 2 = 4.
    return odds.ways > 0 ? (odds.of + odds.ways / 2) / odds.ways : 0;
}

ExpectedReturn expected_return(int maxnum, const Payouts& payouts) {
    ExpectedReturn result;
    result.stake = combinations(maxnum, 6);
    const auto ways = prize_ways(maxnum);
    for (std::size_t k = 0; k < kPrizeCount; ++k)
        result.winnings += ways[k] * payouts[k];
    return result;
}

std::string grouped_thousands(std::int64_t value) {
    std::string figures = std::to_string(value < 0 ? -value : value);
    // Working from the right keeps the positions still to come unshifted; stopping at 3 avoids a
    // leading comma, so "123456" gets just one.
    for (std::size_t at = figures.size(); at > 3; at -= 3)
        figures.insert(at - 3, ",");
    return value < 0 ? "-" + figures : figures;
}

}  // namespace varko
