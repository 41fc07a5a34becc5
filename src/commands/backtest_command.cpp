// backtest GROUP FILE [--csv]: every ticket of a group scored over a draw history, with what it
// would have won and staked.
#include <charconv>
#include <string>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/backtest.h"
#include "core/odds.h"

namespace varko {
namespace {

// `value`'s figures led by spaces to `width` characters, at the end of `out`.
void add_right_aligned(std::string& out, std::size_t value, std::size_t width) {
    char figures[24];
    const auto [end, error] = std::to_chars(figures, figures + sizeof figures, value);
    const auto count = static_cast<std::size_t>(end - figures);
    if (count < width) out.append(width - count, ' ');
    out.append(figures, count);
}

}  // namespace

std::string run_backtest(const CommandContext& context, std::span<const std::string> arguments) {
    const Arguments split = split_arguments(arguments, {"--csv"});
    expect_words(split, 2, "backtest");
    const CommandGroup group = command_read_group(context.game, context.folder, split.words[0]);
    const std::vector<HistoryDraw> draws = read_history_file(context.game, split.words[1]);
    std::vector<Ticket> tickets;
    for (const GroupTicket& ticket : group.tickets)
        tickets.push_back(ticket.numbers());
    const Payouts& payouts = context.game.payouts;
    const bool csv = split.has("--csv");
    // The rows go out as they are found, a block at a time: a large group over a long history
    // has more of them than the memory holds.
    constexpr std::size_t kBlockBytes = 1 << 16;
    std::string out = csv ? "date,ticket,matched,prize\n" : "date        ticket  matched  prize\n";
    const BacktestResult result = backtest(tickets, draws, payouts, [&](const BacktestHit& hit) {
        add_iso_date(out, draws[hit.draw].date);
        if (csv) {
            out += ',';
            add_right_aligned(out, hit.ticket + 1, 0);
            out += ',';
            add_right_aligned(out, static_cast<std::size_t>(hit.matched), 0);
            out += ',';
        } else {
            add_right_aligned(out, hit.ticket + 1, 8);
            add_right_aligned(out, static_cast<std::size_t>(hit.matched), 9);
            out += "  ";
        }
        out += prize_label(hit.prize);
        out += '\n';
        if (out.size() >= kBlockBytes) {
            context.out->write(out);
            out.clear();
        }
    });
    if (csv) return out;
    out += "\nGroup " + group.name + ", " + counted(tickets.size(), "ticket") + ", " +
           counted(draws.size(), "draw") + " " + date_span(draws) + "\n\n";
    out += "prize        count        amount\n";
    for (std::size_t k = 0; k < kPrizeCount; ++k) {
        out += pad_right(std::string(prize_label(static_cast<Prize>(k))), 8) +
               pad_left(std::to_string(result.counts[k]), 10) +
               pad_left(grouped_thousands(result.counts[k] * payouts[k]), 14) + "\n";
    }
    out += pad_right("winnings", 18) + pad_left(grouped_thousands(result.winnings), 14) + "\n";
    out += pad_right("stake", 18) + pad_left(grouped_thousands(result.stake), 14) + "\n";
    out += pad_right("return", 18) +
           pad_left(std::to_string(whole_percent(result.winnings, result.stake)) + "%", 14) + "\n";
    return out;
}

}  // namespace varko
