#include "core/backtest.h"

#include "core/matching.h"

namespace varko {

BacktestResult backtest(std::span<const Ticket> tickets, std::span<const HistoryDraw> draws,
                        const Payouts& payouts) {
    BacktestResult result;
    for (std::size_t d = 0; d < draws.size(); ++d) {
        const Draw draw{draws[d].numbers, draws[d].bonus};
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const TicketMatch match = match_ticket(tickets[t], draw);
            const std::optional<Prize> prize = prize_of(match);
            if (!prize) continue;
            result.hits.push_back({d, t, match.match_count, *prize});
            ++result.counts[prize_index(*prize)];
            result.winnings += payouts[prize_index(*prize)];
        }
    }
    result.stake =
        static_cast<std::int64_t>(tickets.size()) * static_cast<std::int64_t>(draws.size());
    return result;
}

}  // namespace varko
