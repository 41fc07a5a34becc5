// QUICK PICK item 4, the wheel: the key count and the keys, the tickets generated around them,
// their two-column screen, the printout and the saving as a group.
#pragma once

#include "frame/session.h"

namespace varko {

// The whole item; returns to the QUICK PICK menu (0, Enter or a non-digit abandons it).
Next run_wheel(Session& session);

// Tickets 1..count of the ticket table in two columns from row 1: ticket k at column 1, ticket
// k + H at column 40.
void show_wheel_tickets(Session& session);

// The same tickets on the printer as one job, laid out like a group's printout.
PrintResult print_wheel_tickets(Session& session);

}  // namespace varko
