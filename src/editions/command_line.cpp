/*
 * Reads the program's arguments from left to right into a CommandLine, and words the usage,
 * version and hint texts from a game profile. Help, version, a command or an error ends the
 * reading at once, while a data folder is recorded and reading goes on.
 */
#include "editions/command_line.h"

#include <string_view>

#include "commands/command_table.h"

namespace varko {

CommandLine parse_command_line(const std::vector<std::string>& arguments,
                               const char* data_dir_variable) {
    CommandLine line;
    // An environment variable that is set but empty counts as not set.
    if (data_dir_variable != nullptr && *data_dir_variable != '\0') {
        line.data_dir = data_dir_variable;
        line.data_dir_from_environment = true;
    }
    // Returns a copy of the line, which still carries any data folder read so far.
    const auto refuse = [&line](std::string error) {
        line.action = CommandLine::Action::Refuse;
        line.error = std::move(error);
        return line;
    };
    constexpr std::string_view kDataDir = "--data-dir";
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // The first deciding argument wins: "--help" followed by an unknown option shows help,
        // while the reverse order is refused.
        if (argument == "-h" || argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        std::optional<std::string> folder;
        if (argument == kDataDir) {
            if (k + 1 == arguments.size()) return refuse("option '--data-dir' needs a folder");
            // Steps past the folder so the loop does not read it as an argument; it is taken as it
            // stands, even if it begins with a hyphen.
            folder = arguments[++k];
        } else if (argument.starts_with(std::string(kDataDir) + "=")) {
            // The extra 1 skips the "=", so "--data-dir=abc" gives "abc" and "--data-dir=" gives
            // an empty folder, refused below.
            folder = argument.substr(kDataDir.size() + 1);
        } else if (argument.starts_with("-")) {
            return refuse("unknown option '" + argument + "'");
        } else if (begins_a_command(argument)) {
            line.action = CommandLine::Action::Command;
            // The command word and everything after it are passed on unread, so a --data-dir for
            // this parser must come before the command.
            line.command.assign(arguments.begin() + static_cast<std::ptrdiff_t>(k),
                                arguments.end());
            return line;
        } else {
            return refuse("unexpected argument '" + argument + "'");
        }
        if (folder->empty()) return refuse("option '--data-dir' needs a folder");
        line.data_dir = std::move(folder);
        // An option overrides the environment's folder, and the last of several options wins; the
        // flag has to follow the folder's source.
        line.data_dir_from_environment = false;
    }
    // Reached when there were no arguments or only data folders, leaving the action at its
    // default.
    return line;
}

std::string usage_text(const GameProfile& profile) {
    const std::string& name = profile.program_name;
    return "Usage: " + name + " [--data-dir DIR]\n" +  //
           "Varko, the " + profile.edition_name +
           " edition: a lottery-ticket manager for syndicate players.\n"
           "\n"
           "  --data-dir DIR  keep the data files in DIR, a folder that exists (default:\n"
           "                  $VARKO_DATA_DIR, else the current directory)\n"
           "  -h, --help      show this help and exit\n"
           "  --version       show the program, edition, version and start-up screen version\n"
           "                  and exit\n"
           "\n"
           "Any key passes the start-up screen; item 8 of the main menu quits.\n"
           "\n"
           "Commands for scripts, without the screens:\n" +
           command_usage(profile);
}

std::string version_line(const GameProfile& profile) {
    // The software's version is the same in both programs; the start-up screen's text is the
    // edition's own and may differ.
    return profile.program_name + " (Varko, the " + profile.edition_name + " edition) " +
           VARKO_VERSION + " (start-up screen: " + profile.version_text + ")\n";
}

std::string usage_hint(const GameProfile& profile) {
    return "Try '" + profile.program_name + " --help' for more information.\n";
}

}  // namespace varko
