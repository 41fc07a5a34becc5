// Money as whole cents in 64-bit integers: the one place amounts are read from text, written as
// text, and split among shares so that the parts add up to the total exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

using Cents = std::int64_t;

// The largest amount one entry may hold: 1,000,000,000.00.
inline constexpr Cents kMostAmount = Cents{100'000'000'000};
// The most shares one member may hold.
inline constexpr int kMostShares = 1000;

// Digits with an optional point and one or two decimals ("12", "12.5", "12.50"): no sign, no
// thousands separator. Nothing for any other text, or one above kMostAmount.
std::optional<Cents> money_value(std::string_view text);

// Two decimals, no separators, a minus before a negative amount: "1234.50", "-12.50", "0.00".
std::string money_text(Cents cents);

// The total split by the shares: each part is total * shares / all shares rounded down to the
// cent, and the cents left over go one each to the largest remainders, a tie to the earlier
// place. The parts add up to the total. `total` at least 0 and at most kMostAmount, every
// share from 1 to kMostShares, at least one share.
std::vector<Cents> money_split(Cents total, std::span<const int> shares);

}  // namespace varko
