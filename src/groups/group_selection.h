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

// The numbered one-column list of `names` (names[0] is number 1) at rows 4 on.
void show_one_column_names(Screen& screen, const std::vector<std::string>& names);
// The one-column list of the directory's names.
void show_group_names(Session& session);

// The answer to a one-column list of `count` names: one key (not shown) up to nine names, from
// ten on a line typed at row/column and ended by Enter, so every group can be chosen. Empty
// when the player abandons with Enter.
std::string read_one_column_answer(Session& session, int count, int row, int column);

// The one-column list of `names` with the abort hint and "Enter Choice By Number..." at row
// 20; the answer as read_one_column_answer reads it.
std::string one_column_group_list(Session& session, const std::vector<std::string>& names);

// The slot `value` names among `count` groups (halves to even), or 0 when it names none.
int slot_named_by(double value, int count);
// The same for a choice from a list, where a value below 1 or above the count names no group
// even when it would round to one (0.6, or 12.4 of 12).
int slot_chosen_by(double value, int count);

// On a screen of its own: "File NAME was changed by another program meanwhile..." (or "was
// deleted", when `gone`) and below it `question` ("Delete It Anyway") ...(y/n); true for yes.
bool ask_about_group_change(Session& session, const std::string& name, bool gone,
                            std::string_view question);

// At row 20: `question` ("Replace file ", "Delete file "), the name in reverse video, `note`
// and " ...y/n ", once the abort hint and row 20 are cleared; true for yes.
bool ask_about_group_file(Session& session, std::string_view question, const std::string& name,
                          std::string_view note = {});

// The two-column list of `names` (names[0] is number 1) with its prompt; returns the typed
// answer without surrounding blanks (empty when the player abandons). An answer whose value is
// above the number of names is asked again; M or m shows the list again. More than 26 names are
// shown 26 to a page (13 lines of two), numbered on from page to page, with a line at row 22
// saying M shows the next page; M after the last page shows the first again.
std::string two_column_group_list(Session& session, const std::vector<std::string>& names,
                                  ListMode mode);

// Lets the player choose a group; on return the working group's name and chosen slot are set.
// An abandoned choice leaves for `back`, the menu the caller was reached from.
void select_group(Session& session, std::string_view purpose, MenuScreen back);

// read_group_directory, select_group, then read_group_file of the chosen group.
void load_group(Session& session, std::string_view purpose, MenuScreen back);

}  // namespace varko
