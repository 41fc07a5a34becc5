// The games the programs are built with, as a list: the other edition, the names no group may
// take and the directories a group name shared by the editions is looked up in all come from it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/game.h"

namespace varko {

// Lotto (6 of 49) then Lottario (6 of 45).
std::span<const Game> built_in_games();
const Game& lotto_game();
const Game& lottario_game();

// The built-in games other than `game` (told apart by their program), in the list's order:
// they keep their files in the same folder, and a group name each lists is one file.
std::vector<const Game*> other_built_in_games(const Game& game);

// The game item 7 of the main menu starts instead: the first other built-in game.
const Game& other_edition(const Game& game);

// True when `name`, in any letter case, is one of a built-in game's data files or programs.
bool is_program_file_name(const std::string& name);

}  // namespace varko
