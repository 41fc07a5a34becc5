// Main-menu item 1: checking a group's tickets against a draw.
#pragma once

#include <vector>

#include "core/ticket.h"
#include "core/winner_entry.h"
#include "frame/session.h"

namespace varko {

Next check_for_winner(Session& session);

// The winners' page that begins with winners[first]: up to ten rows from row 6, each the ticket,
// the numbers it matched and its prize. The check pages between calls.
void draw_winners_page(Screen& screen, const std::vector<WinnerEntry>& winners, std::size_t first);

}  // namespace varko
