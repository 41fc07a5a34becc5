// The life of the program: the start-up screen, the main menu and the loop that carries every
// screen's way out (a menu to go to, a failure to recover from) back to a menu.
#pragma once

#include "frame/menu.h"
#include "frame/session.h"

namespace varko {

// Thrown by the quit item; the loop returns.
struct QuitProgram {};

void draw_start_up_screen(Session& session);
// Five seconds, or until a key is pressed; the key is consumed.
void start_up_pause(Session& session);
void show_start_up_screen(Session& session);
// The main menu's last two items, which the frame itself carries out: starting the other
// edition (the profile's item 7) and quitting (item 8).
MenuItem other_edition_item(const GameProfile& profile);
MenuItem quit_item();

// Draws the main menu and runs the chosen item; returns where the item said to go.
Next main_menu(Session& session, const MenuTable& menu);
// Start-up screen, set-up and the menu loop over the edition's main menu; returns when the
// player quits.
void run_program(Session& session, const MenuTable& main);

}  // namespace varko
