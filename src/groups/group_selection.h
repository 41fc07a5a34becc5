// Choosing a group from the numbered list of group names, and loading the chosen group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"

namespace varko {

// Naming lets the player type a new name as well as pick a number; the mode changes only the
// prompt.
enum class ListMode { Choosing, Naming };

// The one-column list of the directory's names at rows 4 on.
void show_group_names(Session& session);

// The two-column list of `names` (names[0] is number 1) with its prompt; returns the typed
// answer without surrounding blanks (empty when the player abandons).
std::string two_column_group_list(Session& session, const std::vector<std::string>& names,
                                  ListMode mode);

// Lets the player choose a group; on return state.group_name and state.chosen_slot are set.
// An abandoned choice leaves for the menu the came-from marks name.
void select_group(Session& session, std::string_view purpose);

// read_group_directory, select_group, then read_group_file of the chosen group.
void load_group(Session& session, std::string_view purpose);

}  // namespace varko
