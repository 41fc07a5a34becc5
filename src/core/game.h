// A game as data: what differs between the games the program plays and what the files and the
// commands need of one. A game is checked where it is defined, against what the rest of the
// program can hold, so a new game is a new value and never new code.
#pragma once

#include <optional>
#include <string>

#include "core/prizes.h"

namespace varko {

struct Game {
    std::string program_name;  // the program's own file name: "lvarko"
    std::string edition_name;  // "Lotto"
    int maxnum = 0;            // the highest playable number; the lowest is 1
    int numbers_per_ticket = 0;
    Payouts payouts{};  // what each prize class pays, in the order of Prize
    // Its data files in the data folder.
    std::string directory_file;  // the groups' names
    std::string win_list_file;
    std::string saved_draw_file;
    std::string hot_list_file;
    std::string hot_list_backup_file;
    std::string kept_draws_file;  // the draws the hot list counted outside a rebuild
};

// The limits a game must keep:
// - six numbers on a ticket: the tickets, the group files and the prize classes hold six;
// - maxnum at least 7, so six numbers and a bonus apart from them can be drawn;
// - maxnum at most 99: a win-list record keeps a draw's numbers in two digits, so a number of
//   three would be cut short;
// - maxnum at most 63 (kHighestDrawable): the simulation draws its numbers as bits of one word;
// - payouts not below zero; names and file names not empty, files distinct plain names.
// Returns why `game` breaks one, or nothing.
std::optional<std::string> game_problem(const Game& game);

// Refused as a definition that cannot be played: the reason is game_problem's.
struct GameRefused {
    std::string reason;
};

// `game` when it keeps every limit; throws GameRefused otherwise.
Game checked_game(Game game);

}  // namespace varko
