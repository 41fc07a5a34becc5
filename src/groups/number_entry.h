// A random ticket for the ticket entry: six different numbers of the game.
#pragma once

#include "core/ticket.h"
#include "frame/session.h"

namespace varko {

// Six different random numbers from 1 to MAXNUM, in the order drawn, after the "Generating
// Numbers" notice.
Ticket generate_random_ticket(Session& session);

}  // namespace varko
