// odds: the chance of each prize for one ticket of the edition's game, its payout and the
// expected return; no data file is read.
#include "commands/command_arguments.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/odds.h"

namespace varko {

std::string run_odds(const CommandContext& context, std::span<const std::string> arguments) {
    const Game& game = context.game;
    const Arguments split = split_arguments(arguments, {});
    expect_words(split, 0, "odds");
    const Payouts& payouts = game.payouts;
    const auto odds = prize_odds(game.maxnum);
    std::string out = "Odds of one ticket of 6 numbers from 1 to " + std::to_string(game.maxnum) +
                      " (" + game.edition_name + " edition)\n\n" + pad_right("prize", 9) +
                      pad_right("odds", 29) + pad_left("payout", 11) + "\n";
    // The jackpot first, as the prizes are told.
    for (std::size_t k = kPrizeCount; k-- > 0;) {
        const std::string fraction =
            std::to_string(odds[k].ways) + "/" + std::to_string(odds[k].of);
        out += pad_right(std::string(prize_label(static_cast<Prize>(k))), 9) +
               pad_right(fraction, 13) +
               pad_right("1 in " + grouped_thousands(odds_one_in(odds[k])), 16) +
               pad_left(grouped_thousands(payouts[k]), 11) + "\n";
    }
    const ExpectedReturn expected = expected_return(game.maxnum, payouts);
    out += "\nExpected return of one ticket: " +
           percent_hundredths_text(expected.winnings, expected.stake) + "%\n";
    return out;
}

}  // namespace varko
