// Main-menu item 1: checking a group's tickets against a draw.
#pragma once

#include <vector>

#include "core/ticket.h"
#include "core/winner_entry.h"
#include "frame/session.h"

namespace varko {

void check_for_winner(Session& session);

}  // namespace varko
