// Main-menu item 5: the QUICK PICK menu and its hot, cold and random sets of six.
#pragma once

#include "frame/session.h"

namespace varko {

// Shows the menu and runs the chosen item; every item ends with the reset and this menu again.
void quick_pick_menu(Session& session);

}  // namespace varko
