// Reading a draw history of 50000 draws, three draws a week for three centuries and more, in
// the mixed forms exports come in; and backtesting a group of 50 tickets over it.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

#include "core/backtest.h"
#include "core/draw_history.h"

namespace varko {
namespace {

constexpr int kDraws = 50000;

// Builds the file in memory, so the timings hold no disk reads. The same bytes come out on every
// call, as everything follows from k.
std::string long_history() {
    static constexpr const char* kMonths[] = {"Jan",  "February", "Mar", "April",   "May", "Jun",
                                              "July", "Aug",      "Sep", "October", "Nov", "Dec"};
    std::string bytes = "Draw,Date,N1,N2,N3,N4,N5,N6,Bonus,Jackpot\r\n";
    for (int k = 0; k < kDraws; ++k) {
        // 150 draws share a year, so k = 49999 falls in 2033. Days stop at 28 to exist in every
        // month. The dates do not run in order: draw 28 is 1700-03-28 and draw 29 is March 1.
        const int year = 1700 + k / 150;
        const int month = k / 12 % 12 + 1;
        const int day = k % 28 + 1;
        // At most 40, so the seven consecutive numbers end at 46, within the 49 passed to the
        // reader.
        const int first = k % 40 + 1;
        std::string numbers;
        for (int n = 0; n < 7; ++n)
            numbers += "," + std::to_string(first + n);
        std::string date;
        switch (k % 3) {
            case 0:
                date = std::to_string(year) + "-" + (month < 10 ? "0" : "") +
                       std::to_string(month) + "-" + (day < 10 ? "0" : "") + std::to_string(day);
                break;
            case 1:
                // The comma inside this form needs the quotes, or the date would split into two
                // fields; the jackpot is quoted for the same reason.
                date = "\"" + std::string(kMonths[month - 1]) + " " + std::to_string(day) + ", " +
                       std::to_string(year) + "\"";
                break;
            default:
                date = std::to_string(day) + " " + kMonths[month - 1] + " " + std::to_string(year);
        }
        bytes += std::to_string(k + 1) + "," + date + numbers + ",\"1,000,000\"\r\n";
    }
    return bytes;
}

void BM_ReadDrawHistory(benchmark::State& state) {
    const std::string bytes = long_history();
    for (auto _ : state) {
        HistoryResult result = read_draw_history(bytes, "history.csv", 49);
        // The alternative is tested first because std::get throws on the wrong one. SkipWithError
        // does not leave the loop, hence the break.
        if (!std::holds_alternative<std::vector<HistoryDraw>>(result) ||
            std::get<std::vector<HistoryDraw>>(result).size() != kDraws) {
            state.SkipWithError("the history did not read whole");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadDrawHistory)->Unit(benchmark::kMillisecond);

void BM_BacktestFiftyTickets(benchmark::State& state) {
    // Read once, ahead of the timed loop, so only the backtest is measured.
    const auto draws =
        std::get<std::vector<HistoryDraw>>(read_draw_history(long_history(), "h", 49));
    std::vector<std::array<int, 6>> tickets;
    for (int t = 0; t < 50; ++t)
        tickets.push_back({t % 44 + 1, t % 44 + 2, t % 44 + 3, 46, 47, 48});
    // Amounts for three, four, five, five with the bonus, and six matches.
    const Payouts payouts{10, 65, 2500, 200000, 2000000};
    for (auto _ : state)
        benchmark::DoNotOptimize(backtest(tickets, draws, payouts));
}
BENCHMARK(BM_BacktestFiftyTickets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varko
