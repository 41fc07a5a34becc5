// The commands for scripts: list, check, hotlist import, backtest and odds. They read and change
// the data files as the screens do, under the same locks, and never touch the terminal: the
// output is text for standard output, the reason of a failure text for standard error.
#pragma once

#include <span>
#include <string>

#include "frame/profile.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

// True when `word` names a command, so the program runs it instead of its screens.
bool is_command_word(const std::string& word);

struct CommandRun {
    int status = 0;      // 0 done, 1 failed, 2 wrong usage
    std::string out;     // for standard output
    std::string errors;  // for standard error, each line led by the program's name
};

// Runs the command `arguments` name (the command word first) against the data folder, waiting
// up to `lock_wait_seconds` for a lock another program holds.
CommandRun run_command(const GameProfile& profile, const DataFolder& folder, Clock& clock,
                       double lock_wait_seconds, std::span<const std::string> arguments);

// The commands' lines of the usage text.
std::string command_usage(const GameProfile& profile);

}  // namespace varko
