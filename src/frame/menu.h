// Every menu of the system is one table: its title, its hint and its items, each item a label
// and the screen it starts. The key of an item is the first character of its label, so a label
// and its key never drift apart; the table draws the menu and dispatches the key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/session.h"

namespace varko {

using ScreenAction = std::function<Next(Session&)>;

struct MenuItem {
    std::string label;    // "1. HOT NUMBERS": the key is "1"
    ScreenAction action;  // empty: the key does nothing
};

enum class MenuHint {
    None,          // the main menu
    MainMenu,      // the profile's main-menu hint at row 23, column 25
    AbortCentred,  // "Press <ENTER KEY> to Abort" at row 23, column 27
};

struct MenuTable {
    std::string title;
    int title_column = 0;
    MenuHint hint = MenuHint::None;
    std::vector<MenuItem> items;
    ScreenAction on_enter;  // empty: Enter is not accepted
};

// The keys the menu takes: the wired items' keys, and Enter when it does something.
std::string menu_keys(const MenuTable& menu);

// Clears the screen, draws the hint and the menu, waits for one of its keys (every other key is
// ignored silently) and runs that key's action. Returns where the action said to go.
Next run_menu(Session& session, const MenuTable& menu);

}  // namespace varko
