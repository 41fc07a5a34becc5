// The life of the program: the start-up screen, the main menu and the loop that carries every
// screen's way out (a menu to go to, a failure to recover from) back to a menu.
#pragma once

#include "frame/menu.h"
#include "frame/session.h"

namespace varko {

// The screens the frame dispatches to. An empty action is not wired: its key does nothing.
struct Features {
    ScreenAction check_for_winner;     // main menu 1
    ScreenAction enter_group_numbers;  // main menu 2
    ScreenAction list_win_list;        // main menu 3
    ScreenAction list_group_numbers;   // main menu 4
    ScreenAction quick_pick_menu;      // main menu 5
    ScreenAction file_utilities_menu;  // main menu 6
    ScreenAction test_menu;            // reached from the quick pick menu
};

// Thrown by the quit item; the loop returns.
struct QuitProgram {};

void draw_start_up_screen(Session& session);
// Five seconds, or until a key is pressed; the key is consumed.
void start_up_pause(Session& session);
void show_start_up_screen(Session& session);
// Draws the main menu and runs the chosen item; returns only through an exception.
void main_menu(Session& session, const Features& features);
// Start-up screen, set-up and the menu loop; returns when the player quits.
void run_program(Session& session, const Features& features);

}  // namespace varko
