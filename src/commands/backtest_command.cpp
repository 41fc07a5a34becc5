// backtest GROUP FILE [--csv]: every ticket of a group scored over a draw history, with what it
// would have won and staked.
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/backtest.h"
#include "core/odds.h"

namespace varko {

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
        const std::string date = iso_date_text(draws[hit.draw].date);
        const std::string ticket = std::to_string(hit.ticket + 1);
        const std::string prize(prize_label(hit.prize));
        out += csv ? date + "," + ticket + "," + std::to_string(hit.matched) + "," + prize + "\n"
                   : date + pad_left(ticket, 8) + pad_left(std::to_string(hit.matched), 9) + "  " +
                         prize + "\n";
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
