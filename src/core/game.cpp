/*
 * Tests a game's values one limit after another and stops at the first broken one, so a refusal
 * gives a single reason even when several apply. An empty optional means that every test passed.
 * checked_game turns that answer into the game itself or a throw.
 */
#include "core/game.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/simulation_core.h"
#include "core/ticket.h"

namespace varko {
namespace {

// The highest number a win-list record keeps whole (two digits).
constexpr int kHighestRecordedNumber = 99;

// A '/' would make the name a path instead of a file directly in the data folder.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::optional<std::string> game_problem(const Game& game) {
    const std::string maxnum = "maxnum " + std::to_string(game.maxnum);
    if (game.program_name.empty() || game.edition_name.empty()) {
        return std::string("a game needs a program name and an edition name");
    }
    if (game.numbers_per_ticket != numbers_per_ticket) {
        return "a ticket holds " + std::to_string(numbers_per_ticket) + " numbers, not " +
               std::to_string(game.numbers_per_ticket);
    }
    // With six numbers drawn, a maxnum of 6 leaves none over, while 7 leaves exactly one for the
    // bonus.
    if (game.maxnum < numbers_per_ticket + 1) {
        return maxnum + " leaves no bonus number apart from the " +
               std::to_string(numbers_per_ticket) + " drawn";
    }
    if (game.maxnum > kHighestRecordedNumber) {
        return maxnum + " is above " + std::to_string(kHighestRecordedNumber) +
               ": a win-list record keeps numbers of two digits";
    }
    // Reached only with a maxnum of 99 or less: 100 is refused above for the record's two digits,
    // 64 here.
    if (game.maxnum > kHighestDrawable) {
        return maxnum + " is above " + std::to_string(kHighestDrawable) +
               ", the highest number the simulation draws";
    }
    for (std::size_t k = 0; k < kPrizeCount; ++k) {
        if (game.payouts[k] < 0) {
            return "the payout of " + std::string(prize_label(static_cast<Prize>(k))) +
                   " is below zero";
        }
    }
    // A data file added to Game must be listed here too, or its name goes unchecked.
    const std::array files{&game.directory_file, &game.win_list_file,        &game.saved_draw_file,
                           &game.hot_list_file,  &game.hot_list_backup_file, &game.kept_draws_file};
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!plain_file_name(*files[k])) {
            return "the data file name '" + *files[k] + "' is no plain file name";
        }
        // Comparing only with earlier names meets each pair once.
        for (std::size_t j = 0; j < k; ++j) {
            if (*files[j] == *files[k]) return "two data files are named '" + *files[k] + "'";
        }
    }
    return std::nullopt;
}

// GameRefused has no standard base class, so a handler for std::exception does not catch it.
Game checked_game(Game game) {
    if (std::optional<std::string> problem = game_problem(game)) throw GameRefused{*problem};
    return game;
}

}  // namespace varko
