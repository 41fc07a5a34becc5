// The command line both programs take: --help, --version and the folder of the data files,
// read before the terminal or any file is touched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "frame/profile.h"

namespace varko {

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse, Command };
    Action action = Action::Run;
    // From --data-dir, else from the environment; nothing means the current directory.
    std::optional<std::string> data_dir;
    bool data_dir_from_environment = false;
    // A command for scripts and its own arguments, the command word first.
    std::vector<std::string> command;
    std::string error;  // why the command line was refused: "unknown option '--colour'"
};

// `arguments` are those after the program's name; `data_dir_variable` is the value of
// VARKO_DATA_DIR (null or empty when not set).
CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const char* data_dir_variable);

std::string usage_text(const GameProfile& profile);
// The program, its edition, the software's version and, labelled, the start-up screen's text.
std::string version_line(const GameProfile& profile);
// The one line after a refusal's own that points to --help.
std::string usage_hint(const GameProfile& profile);

}  // namespace varko
