#include "editions/edition.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "commands/command_table.h"
#include "commands/commands.h"
#include "editions/command_line.h"

#include "frame/session.h"
#include "groups/enter_group_numbers.h"
#include "groups/file_utilities.h"
#include "groups/ticket_list.h"
#include "numbers/quick_pick.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "records/win_list.h"
#include "winners/check_for_winner.h"
#include "winners/win_list_screens.h"

namespace varko {

Features all_features() {
    Features features;
    features.check_for_winner = check_for_winner;
    features.enter_group_numbers = enter_group_numbers;
    features.list_win_list = list_win_list;
    features.list_group_numbers = list_group_numbers;
    features.quick_pick_menu = quick_pick_menu;
    features.file_utilities_menu = file_utilities_menu;
    return features;
}

void add_feature_set_up(Session& session) {
    open_win_list_at_each_set_up(session);
}

MenuTable main_menu_table(const GameProfile& profile, const Features& features) {
    return {
        .title = profile.menu_title,
        .title_column = profile.menu_title_column,
        .hint = MenuHint::None,
        .items =
            {
                {"1. CHECK FOR WINNER ", features.check_for_winner},
                {"2. ENTER GROUP PLAYING NUMBERS", features.enter_group_numbers},
                {"3. LIST WINNING NUMBERS TO DATE", features.list_win_list},
                {"4. LIST GROUP NUMBERS", features.list_group_numbers},
                {"5. QUICK PICK", features.quick_pick_menu},
                {"6. FILE UTILITIES", features.file_utilities_menu},
                other_edition_item(profile),
                quit_item(),
            },
        .on_enter = {},
    };
}

namespace {

// Prints `text` on `stream`; false when it could not be written (a closed or full output).
bool print(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// The commands' standard output, written as they stream it; after the first failure nothing
// more is tried, and the reason is kept.
class StandardOutput final : public CommandSink {
  public:
    void write(std::string_view text) override {
        if (error_ != 0 || text.empty()) return;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) fail();
    }
    void finish() {
        if (error_ == 0 && std::fflush(stdout) != 0) fail();
    }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

  private:
    void fail() { error_ = errno != 0 ? errno : EIO; }
    int error_ = 0;
};

// Refuses the command line: one line saying why, the hint to --help, status 2.
int refuse(const GameProfile& profile, const std::string& error) {
    print(stderr, profile.program_name + ": " + error + "\n" + usage_hint(profile));
    return 2;
}

// How long a lock held by another program is waited for: VARKO_LOCK_WAIT_SECONDS when it holds
// a positive number of seconds (the end-to-end tests shorten the wait), otherwise the usual.
double lock_wait_seconds(const char* variable) {
    if (variable == nullptr) return kLockWaitSeconds;
    char* end = nullptr;
    const double seconds = std::strtod(variable, &end);
    // Blanks around the number are no reason to wait a minute instead.
    while (end != variable && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == variable || *end != '\0' || !(seconds > 0) || seconds > 86400) {
        return kLockWaitSeconds;
    }
    return seconds;
}

}  // namespace

int run_edition(const GameProfile& profile, int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLine line = parse_command_line(arguments, std::getenv("VARKO_DATA_DIR"));
    switch (line.action) {
        case CommandLine::Action::Help:
            return print(stdout, usage_text(profile)) ? 0 : 1;
        case CommandLine::Action::Version:
            return print(stdout, version_line(profile)) ? 0 : 1;
        case CommandLine::Action::Refuse:
            return refuse(profile, line.error);
        case CommandLine::Action::Run:
        case CommandLine::Action::Command:
            break;
    }
    std::filesystem::path folder = ".";
    // The other edition, started from item 7, keeps its data in the same folder.
    std::vector<std::string> handed_on;
    // A command that reads no data is not stopped by a variable naming a folder that is not
    // there.
    const CommandEntry* command =
        line.action == CommandLine::Action::Command ? find_command(line.command) : nullptr;
    // Nor is a command's --help, which reads nothing either.
    const bool reads_no_data =
        (command != nullptr && command->reads == CommandReads::Nothing &&
         line.data_dir_from_environment) ||
        (line.action == CommandLine::Action::Command && command_help(profile, line.command));
    if (line.data_dir && !reads_no_data) {
        std::error_code error;
        const std::filesystem::file_status found = std::filesystem::status(*line.data_dir, error);
        if (!std::filesystem::is_directory(found)) {
            // A folder under one that may not be searched is there but cannot be reached.
            const bool missing = error == std::errc::no_such_file_or_directory ||
                                 error == std::errc::not_a_directory;
            const std::string why = std::filesystem::exists(found) ? "is not a folder"
                                    : error && !missing ? "cannot be reached: " + error.message()
                                                        : "does not exist";
            const std::string source = line.data_dir_from_environment ? " (VARKO_DATA_DIR)" : "";
            return refuse(profile, "the data folder '" + *line.data_dir + "'" + source + " " + why);
        }
        folder = *line.data_dir;
        handed_on = {"--data-dir", *line.data_dir};
    }
    if (line.action == CommandLine::Action::Command) {
        // The commands never set up the terminal: their output may go to a pipe or a file. A
        // pipe closed early is then a failed write with its reason, not a silent death.
        ignore_broken_pipes();
        const auto clock = make_system_clock();
        StandardOutput output;
        const CommandRun run =
            run_command(profile, DataFolder(folder), *clock,
                        lock_wait_seconds(std::getenv("VARKO_LOCK_WAIT_SECONDS")), line.command,
                        profile, &output);
        output.write(run.out);
        output.finish();
        print(stderr, run.errors);
        if (!output.failed()) return run.status;
        // Output that could not be written (a full disk, a closed pipe) fails with the reason;
        // what the command wrote to the folder stands and is said.
        const std::string stands =
            run.written.empty() ? "" : "; the command " + run.written + " all the same";
        print(stderr, profile.program_name + ": cannot write the output: " +
                          std::generic_category().message(output.error()) + stands + "\n");
        return 1;
    }
    return run_on_terminal([&](Console& console) {
        const auto clock = make_system_clock();
        const auto random = make_system_random();
        const auto printer = make_spooler_printer();
        const auto starter = make_exec_starter(handed_on);
        Platform platform{*clock,
                          *random,
                          *printer,
                          *starter,
                          DataFolder(folder),
                          lock_wait_seconds(std::getenv("VARKO_LOCK_WAIT_SECONDS"))};
        Session session(profile, console, platform);
        add_feature_set_up(session);
        run_program(session, main_menu_table(profile, all_features()));
    });
}

}  // namespace varko
