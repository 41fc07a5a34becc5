// Main-menu item 1: checking a group's tickets against a draw.
#pragma once

#include <vector>

#include "frame/session.h"
#include "game/ticket.h"
#include "winners/winner_entry.h"

namespace varko {

void check_for_winner(Session& session);

}  // namespace varko
