// simulate GROUP|--numbers N1 .. N6 [--draws N] [--seed S] [--csv]: the QUICK PICK simulation
// without its screen. The same seed and tickets give the same tallies as the screen's run from
// a source of that seed; beside the return the run had, the return the exact odds expect.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/odds.h"
#include "core/random.h"
#include "core/simulation_core.h"

namespace varko {
namespace {

// As many draws as the screen lets a run have.
constexpr long kMostDraws = 10000;

// Refuses empty text, signs, blanks and trailing letters. The callers need this because std::stoi
// and std::stol would skip leading blanks, take a sign and stop quietly at the first other
// character.
bool all_figures(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long draw_count(const std::string& text) {
    // The limit of six figures is checked before std::stol runs, so a long argument cannot make it
    // throw out of range. Unfit text becomes 0, which the range check below refuses with the same
    // message: "000500" gives 500, while "0010000" is refused for its seven characters.
    const bool whole = all_figures(text) && text.size() <= 6;
    const long value = whole ? std::stol(text) : 0;
    if (value < 1 || value > kMostDraws) {
        throw UsageError{"simulate: --draws '" + text + "' is not a whole number from 1 to " +
                         std::to_string(kMostDraws)};
    }
    return value;
}

std::uint64_t seed_of(const std::string& text) {
    std::uint64_t seed = 0;
    // No length limit is needed here, since std::from_chars reports overflow itself:
    // 18446744073709551616, one above the largest seed, comes back as an error. The end pointer
    // must reach the end of the text, so a number followed by anything else is refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (!all_figures(text) || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError{"simulate: --seed '" + text + "' is not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max())};
    }
    return seed;
}

// Six lucky numbers, refused as the screen refuses them, sorted as it stores them.
Ticket lucky_numbers(std::span<const std::string> words, int maxnum) {
    Ticket ticket{};
    // The caller must already have made sure of six words, as words[k] is not checked. Each value
    // is stored before the duplicate check, which is told the position just filled; the slots
    // after it still hold 0, a value the range check never lets in.
    for (std::size_t k = 0; k < ticket.size(); ++k) {
        const std::string& word = words[k];
        const int value = all_figures(word) && word.size() <= 6 ? std::stoi(word) : 0;
        if (value < 1 || value > maxnum) {
            throw UsageError{"simulate: '" + word + "' is not a whole number from 1 to " +
                             std::to_string(maxnum)};
        }
        ticket[k] = value;
        if (is_duplicate_entry(ticket, static_cast<int>(k))) {
            throw UsageError{"simulate: the number '" + word + "' is given twice"};
        }
    }
    sort_six(ticket);
    return ticket;
}

}  // namespace

std::string run_simulate(const CommandContext& context, std::span<const std::string> arguments) {
    const Game& game = context.game;
    const Arguments split =
        split_arguments(arguments, {"--csv", "--numbers"}, {"--draws", "--seed"});
    // --numbers is an option without a value of its own, so the six numbers arrive as plain words.
    // That is why six words are expected with it and one, the group, without it.
    const bool lucky = split.has("--numbers");
    expect_words(split, lucky ? 6 : 1, "simulate");
    const long draws = split.value("--draws") ? draw_count(*split.value("--draws")) : kMostDraws;
    // The text is kept beside the parsed value because 0 is a valid seed. Whether the option was
    // given, not the number, decides the random source and the heading further down.
    const std::optional<std::string> seed_text = split.value("--seed");
    const std::uint64_t seed = seed_text ? seed_of(*seed_text) : 0;

    std::vector<Ticket> tickets;
    std::string played;
    if (lucky) {
        tickets.push_back(lucky_numbers(split.words, game.maxnum));
        played = "the numbers" + numbers_columns(tickets.front());
    } else {
        const CommandGroup group = command_read_group(game, context.folder, split.words[0]);
        for (const GroupTicket& ticket : group.tickets)
            tickets.push_back(ticket.numbers());
        played = "group " + group.name + ", " + counted(tickets.size(), "ticket");
    }

    std::unique_ptr<RandomSource> random;
    if (seed_text) {
        random = std::make_unique<RepeatableRandom>(seed);
    } else {
        random = make_system_random();
    }
    const SimulationTotals totals =
        simulation_run(*random, game.maxnum, SimulationTickets(tickets), draws, game.payouts);
    const std::string percent = std::to_string(whole_percent(totals.winnings, totals.played));
    // This figure depends on the game's range and payouts alone, so it is the same for every
    // group, seed and number of draws.
    const ExpectedReturn expected = expected_return(game.maxnum, game.payouts);
    const std::string expected_percent = percent_hundredths_text(expected.winnings, expected.stake);

    if (split.has("--csv")) {
        std::string out =
            "draws,tickets,three,four,five,second,jackpot,winnings,stake,return,"
            "expected_return\n" +
            std::to_string(draws) + "," + std::to_string(tickets.size());
        // The tallies go out in index order and must match the heading's columns from three to
        // jackpot.
        for (const std::int64_t tally : totals.tallies)
            out += "," + std::to_string(tally);
        return out + "," + std::to_string(totals.winnings) + "," + std::to_string(totals.played) +
               "," + percent + "," + expected_percent + "\n";
    }
    std::string out = "Simulated " + counted(static_cast<std::size_t>(draws), "draw") + " of " +
                      played + (seed_text ? " (seed " + std::to_string(seed) + ")" : "") + "\n\n" +
                      "prize        count        amount\n";
    for (std::size_t k = 0; k < kPrizeCount; ++k) {
        // The widths 8, 10 and 14 put the amounts at the end of column 32. The summary lines below
        // reach the same column with 18 and 14, so a changed width must be changed in both places
        // and in the heading.
        out += pad_right(std::string(prize_label(static_cast<Prize>(k))), 8) +
               pad_left(std::to_string(totals.tallies[k]), 10) +
               pad_left(grouped_thousands(totals.tallies[k] * game.payouts[k]), 14) + "\n";
    }
    out += pad_right("winnings", 18) + pad_left(grouped_thousands(totals.winnings), 14) + "\n";
    out += pad_right("stake", 18) + pad_left(grouped_thousands(totals.played), 14) + "\n";
    out += pad_right("return", 18) + pad_left(percent + "%", 14) + "\n";
    out += pad_right("expected return", 18) + pad_left(expected_percent + "%", 14) + "\n";
    return out;
}

}  // namespace varko
