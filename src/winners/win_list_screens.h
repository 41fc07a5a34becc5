// Main-menu item 3: the WIN LIST menu, the listing of every draw entry and the listing of one
// month's entries.
#pragma once

#include "frame/session.h"

namespace varko {

// "The Win List File is empty" and the main-menu hint, until Enter is pressed; the caller
// then goes back to its menu.
void show_win_list_empty(Session& session);

// Main-menu item 3.
Next list_win_list(Session& session);

}  // namespace varko
