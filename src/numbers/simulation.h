// Quick pick item 6: the TEST MENU, where six lucky numbers typed on the spot or every ticket of
// a group are played against up to 10000 simulated draws, with the prizes they would have won.
#pragma once

#include "core/simulation_core.h"
#include "frame/session.h"

namespace varko {

// Shows the menu and runs the chosen test; every way out leads to the QUICK PICK menu or back
// to this menu.
Next test_menu(Session& session);

}  // namespace varko
