#include "core/simulation_core.h"

#include <algorithm>
#include <limits>

#include "core/random.h"

namespace varko {

Draw simulation_draw(RandomSource& random, int highest) {
    std::array<int, kTicketNumbers + 1> drawn{};
    std::size_t count = 0;
    while (count < drawn.size()) {
        const int candidate = random_number_up_to(random, highest);
        const auto end = drawn.begin() + static_cast<std::ptrdiff_t>(count);
        if (std::find(drawn.begin(), end, candidate) != end) continue;
        drawn[count++] = candidate;
    }
    Draw draw;
    std::copy_n(drawn.begin(), kTicketNumbers, draw.numbers.begin());
    sort_six(draw.numbers);
    draw.bonus = drawn.back();
    return draw;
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

std::int64_t simulation_return(const SimulationTotals& totals) {
    const std::int64_t played = totals.played;
    if (played <= 0) return 0;
    // Split so that W * 100 never has to fit on its own.
    const std::int64_t whole = totals.winnings / played;
    const std::int64_t rest = totals.winnings % played;
    return whole * 100 + rest * 100 / played;
}

SimulationTotals simulation_run(RandomSource& random, int highest,
                                std::span<const SimulationTicket> tickets, long draws,
                                const PrizeAmounts& amounts) {
    SimulationTotals totals;
    for (long d = 0; d < draws; ++d) {
        const SimulationDraw draw = simulation_draw_set(simulation_draw(random, highest));
        simulation_score_draw(totals, tickets, draw, amounts, [](int, int) {});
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
