// The hot list: how often each number 1..MAXNUM was drawn, kept in a text file of MAXNUM lines.
// The check for winners logs into it; the hot and cold generators and the rebuild read it.
#pragma once

#include "frame/session.h"
#include "game/ticket.h"

namespace varko {

// Fills state.hot_counts from the hot list file (see the error recovery for a missing file).
void read_hot_list(Session& session);
void write_hot_list(Session& session);
void write_hot_list_backup(Session& session);
void clear_hot_counts(Session& session);
// One more for each of the six numbers; a number out of 1..MAXNUM counts for nothing.
void count_six(Session& session, const Ticket& numbers);

// Adds the six winning numbers of the draw to the hot list, creating it when missing.
void log_draw_numbers(Session& session, const Draw& draw);

}  // namespace varko
