// The draw simulation at its largest usual size: 10000 draws over a group of 50 tickets. The
// scoring alone (prepared sets, and the number-by-number scan they replace), the draws with the
// scoring, and the whole screen run on an in-memory console. "per_ticket_draw" is the time of
// one ticket scored against one draw.
#include <benchmark/benchmark.h>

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
    const PrizeAmounts amounts = simulation_prize_amounts(lotto_profile());
    for (auto _ : state) {
        SimulationTotals totals;
        for (const SimulationDraw& draw : draws)
            simulation_score_draw(totals, tickets, draw, amounts, [](int, int) {});
        benchmark::DoNotOptimize(totals);
    }
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScoring)->Unit(benchmark::kMillisecond);

void BM_SimulationScanScoring(benchmark::State& state) {
    const std::vector<Ticket> tickets = sample_tickets();
    const std::vector<Draw> draws = sample_draws();
    const PrizeAmounts amounts = simulation_prize_amounts(lotto_profile());
    for (auto _ : state) {
        SimulationTotals totals;
        for (const Draw& draw : draws) {
            for (const Ticket& ticket : tickets) {
                const int prize = prize_class_of(simulation_scan_match_count(ticket, draw));
                if (prize == kNoPrize) continue;
                ++totals.tallies[static_cast<std::size_t>(prize)];
                totals.winnings += amounts[static_cast<std::size_t>(prize)];
            }
        }
        benchmark::DoNotOptimize(totals);
    }
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScanScoring)->Unit(benchmark::kMillisecond);

void BM_SimulationDrawsAndScoring(benchmark::State& state) {
    const std::vector<SimulationTicket> tickets = simulation_tickets(sample_tickets());
    const PrizeAmounts amounts = simulation_prize_amounts(lotto_profile());
    GeneratorRandom random;
    for (auto _ : state) {
        const SimulationTotals totals = simulation_run(random, 49, tickets, kDraws, amounts);
        benchmark::DoNotOptimize(totals);
    }
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationDrawsAndScoring)->Unit(benchmark::kMillisecond);

// The TEST MENU's group item over the only group, 10000 draws, to the end prompt.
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

    for (auto _ : state)
        folder.run("210000\r", test_menu);
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationScreenRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
