// The commands for scripts (command_table.h lists them). They read and change
// the data files as the screens do, under the same locks, and never touch the terminal: the
// output is text for standard output, the reason of a failure text for standard error.
#pragma once

#include <span>
#include <string>

#include "core/prizes.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

// What the commands need of an edition's game: its names, its highest number, its data files
// and what each prize class pays.
struct CommandGame {
    std::string program_name;
    std::string edition_name;
    int maxnum = 0;
    std::string directory_file;
    std::string win_list_file;
    std::string hot_list_file;
    std::string hot_list_backup_file;
    Payouts payouts{};
};

struct CommandRun {
    int status = 0;      // 0 done, 1 failed, 2 wrong usage
    std::string out;     // for standard output
    std::string errors;  // for standard error, each line led by the program's name
};

// Runs the command `arguments` name (the command's name first) against the data folder, waiting
// up to `lock_wait_seconds` for a lock another program holds.
CommandRun run_command(const CommandGame& game, const DataFolder& folder, Clock& clock,
                       double lock_wait_seconds, std::span<const std::string> arguments);

// The commands' lines of the usage text, one for each command.
std::string command_usage(const CommandGame& game);

}  // namespace varko
