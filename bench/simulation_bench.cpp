// The draw simulation at its largest usual size: 10000 draws over a group of 50 tickets. The
// scoring alone (prepared sets, and the number-by-number scan they replace), the draws with the
// scoring, and the whole screen run on an in-memory console. "per_ticket_draw" is the time of
// one ticket scored against one draw.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "frame/profile.h"
#include "frame/session.h"
#include "groups/group_files.h"
#include "numbers/simulation.h"
#include "numbers/simulation_core.h"

namespace varko {
namespace {

constexpr int kDraws = 10000;
constexpr int kTickets = 50;
constexpr double kTicketDraws = double{kDraws} * kTickets;

class GeneratorRandom final : public RandomSource {
  public:
    void reseed() override { generator_.seed(7); }
    double next_unit() override { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 generator_{7};
};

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

// No key waits during the run; the end prompt gets its Space bar.
class QuietConsole final : public Console {
  public:
    Key wait_key() override { return keys_left-- > 0 ? next_key() : kSpace; }
    std::optional<Key> poll_key(std::chrono::milliseconds) override { return std::nullopt; }
    void bell() override { ++bells; }

    std::string keys;
    int keys_left = 0;
    int bells = 0;

  private:
    Key next_key() { return keys[keys.size() - static_cast<std::size_t>(keys_left) - 1]; }
};

class FixedClock final : public Clock {
  public:
    double monotonic_seconds() override { return 0; }
    Date today() override { return {10, 15, 1992}; }
};

class NoPrinter final : public Printer {
  public:
    bool print(std::string_view) override { return true; }
};

class NoStarter final : public ProgramStarter {
  public:
    std::string replace_with(const std::string&) override { return "not started"; }
};

std::filesystem::path make_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The TEST MENU's group item over the only group, 10000 draws, to the end prompt.
void BM_SimulationScreenRun(benchmark::State& state) {
    const std::filesystem::path folder = make_folder();
    std::vector<TicketRow> rows(kTickets + 1);
    const std::vector<Ticket> tickets = sample_tickets();
    for (int t = 0; t < kTickets; ++t)
        rows[static_cast<std::size_t>(t + 1)] = ticket_row(tickets[static_cast<std::size_t>(t)]);
    replace_file(folder / "GROUP", group_file_bytes(rows, kTickets));
    GroupDirectory directory;
    directory.count = 1;
    directory.names[1] = "GROUP";
    replace_file(folder / lotto_profile().directory_file, directory_file_bytes(directory));

    QuietConsole console;
    FixedClock clock;
    GeneratorRandom random;
    NoPrinter printer;
    NoStarter starter;
    Platform platform{clock, random, printer, starter, DataFolder(folder)};
    for (auto _ : state) {
        console.keys = "210000\r";
        console.keys_left = static_cast<int>(console.keys.size());
        Session session(lotto_profile(), console, platform);
        session.set_up_working_state();
        try {
            test_menu(session);
        } catch (const GoTo&) {
        }
    }
    count_ticket_draws(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SimulationScreenRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
