// The commands for scripts as one table: each row names a command (a word, or two for a command
// with actions such as "hotlist import"), its usage after the name, whether it reads the data
// folder and how it runs. The dispatch, --help, each command's usage and the usage lines all
// come from the table: a new command is a row in command_table.cpp and a .cpp file of its own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"

namespace varko {

enum class CommandReads {
    DataFolder,  // its files, so the folder named must exist
    Nothing,     // the game alone: a variable naming a folder that is not there does not stop it
};

// What a command runs with, and what it reports beside its output.
struct CommandContext {
    const Game& game;
    const EditionTexts& texts;
    const DataFolder& folder;
    Clock& clock;
    double lock_wait_seconds;  // how long a lock another program holds is waited for
    // Lines for standard error from a command that goes on (a journal's unfinished last entry
    // left out); they come before the reason when the command fails after all.
    std::string* notices = nullptr;
    // Where a long output goes as it is made, so it is never held whole.
    CommandSink* out = nullptr;
    // What the command wrote to the folder, in a few words ("recorded the draw in winlst"), for
    // a failure of the output after the writes.
    std::string* written = nullptr;
};

// Runs a command on its arguments after its name and returns its standard output; wrong usage
// throws UsageError, a failure CommandFailure or FileError.
using CommandRunner = std::string (*)(const CommandContext& context,
                                      std::span<const std::string> arguments);

// A command that printed what it could and failed for the rest: status 1, the output kept and
// each reason on standard error, led by the program's name.
struct CommandIncomplete {
    std::string out;
    std::vector<std::string> reasons;
};

struct CommandEntry {
    std::string_view name;   // "list", "hotlist import"
    std::string_view usage;  // what follows the name: "GROUP [--csv]"; a line each form
    CommandReads reads;
    CommandRunner run;
};

// Every command, in the order the usage lists them.
std::span<const CommandEntry> command_table();

// The row whose name the arguments begin with, or null.
const CommandEntry* find_command(std::span<const std::string> arguments);

// True when `word` is the first word of a command's name, so the program runs the command
// instead of its screens.
bool begins_a_command(std::string_view word);

// The usage of the command the arguments ask help for ("list --help", "hotlist --help" or
// "hotlist import --help"; -h as well), or nothing when they ask none. The first word of a
// command of actions gives each action's usage.
std::optional<std::string> command_help(const Game& game, std::span<const std::string> arguments);

// The command's own usage: "lvarko [--data-dir DIR] list GROUP [--csv]"; a command of several
// forms gives a line each, the later ones led by the blanks of "Usage: ".
std::string command_usage_line(const Game& game, const CommandEntry& entry);

// The commands' runners, each in a file of its own.
std::string run_list(const CommandContext& context, std::span<const std::string> arguments);
std::string run_check(const CommandContext& context, std::span<const std::string> arguments);
std::string run_hotlist_import(const CommandContext& context,
                               std::span<const std::string> arguments);
std::string run_backtest(const CommandContext& context, std::span<const std::string> arguments);
std::string run_odds(const CommandContext& context, std::span<const std::string> arguments);
std::string run_groups(const CommandContext& context, std::span<const std::string> arguments);
std::string run_winlist(const CommandContext& context, std::span<const std::string> arguments);
std::string run_group_import(const CommandContext& context, std::span<const std::string> arguments);
std::string run_ledger(const CommandContext& context, std::span<const std::string> arguments);
std::string run_simulate(const CommandContext& context, std::span<const std::string> arguments);
std::string run_statement(const CommandContext& context, std::span<const std::string> arguments);

}  // namespace varko
