// Main-menu item 2: the tickets of a new group, typed or drawn at random, reviewed, corrected
// and saved under a name; and the entry of one ticket's six numbers by the number-entry rules.
#pragma once

#include "frame/session.h"

namespace varko {

// The entry screen asks a new ticket; the re-entry screen shows the ticket being replaced.
enum class EntryScreen { Entry, Reentry };

// Takes ticket i's six numbers one at a time: each a whole number in 1..MAXNUM, none twice;
// 99 draws the whole ticket at random; 0 or an empty line offers quit (to the main menu) or
// re-enter (the ticket from its first number). Stores the ticket sorted in row i.
void enter_ticket_numbers(Session& session, int i, EntryScreen kind);

Next enter_group_numbers(Session& session);

}  // namespace varko
