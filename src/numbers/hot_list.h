// The hot list: how often each number 1..MAXNUM was drawn, kept in a text file of MAXNUM lines.
#pragma once

#include "frame/session.h"
#include "winners/draw.h"

namespace varko {

// Fills state.hot_counts from the hot list file (see the error recovery for a missing file).
void read_hot_list(Session& session);
void write_hot_list(Session& session);
void write_hot_list_backup(Session& session);
void clear_hot_counts(Session& session);
void count_six(Session& session, const std::array<double, 7>& numbers);

// Adds the six winning numbers of the draw to the hot list, creating it when missing.
void log_draw_numbers(Session& session, const Draw& draw);
// Quick pick item 7: counts the win list's draws of one chosen group afresh.
void rebuild_hot_list(Session& session);

}  // namespace varko
