// The draw simulation: 10000 draws over a group of 50 tickets and over one of 50000. The
// scoring alone (sliced by number, and the number-by-number scan it replaces), the draws with
// the scoring beside a plain loop counting each ticket's matches in a register and beside a
// bit-sliced loop, and the whole screen run on a console that pays for its key checks and
// clock reads as a terminal does, beside the draws and scoring with the same checks.
// "per_ticket_draw" is the time of one ticket scored against one draw; "ratio" is the time
// over that of the loop it is held against.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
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
constexpr int kLargeGroup = 50000;

using bench::GeneratorRandom;

std::vector<Ticket> sample_tickets(int count = kTickets) {
    GeneratorRandom random;
    std::vector<Ticket> tickets;
    for (int t = 0; t < count; ++t)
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

void count_ticket_draws(benchmark::State& state, int tickets = kTickets) {
    state.counters["per_ticket_draw"] =
        benchmark::Counter(double{kDraws} * tickets, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_SimulationScoring(benchmark::State& state) {
    const SimulationTickets tickets(sample_tickets());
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

// The draws of the reference loops: a 64-bit generator cut into six-bit candidates, those
// above the game or drawn already passed over.
struct ReferenceDraws {
    std::mt19937_64 generator{7};
    std::uint64_t bits = 0;
    int candidates_left = 0;

    // The six winning numbers as a set of bits, the bonus apart.
    void next(int maxnum, std::uint64_t& drawn, int& bonus) {
        drawn = 0;
        for (int count = 0; count < 7;) {
            if (candidates_left == 0) {
                bits = generator();
                candidates_left = 10;
            }
            const int candidate = static_cast<int>(bits & 63) + 1;
            bits >>= 6;
            --candidates_left;
            if (candidate > maxnum || (drawn >> candidate & 1) != 0) continue;
            if (++count == 7) {
                bonus = candidate;
            } else {
                drawn |= std::uint64_t{1} << candidate;
            }
        }
    }
};

// The plain loop: every ticket scored by an AND and a population count over 64-bit sets of
// numbers, the count in a register where the processor has the instruction.
struct ReferenceTicket {
    std::uint64_t found = 0;
    std::uint64_t held = 0;
};

std::vector<ReferenceTicket> reference_tickets(int count = kTickets) {
    std::vector<ReferenceTicket> tickets;
    for (const Ticket& ticket : sample_tickets(count)) {
        ReferenceTicket prepared;
        int maxnum = 0;
        for (const int number : ticket) {
            if (number > maxnum) prepared.found |= std::uint64_t{1} << number;
            maxnum = std::max(maxnum, number);
            prepared.held |= std::uint64_t{1} << number;
        }
        tickets.push_back(prepared);
    }
    return tickets;
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
SimulationTotals
plain_reference_run(ReferenceDraws& source, int maxnum, std::span<const ReferenceTicket> tickets,
                    long draws, const Payouts& amounts) {
    SimulationTotals totals;
    for (long d = 0; d < draws; ++d) {
        std::uint64_t drawn = 0;
        int bonus_number = 0;
        source.next(maxnum, drawn, bonus_number);
        const std::uint64_t bonus = std::uint64_t{1} << bonus_number;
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

// The bit-sliced loop: for each number a bitset of the tickets holding it; a carry-save adder
// over the six drawn rows gives every ticket's match count at once, the bonus row apart.
struct SlicedTickets {
    std::size_t count = 0;
    std::size_t words = 0;
    std::vector<std::uint64_t> rows;  // 64 rows of `words` words, row n for number n

    explicit SlicedTickets(int tickets) : count(static_cast<std::size_t>(tickets)) {
        words = (count + 63) / 64;
        rows.assign(64 * words, 0);
        const std::vector<Ticket> sample = sample_tickets(tickets);
        for (std::size_t t = 0; t < sample.size(); ++t) {
            for (const int number : sample[t])
                rows[static_cast<std::size_t>(number) * words + t / 64] |= std::uint64_t{1}
                                                                           << (t % 64);
        }
    }
    const std::uint64_t* row(int number) const {
        return rows.data() + static_cast<std::size_t>(number) * words;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
SimulationTotals
sliced_reference_run(ReferenceDraws& source, int maxnum, const SlicedTickets& tickets, long draws,
                     const Payouts& amounts) {
    SimulationTotals totals;
    for (long d = 0; d < draws; ++d) {
        std::uint64_t drawn = 0;
        int bonus_number = 0;
        source.next(maxnum, drawn, bonus_number);
        std::array<const std::uint64_t*, 6> r{};
        std::size_t k = 0;
        for (std::uint64_t bits = drawn; bits != 0; bits &= bits - 1)
            r[k++] = tickets.row(std::countr_zero(bits));
        const std::uint64_t* bonus = tickets.row(bonus_number);
        std::array<std::int64_t, kPrizeCount> won{};
        for (std::size_t w = 0; w < tickets.words; ++w) {
            const std::uint64_t s1 = r[0][w] ^ r[1][w] ^ r[2][w];
            const std::uint64_t c1 = (r[0][w] & r[1][w]) | (r[2][w] & (r[0][w] ^ r[1][w]));
            const std::uint64_t s2 = r[3][w] ^ r[4][w] ^ r[5][w];
            const std::uint64_t c2 = (r[3][w] & r[4][w]) | (r[5][w] & (r[3][w] ^ r[4][w]));
            const std::uint64_t ones = s1 ^ s2;
            const std::uint64_t carry = s1 & s2;
            const std::uint64_t twos = c1 ^ c2 ^ carry;
            const std::uint64_t fours = (c1 & c2) | (carry & (c1 ^ c2));
            const std::uint64_t five = fours & ~twos & ones;
            won[0] += std::popcount(~fours & twos & ones);
            won[1] += std::popcount(fours & ~twos & ~ones);
            won[2] += std::popcount(five & ~bonus[w]);
            won[3] += std::popcount(five & bonus[w]);
            won[4] += std::popcount(fours & twos & ~ones);
        }
        for (std::size_t p = 0; p < kPrizeCount; ++p) {
            totals.tallies[p] += won[p];
            totals.winnings += won[p] * amounts[p];
        }
        totals.played += static_cast<std::int64_t>(tickets.count);
    }
    return totals;
}

// The program's draws and scoring beside the plain loop (50 tickets), and beside the
// bit-sliced loop (50 and 50000 tickets).
void BM_SimulationDrawsAndScoring(benchmark::State& state) {
    const SimulationTickets tickets(sample_tickets());
    const std::vector<ReferenceTicket> plain_tickets = reference_tickets();
    const Payouts amounts = lotto_profile().payouts;
    GeneratorRandom random;
    ReferenceDraws source;
    bench::time_beside_reference(
        state,
        [&] {
            const SimulationTotals totals = simulation_run(random, 49, tickets, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        },
        [&] {
            const SimulationTotals totals =
                plain_reference_run(source, 49, plain_tickets, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        });
    count_ticket_draws(state);
}
BENCHMARK(BM_SimulationDrawsAndScoring)->Unit(benchmark::kMillisecond);

void BM_SimulationDrawsAndScoringBesideSliced(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const SimulationTickets tickets(sample_tickets(count));
    const SlicedTickets sliced(count);
    const Payouts amounts = lotto_profile().payouts;
    GeneratorRandom random;
    ReferenceDraws source;
    bench::time_beside_reference(
        state,
        [&] {
            const SimulationTotals totals = simulation_run(random, 49, tickets, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        },
        [&] {
            const SimulationTotals totals =
                sliced_reference_run(source, 49, sliced, kDraws, amounts);
            benchmark::DoNotOptimize(totals);
        });
    count_ticket_draws(state, count);
}
BENCHMARK(BM_SimulationDrawsAndScoringBesideSliced)
    ->Arg(kTickets)
    ->Arg(kLargeGroup)
    ->Unit(benchmark::kMillisecond);

// The TEST MENU's group item over the only group, 10000 draws, to the end prompt (the group's
// load included), beside the bit-sliced draws and scoring with as many key checks and clock
// reads, evenly spread, as the console was asked for.
void BM_SimulationScreenRun(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchFolder folder(kSpace);  // the end prompt gets its Space bar
    const std::vector<Ticket> tickets = sample_tickets(count);
    const std::vector<GroupTicket> rows(tickets.begin(), tickets.end());
    folder.write("GROUP", group_file_bytes(rows));
    GroupDirectory directory;
    directory.count = 1;
    directory.names[1] = "GROUP";
    folder.write(lotto_profile().directory_file, directory_file_bytes(directory));

    const SlicedTickets sliced(count);
    const Payouts amounts = lotto_profile().payouts;
    ReferenceDraws source;
    long looks = 1;
    bench::time_beside_reference(
        state,
        [&] {
            const long looks_before = folder.console_looks();
            folder.run("210000\r", test_menu);
            looks = std::max(1L, folder.console_looks() - looks_before);
        },
        [&] {
            for (long look = 0; look < looks; ++look) {
                const long draws = kDraws * (look + 1) / looks - kDraws * look / looks;
                benchmark::DoNotOptimize(sliced_reference_run(source, 49, sliced, draws, amounts));
                benchmark::DoNotOptimize(bench::look_as_a_terminal_does(folder.console_input()));
            }
        });
    state.counters["looks"] = static_cast<double>(looks);
    count_ticket_draws(state, count);
}
BENCHMARK(BM_SimulationScreenRun)->Arg(kTickets)->Arg(kLargeGroup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
