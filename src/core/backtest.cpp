#include "core/backtest.h"

#include <utility>

#include "core/matching.h"

namespace varko {

BacktestResult backtest(std::span<const Ticket> tickets, std::span<const HistoryDraw> draws,
                        const Payouts& payouts) {
    std::vector<BacktestHit> hits;
    BacktestResult result =
        backtest(tickets, draws, payouts, [&hits](const BacktestHit& hit) { hits.push_back(hit); });
    result.hits = std::move(hits);
    return result;
}

BacktestResult backtest(std::span<const Ticket> tickets, std::span<const HistoryDraw> draws,
                        const Payouts& payouts, const BacktestHitSink& each_hit) {
    BacktestResult result;
    for (std::size_t d = 0; d < draws.size(); ++d) {
        const Draw draw{draws[d].numbers, draws[d].bonus};
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const TicketMatch match = match_ticket(tickets[t], draw);
            const std::optional<Prize> prize = prize_of(match);
            if (!prize) continue;
            each_hit({d, t, match.match_count, *prize});
            ++result.counts[prize_index(*prize)];
            result.winnings += payouts[prize_index(*prize)];
        }
    }
    result.stake =
        static_cast<std::int64_t>(tickets.size()) * static_cast<std::int64_t>(draws.size());
    return result;
}

}  // namespace varko
