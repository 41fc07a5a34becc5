// The draw simulation at its largest usual size: 10000 draws over a group of 50 tickets. The
// scoring alone (prepared sets, and the number-by-number scan they replace), the draws with the
// scoring beside a plain reference loop, and the whole screen run on an in-memory console beside
// the draws and scoring it shows. "per_ticket_draw" is the time of one ticket scored against
// one draw; "ratio" is the time over that of the loop it is held against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "bench_support.h"
#include "core/simulation_core.h"
#include "editions/profiles.h"
#include "frame/profile.h"
#include "groups/group_files.h"
#include "numbers/simulation.h"

namespace varko {
namespace {

constexpr int kDraws = 10000;
constexpr int kTickets = 50;
constexpr double kTicketDraws = double{kDraws} * kTickets;

using bench::GeneratorRandom;

std::vector<Ticket> sample_tickets() {
    GeneratorRandom random;
    std::vector<Ticket> tickets;
    for (int t = 0; t < kTickets; ++t)
        tickets.push_back(simulation_draw(random, 49).numbers);
    return tickets;
}

std::vector<Draw> sample_draws() {
    GeneratorRandom random;
    random.next_unit();
    std::vector<Draw> draws;
    for (int d = 0; d < kDraws; ++d)
        draws.push_back(simulation_draw(random, 49));
    return draws;
}

void count_ticket_draws(benchmark::State& state) {
    state.counters["per_ticket_draw"] = benchmark::Counter(
        kTicketDraws, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SimulationScoring(benchmark::State& state) {
    const std::vector<SimulationTicket> tickets = simulation_tickets(sample_tickets());
    std::vector<SimulationDraw> draws;
    for (const Draw& draw : sample_draws())
        draws.push_back(simulation_draw_set(draw));
    const Payouts amounts = lotto_profile().payouts;
    for (auto _ : state) {
        SimulationTotals totals;
        for (const SimulationDraw& draw : draws)
            simulation_score_draw(totals, tickets, draw, amounts);
        benchmark::DoNotOptimize(totals);
    }
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScoring)->Unit(benchmark::kMillisecond);

void BM_SimulationScanScoring(benchmark::State& state) {
    const std::vector<Ticket> tickets = sample_tickets();
    const std::vector<Draw> draws = sample_draws();
    const Payouts amounts = lotto_profile().payouts;
    for (auto _ : state) {
        SimulationTotals totals;
        for (const Draw& draw : draws) {
            for (const Ticket& ticket : tickets) {
                const int tally = kSimulationTallyOf[static_cast<std::size_t>(
                    simulation_scan_match_count(ticket, draw))];
                if (tally == kNoTally) continue;
                ++totals.tallies[static_cast<std::size_t>(tally)];
                totals.winnings += amounts[static_cast<std::size_t>(tally)];
            }
        }
        benchmark::DoNotOptimize(totals);
    }
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScanScoring)->Unit(benchmark::kMillisecond);

// The plain loop the draws and scoring are held against: a 64-bit generator cut into six-bit
// candidates, those above the game or drawn already passed over, and every ticket scored by an
// AND and a popcount over 64-bit sets of numbers.
struct ReferenceTicket {
    std::uint64_t found = 0;
    std::uint64_t held = 0;
};

std::vector<ReferenceTicket> reference_tickets() {
    std::vector<ReferenceTicket> tickets;
    for (const Ticket& ticket : sample_tickets()) {
        ReferenceTicket prepared;
        int highest = 0;
        for (const int number : ticket) {
            if (number > highest) prepared.found |= std::uint64_t{1} << number;
            highest = std::max(highest, number);
            prepared.held |= std::uint64_t{1} << number;
        }
        tickets.push_back(prepared);
    }
    return tickets;
}

SimulationTotals reference_run(std::mt19937_64& generator, int highest,
                               std::span<const ReferenceTicket> tickets, long draws,
                               const Payouts& amounts) {
    SimulationTotals totals;
    std::uint64_t bits = 0;
    int candidates_left = 0;
    for (long d = 0; d < draws; ++d) {
        std::uint64_t drawn = 0;
        std::uint64_t bonus = 0;
        for (int count = 0; count < 7;) {
            if (candidates_left == 0) {
                bits = generator();
                candidates_left = 10;
            }
            const int candidate = static_cast<int>(bits & 63) + 1;
            bits >>= 6;
            --candidates_left;
            if (candidate > highest || (drawn >> candidate & 1) != 0) continue;
            if (++count == 7) {
                bonus = std::uint64_t{1} << candidate;
            } else {
                drawn |= std::uint64_t{1} << candidate;
            }
        }
        for (const ReferenceTicket& ticket : tickets) {
            int match_count = std::popcount(ticket.found & drawn);
            if (match_count == 5 && (ticket.held & bonus) != 0) match_count = kSecondPrizeMatch;
            const int tally = kSimulationTallyOf[static_cast<std::size_t>(match_count)];
            if (tally == kNoTally) continue;
            ++totals.tallies[static_cast<std::size_t>(tally)];
            totals.winnings += amounts[static_cast<std::size_t>(tally)];
        }
        totals.played += static_cast<std::int64_t>(tickets.size());
    }
    return totals;
}

void BM_SimulationDrawsAndScoring(benchmark::State& state) {
    const std::vector<SimulationTicket> tickets = simulation_tickets(sample_tickets());
    const std::vector<ReferenceTicket> plain_tickets = reference_tickets();
    const Payouts amounts = lotto_profile().payouts;
    GeneratorRandom random;
    std::mt19937_64 generator(7);
    bench::time_beside_reference(
        state,
        [&] {
            const SimulationTotals totals = simulation_run(random, 49, tickets, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        },
        [&] {
            const SimulationTotals totals =
                reference_run(generator, 49, plain_tickets, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        });
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationDrawsAndScoring)->Unit(benchmark::kMillisecond);

// The TEST MENU's group item over the only group, 10000 draws, to the end prompt, beside the
// same draws and scoring without a screen.
void BM_SimulationScreenRun(benchmark::State& state) {
    bench::BenchFolder folder(kSpace);  // the end prompt gets its Space bar
    std::vector<GroupTicket> rows(kTickets + 1);
    const std::vector<Ticket> tickets = sample_tickets();
    for (int t = 0; t < kTickets; ++t)
        rows[static_cast<std::size_t>(t + 1)] = GroupTicket(tickets[static_cast<std::size_t>(t)]);
    folder.write("GROUP", group_file_bytes(rows, kTickets));
    GroupDirectory directory;
    directory.count = 1;
    directory.names[1] = "GROUP";
    folder.write(lotto_profile().directory_file, directory_file_bytes(directory));

    const std::vector<SimulationTicket> prepared = simulation_tickets(tickets);
    const Payouts amounts = lotto_profile().payouts;
    GeneratorRandom random;
    bench::time_beside_reference(
        state, [&] { folder.run("210000\r", test_menu); },
        [&] {
            const SimulationTotals totals = simulation_run(random, 49, prepared, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        });
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScreenRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
