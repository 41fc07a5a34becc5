// The prize classes of a ticket against a draw, as the check and the win list name them, and
// what each pays: exact integer money, one unit the stake of one ticket in one draw.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varko {

// In the order the simulation shows their tallies and an edition lists its payouts.
enum class Prize { Three, Four, Five, FivePlusBonus, Six };
inline constexpr std::size_t kPrizeCount = 5;

// The amount of each class, indexed by Prize.
using Payouts = std::array<std::int64_t, kPrizeCount>;
// The tickets that won each class, indexed by Prize.
using PrizeTallies = std::array<std::int64_t, kPrizeCount>;

constexpr std::size_t prize_index(Prize prize) {
    return static_cast<std::size_t>(prize);
}

// "3", "4", "5", "5+bonus", "6".
std::string_view prize_label(Prize prize);

// The class of a ticket holding `matched` of the six winning numbers; the bonus counts only
// with five. None below three.
constexpr std::optional<Prize> prize_of(int matched, bool holds_bonus) {
    switch (matched) {
        case 3:
            return Prize::Three;
        case 4:
            return Prize::Four;
        case 5:
            return holds_bonus ? Prize::FivePlusBonus : Prize::Five;
        case 6:
            return Prize::Six;
        default:
            return std::nullopt;
    }
}

// The whole part of part * 100 / whole, as the simulation and the backtest show a return; 0 for
// no whole (a group without tickets).
std::int64_t whole_percent(std::int64_t part, std::int64_t whole);

// part * 100 / whole rounded half up to hundredths: "51.34".
std::string percent_hundredths_text(std::int64_t part, std::int64_t whole);

}  // namespace varko
