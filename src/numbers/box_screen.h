// QUICK PICK item 5, the box numbers: the box size and the pool's source, a random pool or one
// typed in and confirmed, the tickets of the box, their printout and the saving as a group.
#pragma once

#include "frame/session.h"

namespace varko {

// The whole item; every way out returns to the QUICK PICK menu.
Next box_numbers(Session& session);

}  // namespace varko
