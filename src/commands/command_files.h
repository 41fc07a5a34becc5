// The data files as the commands read and change them, without a session or a terminal: the
// group directory and group files read into values, the win list appended and the hot list
// counted under the same locks the screens take, waiting up to `lock_wait_seconds` for a lock
// another program holds. Every failure throws CommandFailure.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "core/draw_history.h"
#include "core/ticket.h"
#include "platform/files.h"
#include "platform/kept_draws_file.h"
#include "platform/platform.h"
#include "platform/win_list_file.h"

namespace varko {

// The one line after "lvarko: " on standard error; status 1.
struct CommandFailure {
    std::string reason;
};

struct CommandGroup {
    std::string name;                  // as the directory lists it
    std::vector<GroupTicket> tickets;  // in file order
};

// A group's name in quotes for an error line, cut after its first 40 characters (saying so)
// when it is long.
std::string quoted_name(const std::string& name);

// The names the edition's directory lists, in order.
std::vector<std::string> command_group_names(const Game& game, const DataFolder& folder);

// The listed name `name` stands for: itself, else the one listed name equal to it in another
// letter case; nothing when none is. Several such names refuse `name` as ambiguous.
std::optional<std::string> command_listed_name(const Game& game,
                                               const std::vector<std::string>& listed,
                                               const std::string& name);

// The group command_listed_name finds, read from its file; a name no group has fails.
CommandGroup command_read_group(const Game& game, const DataFolder& folder,
                                const std::string& name);
CommandGroup command_read_listed_group(const DataFolder& folder, const std::string& listed_name);

// One draw entry per group, dated `drawn`, appended to the win list in order under the file's
// own lock, all of them or none; a group whose entry of this draw the list holds already gets
// none and is returned. A win list the command created and could not add to is removed again.
std::vector<std::string> command_append_entries(const Game& game, const DataFolder& folder,
                                                Clock& clock, double lock_wait_seconds,
                                                const Date& drawn, const Draw& draw,
                                                const std::vector<NewDrawEntry>& entries);

// Fails when the hot list cannot be counted into: unreadable, a link, or damaged (a line of its
// first lines that is no count as the program writes it), before anything of the command is
// written.
void command_check_hot_list(const Game& game, const DataFolder& folder);

// The hot list's files in the folder.
HotListFiles command_hot_list_files(const Game& game, const DataFolder& folder);
// What a change of the hot list did, or its refusal thrown as CommandFailure.
HotListCounted command_hot_list_done(const Game& game, HotListOutcome outcome);

// The folder's lock, waited for as the screens wait for it.
FileLock command_lock_folder(const DataFolder& folder, Clock& clock, double lock_wait_seconds);

// The draws of a history file named on the command line ("-" the standard input), in file
// order; a file that cannot be read, is no regular file, holds no draw or is larger than any
// lottery's history fails with the reason.
std::vector<HistoryDraw> read_history_file(const Game& game, const std::string& name);

// The bytes of a file named on the command line ("-" the standard input), at most 64 MiB, far
// beyond any lottery's whole history or a group's most tickets; `kind` names what a larger
// file is too large for ("a draw history").
std::string read_command_input(const std::string& name, std::string_view kind);

// "from 1982-06-12 to 1983-01-08": the earliest and the latest date, and that the file is not
// in date order when it is not.
std::string date_span(const std::vector<HistoryDraw>& draws);

}  // namespace varko
