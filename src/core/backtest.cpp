#include "core/backtest.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "core/matching.h"

namespace varko {
namespace {

// The numbers 0 to 63 a ticket or a draw holds, as a set of bits; `all_held` is false when one
// lies outside them.
std::uint64_t number_bits(const Ticket& numbers, bool& all_held) {
    std::uint64_t bits = 0;
    all_held = true;
    for (const int number : numbers) {
        if (number >= 0 && number < 64) {
            bits |= std::uint64_t{1} << number;
        } else {
            all_held = false;
        }
    }
    return bits;
}

// The tickets that hold three or more of the draw's numbers, by a population count over their
// sets of bits; the rest (nearly all) win nothing. Built with and without the processor's
// population-count instruction, chosen at start: without it the backtest benchmarks take about
// a sixth longer (the command's ratio) and three times as long (fifty tickets).
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void
tickets_holding_three(std::span<const std::uint64_t> tickets, std::uint64_t draw,
                      std::vector<std::size_t>& found) {
    found.clear();
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        if (std::popcount(tickets[t] & draw) >= 3) found.push_back(t);
    }
}

}  // namespace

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
    // A ticket number outside 0..63 is in no draw of the games; a draw holding one is matched
    // in full against every ticket.
    std::vector<std::uint64_t> ticket_bits;
    for (const Ticket& ticket : tickets) {
        bool all_held = true;
        ticket_bits.push_back(number_bits(ticket, all_held));
    }
    std::vector<std::size_t> candidates;
    for (std::size_t d = 0; d < draws.size(); ++d) {
        const Draw draw{draws[d].numbers, draws[d].bonus};
        bool all_held = true;
        const std::uint64_t draw_bits = number_bits(draw.numbers, all_held);
        if (all_held) {
            tickets_holding_three(ticket_bits, draw_bits, candidates);
        } else {
            candidates.resize(tickets.size());
            for (std::size_t t = 0; t < tickets.size(); ++t)
                candidates[t] = t;
        }
        for (const std::size_t t : candidates) {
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
