// The hot list: how often each number 1..MAXNUM was drawn, kept in a text file of MAXNUM lines.
// The check for winners logs into it; the hot and cold generators and the rebuild read it.
#pragma once

#include "core/hot_counts.h"
#include "core/ticket.h"
#include "frame/session.h"
#include "platform/kept_draws_file.h"

namespace varko {

// The hot list file is missing where it must be read.
inline constexpr std::string_view kHotListNotSetUp = "Hot List has not been set up yet";

// How often each number was drawn as the screens work with it: counts[n] for number n, counts[0]
// unused, zeros after every reset until a screen reads or logs the hot list.
HotCounts& hot_counts(Session& session);

// Fills hot_counts(session) from the hot list file. A missing file is "Hot List has not been set up
// yet", or zero counts in memory when it reads empty.
void read_hot_list(Session& session, IfMissing if_missing);
void write_hot_list(Session& session);
void write_hot_list_backup(Session& session);
void clear_hot_counts(Session& session);
// One more for each of the six numbers; a number out of 1..MAXNUM counts for nothing.
void count_six(Session& session, const Ticket& numbers);

// The rebuild's two ends: the list read and copied to the backup; and the rebuilt counts of the
// table written in place of the list, the list as it is on disk just before going to the
// backup first.
void back_up_hot_list(Session& session);
void replace_hot_list_keeping_backup(Session& session);

// Adds the six winning numbers of the draw to the hot list, creating it when missing, and keeps
// the draw, dated today; a draw kept already counts nothing.
void log_draw_numbers(Session& session, const Draw& draw);

// The hot list's files in the session's folder.
HotListFiles hot_list_files(const Session& session);

}  // namespace varko
