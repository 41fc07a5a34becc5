#include "core/simulation_core.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/random.h"

namespace varko {
namespace {

constexpr int kBitsPerValue = 48;

// The six winning numbers as a set of bits and the bonus apart; the set lists them in order.
struct DrawnSet {
    NumberSet winning;
    int bonus = 0;
};

DrawnSet draw_set(DrawNumbers& numbers) {
    DrawnSet drawn;
    for (int count = 0; count < numbers_per_ticket;) {
        const int number = numbers.next();
        if (drawn.winning.contains(number)) continue;
        drawn.winning.add(number);
        ++count;
    }
    do {
        drawn.bonus = numbers.next();
    } while (drawn.winning.contains(drawn.bonus));
    return drawn;
}

}  // namespace

DrawNumbers::DrawNumbers(RandomSource& random, int highest)
    : random_(random),
      highest_(std::clamp(highest, numbers_per_ticket + 1, kHighestDrawable)),
      width_(std::bit_width(static_cast<unsigned>(highest_ - 1))),
      per_value_(kBitsPerValue / width_),
      mask_((std::uint64_t{1} << width_) - 1),
      scale_(std::ldexp(1.0, width_ * per_value_)),
      most_((std::uint64_t{1} << (width_ * per_value_)) - 1) {}

void DrawNumbers::refill() {
    // The value's leading bits as a whole number; a source of 53-bit values (the platform's)
    // gives every pattern equally often.
    const double value = std::clamp(random_.next_unit(), 0.0, 1.0);
    bits_ = std::min(static_cast<std::uint64_t>(value * scale_), most_);
    left_ = per_value_;
}

Draw simulation_draw(DrawNumbers& numbers) {
    const DrawnSet drawn = draw_set(numbers);
    Draw draw;
    std::size_t k = 0;
    for (std::uint64_t bits = drawn.winning.bits; bits != 0; bits &= bits - 1)
        draw.numbers[k++] = std::countr_zero(bits);
    draw.bonus = drawn.bonus;
    return draw;
}

Draw simulation_draw(RandomSource& random, int highest) {
    DrawNumbers numbers(random, highest);
    return simulation_draw(numbers);
}

int simulation_scan_match_count(const Ticket& ticket, const Draw& draw) {
    int count = 0;
    for (const int winning : draw.numbers) {
        for (const int number : ticket) {
            if (number == winning) {
                ++count;
                break;
            }
            if (winning < number) break;
        }
    }
    if (count == 5 && std::find(ticket.begin(), ticket.end(), draw.bonus) != ticket.end()) {
        return kSecondPrizeMatch;
    }
    return count;
}

SimulationTicket simulation_ticket(const Ticket& ticket) {
    SimulationTicket prepared;
    int highest_so_far = std::numeric_limits<int>::min();
    for (std::size_t k = 0; k < ticket.size(); ++k) {
        const int number = ticket[k];
        // The scan reaches a number only past smaller ones: the first always, a later one
        // when it is larger than every number before it.
        if (k == 0 || number > highest_so_far) prepared.found_by_scan.add(number);
        highest_so_far = std::max(highest_so_far, number);
        prepared.held.add(number);
    }
    return prepared;
}

SimulationDraw simulation_draw_set(const Draw& draw) {
    SimulationDraw prepared;
    for (const int number : draw.numbers)
        prepared.winning.add(number);
    prepared.bonus.add(draw.bonus);
    return prepared;
}

PrizeTallies simulation_score_draw(SimulationTotals& totals,
                                   std::span<const SimulationTicket> tickets,
                                   const SimulationDraw& draw, const Payouts& payouts) {
    PrizeTallies won{};
    for (const SimulationTicket& ticket : tickets) {
        const int tally =
            kSimulationTallyOf[static_cast<std::size_t>(simulation_match_count(ticket, draw))];
        if (tally != kNoTally) ++won[static_cast<std::size_t>(tally)];
    }
    for (std::size_t k = 0; k < won.size(); ++k) {
        totals.tallies[k] += won[k];
        totals.winnings += won[k] * payouts[k];
    }
    totals.played += static_cast<std::int64_t>(tickets.size());
    return won;
}

SimulationTotals simulation_run(RandomSource& random, int highest,
                                std::span<const SimulationTicket> tickets, long draws,
                                const Payouts& payouts) {
    SimulationTotals totals;
    DrawNumbers numbers(random, highest);
    for (long d = 0; d < draws; ++d) {
        const DrawnSet drawn = draw_set(numbers);
        SimulationDraw draw{drawn.winning, {}};
        draw.bonus.add(drawn.bonus);
        simulation_score_draw(totals, tickets, draw, payouts);
    }
    return totals;
}

std::vector<SimulationTicket> simulation_tickets(std::span<const Ticket> tickets) {
    std::vector<SimulationTicket> prepared;
    prepared.reserve(tickets.size());
    for (const Ticket& ticket : tickets)
        prepared.push_back(simulation_ticket(ticket));
    return prepared;
}

}  // namespace varko
