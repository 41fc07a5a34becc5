// Main-menu item 5: the QUICK PICK menu and its hot, cold and random sets of six.
#pragma once

#include "core/ticket.h"
#include "frame/session.h"

namespace varko {

// Shows the menu and runs the chosen item; every item ends with the reset and this menu again.
Next quick_pick_menu(Session& session);

// Items 1 to 3: a set of six after the "Generating Numbers" notice, shown until the space bar.
// The hot and cold sets read the hot list, which they never create.
Next show_hot_numbers(Session& session);
Next show_cold_numbers(Session& session);
Next show_random_numbers(Session& session);

// The set sorted ascending at row 10, then the space bar; returns to the caller's menu.
void show_number_set(Session& session, Ticket set);

}  // namespace varko
