// The rules by which a ticket's numbers are taken one at a time, and the random numbers,
// duplicate test and sort that go with them.
#pragma once

#include <array>

#include "frame/session.h"

namespace varko {

// Entries 1 to 6 of the ticket being entered; entry 0 is unused.
using SixEntries = std::array<double, 7>;

// A whole number from 1 to `limit`: a number from 1 to 100 is drawn until it is not above it.
int random_number_up_to(Session& session, int limit);
// Six different random numbers from 1 to MAXNUM, after the "Generating Numbers" notice.
void generate_random_ticket(Session& session, SixEntries& entries);
// True when entry `place` (2 to 6) equals one of the entries before it.
bool is_duplicate_entry(const SixEntries& entries, int place);
// Sorts entries 1 to 6 ascending.
void sort_six(SixEntries& entries);

}  // namespace varko
