// The commands for scripts (command_table.h lists them). They read and change
// the data files as the screens do, under the same locks, and never touch the terminal: the
// output is text for standard output, the reason of a failure text for standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/edition_texts.h"
#include "core/game.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

struct CommandRun {
    int status = 0;       // 0 done, 1 failed, 2 wrong usage
    std::string out;      // for standard output
    std::string errors;   // for standard error, each line led by the program's name
    std::string written;  // what the command wrote to the folder, in a few words, or ""
};

// Where a command's output goes while it runs.
class CommandSink {
  public:
    virtual ~CommandSink() = default;
    virtual void write(std::string_view text) = 0;
};

// Runs the command `arguments` name (the command's name first) against the data folder, waiting
// up to `lock_wait_seconds` for a lock another program holds. `texts` words what the commands
// show as the screens show it (the win list's prizes); a game without screens leaves them empty.
// What a command streams goes to `sink`, or without one to the run's `out` before the rest of
// its output.
CommandRun run_command(const Game& game, const DataFolder& folder, Clock& clock,
                       double lock_wait_seconds, std::span<const std::string> arguments,
                       const EditionTexts& texts = {}, CommandSink* sink = nullptr);

// The commands' lines of the usage text, one for each command.
std::string command_usage(const Game& game);

}  // namespace varko
