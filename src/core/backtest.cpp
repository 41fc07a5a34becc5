#include "core/backtest.h"

#include <algorithm>

namespace varko {

TicketScore score_ticket(const std::array<int, 6>& ticket, const std::array<int, 6>& drawn,
                         int bonus) {
    TicketScore score;
    for (const int number : drawn) {
        // A ticket holding one number twice (a hand-edited file) counts it once.
        if (std::find(ticket.begin(), ticket.end(), number) != ticket.end()) ++score.matched;
    }
    score.holds_bonus = std::find(ticket.begin(), ticket.end(), bonus) != ticket.end();
    return score;
}

BacktestResult backtest(std::span<const std::array<int, 6>> tickets,
                        std::span<const HistoryDraw> draws, const Payouts& payouts) {
    BacktestResult result;
    for (std::size_t d = 0; d < draws.size(); ++d) {
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const TicketScore score = score_ticket(tickets[t], draws[d].numbers, draws[d].bonus);
            const std::optional<Prize> prize = prize_of(score.matched, score.holds_bonus);
            if (!prize) continue;
            result.hits.push_back({d, t, score.matched, *prize});
            ++result.counts[prize_index(*prize)];
            result.winnings += payouts[prize_index(*prize)];
        }
    }
    result.stake =
        static_cast<std::int64_t>(tickets.size()) * static_cast<std::int64_t>(draws.size());
    return result;
}

}  // namespace varko
