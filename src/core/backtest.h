// Scoring a group's tickets over real draws: every ticket against every draw by the check's
// rule (the numbers held, in any order), tallied per prize class in exact integer money, the
// stake one unit per ticket per draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/draw_history.h"
#include "core/prizes.h"
#include "core/ticket.h"

namespace varko {

struct BacktestHit {
    std::size_t draw = 0;    // 0-based, history order
    std::size_t ticket = 0;  // 0-based, group order
    int matched = 0;         // of the six drawn numbers, the bonus not included
    Prize prize = Prize::Three;
};

struct BacktestResult {
    std::vector<BacktestHit> hits;  // history order, then ticket order; none when streamed
    PrizeTallies counts{};
    std::int64_t winnings = 0;
    std::int64_t stake = 0;
};

BacktestResult backtest(std::span<const Ticket> tickets, std::span<const HistoryDraw> draws,
                        const Payouts& payouts);

// The same with each hit handed to `each_hit` as it is found and none kept: a large group over
// a long history has more hits than the memory holds.
using BacktestHitSink = std::function<void(const BacktestHit&)>;
BacktestResult backtest(std::span<const Ticket> tickets, std::span<const HistoryDraw> draws,
                        const Payouts& payouts, const BacktestHitSink& each_hit);

}  // namespace varko
