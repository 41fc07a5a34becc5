// Runs one edition of the program on the real terminal, with every feature wired into the main
// menu.
#pragma once

#include "frame/profile.h"
#include "frame/program.h"

namespace varko {

// The screens the edition wires into its menus. An empty action is not wired: its key does
// nothing (the frame's tests run menus with only some of them).
struct Features {
    ScreenAction check_for_winner;     // main menu 1
    ScreenAction enter_group_numbers;  // main menu 2
    ScreenAction list_win_list;        // main menu 3
    ScreenAction list_group_numbers;   // main menu 4
    ScreenAction quick_pick_menu;      // main menu 5
    ScreenAction file_utilities_menu;  // main menu 6
};

// The screens of every main-menu item.
Features all_features();

// Gives the session the features' steps of every set-up: the win list's opening.
void add_feature_set_up(Session& session);

// The main menu: the six features, then the frame's other-edition and quit items.
MenuTable main_menu_table(const GameProfile& profile, const Features& features);

// Reads the command line, then runs on the terminal; returns the process exit status.
int run_edition(const GameProfile& profile, int argc, char** argv);

}  // namespace varko
