// The exact odds of each prize class for one ticket of six numbers from 1..maxnum, and the
// return a ticket can expect at given payouts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/prizes.h"

namespace varko {

// `ways` in `of`, in lowest terms.
struct Odds {
    std::int64_t ways = 0;
    std::int64_t of = 1;
};

// C(n, k); 0 outside 0 <= k <= n.
std::int64_t combinations(int n, int k);

// For each class (indexed by Prize): the draws of C(maxnum, 6) that give it to a fixed
// ticket. The bonus is drawn from the numbers left, so five and the bonus is 6 ways in
// C(maxnum, 6) and five without it 6 * (maxnum - 7).
std::array<std::int64_t, kPrizeCount> prize_ways(int maxnum);

// prize_ways over C(maxnum, 6), reduced.
std::array<Odds, kPrizeCount> prize_odds(int maxnum);

// "of / ways" rounded half up: the n of "1 in n".
std::int64_t odds_one_in(const Odds& odds);

// The expected winnings of one ticket over C(maxnum, 6) draws, against a stake of C(maxnum,
// 6): their ratio is the expected return.
struct ExpectedReturn {
    std::int64_t winnings = 0;
    std::int64_t stake = 0;
};
ExpectedReturn expected_return(int maxnum, const Payouts& payouts);

// 13983816 as "13,983,816".
std::string grouped_thousands(std::int64_t value);

}  // namespace varko
