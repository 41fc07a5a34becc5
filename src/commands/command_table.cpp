/*
 * Dispatches the script commands from one constant table and builds their help and usage texts
 * from the same rows. A row's name is split into words, and the words at the front of the
 * arguments pick the row. Running a command tries a help request first, then finds the row, strips
 * the words of its name and calls its runner with a context of references and pointers to the
 * caller's objects and to local buffers. Runners report failure by throwing, and the dispatcher
 * turns each kind of exception it catches into a status with output and error texts.
 */
#include "commands/command_table.h"

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"

namespace varko {
namespace {

// Words of a name are parted by one blank, and the forms of a usage by a newline without one at
// the end, since both are split on exactly that. No row's words begin another row's ("groups" and
// "group" are different words), so the order here matters to the usage and not to which command is
// found.
constexpr std::array kCommands{
    CommandEntry{"list", "GROUP [--csv]", CommandReads::DataFolder, run_list},
    CommandEntry{"check",
                 "GROUP|--all N1 N2 N3 N4 N5 N6 BONUS [--csv] [--record] [--log] [--date DATE]",
                 CommandReads::DataFolder, run_check},
    CommandEntry{"hotlist import", "FILE [--replace]", CommandReads::DataFolder,
                 run_hotlist_import},
    CommandEntry{"backtest", "GROUP FILE [--csv]", CommandReads::DataFolder, run_backtest},
    CommandEntry{"odds", "", CommandReads::Nothing, run_odds},
    CommandEntry{"groups", "[--csv]", CommandReads::DataFolder, run_groups},
    CommandEntry{"group import", "NAME FILE [--replace]", CommandReads::DataFolder,
                 run_group_import},
    CommandEntry{"simulate", "GROUP|--numbers N1 N2 N3 N4 N5 N6 [--draws N] [--seed S] [--csv]",
                 CommandReads::DataFolder, run_simulate},
    CommandEntry{"winlist", "[--csv] [--group GROUP]", CommandReads::DataFolder, run_winlist},
    CommandEntry{"ledger",
                 "GROUP [--csv]\n"
                 "GROUP join MEMBER [SHARES] [--date DATE]\n"
                 "GROUP leave MEMBER [--date DATE]\n"
                 "GROUP pay MEMBER AMOUNT [--date DATE]\n"
                 "GROUP stake AMOUNT [--date DATE]\n"
                 "GROUP prize AMOUNT [--date DATE]\n"
                 "GROUP payout MEMBER AMOUNT [--date DATE]\n"
                 "GROUP cancel ENTRY [--date DATE]\n"
                 "GROUP entries [--csv]\n"
                 "GROUP export",
                 CommandReads::DataFolder, run_ledger},
    CommandEntry{"statement", "GROUP [--html | --text] [--output FILE]", CommandReads::DataFolder,
                 run_statement},
};

// The words of a command's name: "hotlist import" is two.
std::vector<std::string_view> name_words(std::string_view name) {
    // The views point into the name's own characters, so they last only as long as the text behind
    // `name`.
    std::vector<std::string_view> words;
    // The end itself is still a valid start, so the last word is taken, and even an empty name
    // gives one empty word, which lets callers use front() unchecked. For "hotlist import" the
    // blank is at 7, the next start is 8, the second word ends at 14, and start 15 ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t blank = std::min(name.find(' ', start), name.size());
        words.push_back(name.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

bool begins_with(std::span<const std::string> arguments,
                 const std::vector<std::string_view>& words) {
    // Checked first, as the loop below indexes the arguments by the words' positions.
    if (arguments.size() < words.size()) return false;
    for (std::size_t k = 0; k < words.size(); ++k)
        if (arguments[k] != words[k]) return false;
    return true;
}

}  // namespace

std::span<const CommandEntry> command_table() {
    return kCommands;
}

// Whole words are compared, case and all. "hotlist" alone finds no row, because both words of
// "hotlist import" must be there.
const CommandEntry* find_command(std::span<const std::string> arguments) {
    for (const CommandEntry& entry : kCommands)
        if (begins_with(arguments, name_words(entry.name))) return &entry;
    return nullptr;
}

bool begins_a_command(std::string_view word) {
    for (const CommandEntry& entry : kCommands)
        if (name_words(entry.name).front() == word) return true;
    return false;
}

std::string command_usage_line(const Game& game, const CommandEntry& entry) {
    // Only a command that reads the folder shows the option, so the line for odds goes without it.
    const std::string data_dir = entry.reads == CommandReads::DataFolder ? " [--data-dir DIR]" : "";
    const std::string name = game.program_name + data_dir + " " + std::string(entry.name);
    // Returns before the blank that would otherwise trail the name.
    if (entry.usage.empty()) return name;
    std::string lines;
    // Each form repeats the program and command name. The seven blanks before a later form are as
    // wide as "Usage: ", which the callers put before the first one.
    for (std::size_t start = 0; start <= entry.usage.size();) {
        const std::size_t end = std::min(entry.usage.find('\n', start), entry.usage.size());
        lines += (lines.empty() ? "" : "\n       ") + name + " " +
                 std::string(entry.usage.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string command_usage(const Game& game) {
    std::string text;
    for (const CommandEntry& entry : kCommands)
        text += (text.empty() ? "Usage: " : "       ") + command_usage_line(game, entry) + "\n";
    return text;
}

namespace {

// Stands in for the caller's sink when there is none, keeping the streamed text so it can be
// returned in the run's output.
struct CollectingSink final : CommandSink {
    void write(std::string_view text) override { collected += text; }
    std::string collected;
};

}  // namespace

std::optional<std::string> command_help(const Game& game, std::span<const std::string> arguments) {
    const auto is_help = [](const std::string& word) { return word == "--help" || word == "-h"; };
    // A help word needs a command word before it, so a lone "--help" is not answered here.
    if (arguments.size() < 2) return std::nullopt;
    const CommandEntry* entry = find_command(arguments);
    const std::size_t words = entry == nullptr ? 0 : name_words(entry->name).size();
    std::vector<const CommandEntry*> shown;
    // Help counts only directly after the name: "list --help" is answered, while "list GROUP
    // --help" goes on to the command as ordinary arguments.
    if (entry != nullptr && arguments.size() > words && is_help(arguments[words])) {
        shown.push_back(entry);
    } else if (is_help(arguments[1])) {
        // The first word of a command of actions gives each action's usage.
        for (const CommandEntry& candidate : kCommands) {
            // The whole first word must match, so "group --help" shows "group import" but not
            // "groups".
            if (name_words(candidate.name).front() == arguments[0]) shown.push_back(&candidate);
        }
    }
    // An unknown word followed by --help ends here too, and the dispatcher then reports it as an
    // unknown command.
    if (shown.empty()) return std::nullopt;
    std::string text;
    for (const CommandEntry* row : shown)
        text += (text.empty() ? "Usage: " : "       ") + command_usage_line(game, *row) + "\n";
    return text;
}

CommandRun run_command(const Game& game, const DataFolder& folder, Clock& clock,
                       double lock_wait_seconds, std::span<const std::string> arguments,
                       const EditionTexts& texts, CommandSink* sink) {
    CommandRun run;
    const std::string prefix = game.program_name + ": ";
    // These buffers live outside the try block, so the handlers can still read what a command
    // reported before it threw.
    std::string notices;
    CollectingSink collecting;
    std::string written;
    try {
        if (std::optional<std::string> help = command_help(game, arguments)) {
            run.out = std::move(*help);
            return run;
        }
        const CommandEntry* entry = find_command(arguments);
        // Past this test arguments[0] exists and begins some row's name, which the messages below
        // rely on.
        if (entry == nullptr && (arguments.empty() || !begins_a_command(arguments[0]))) {
            throw UsageError{arguments.empty() ? "missing command"
                                               : "unknown command '" + arguments[0] + "'"};
        }
        if (entry == nullptr) {
            // The first word begins a command of actions, such as "hotlist import".
            throw UsageError{arguments.size() < 2
                                 ? arguments[0] + ": missing arguments"
                                 : arguments[0] + ": unknown action '" + arguments[1] + "'"};
        }
        const CommandContext context{game,
                                     texts,
                                     folder,
                                     clock,
                                     lock_wait_seconds,
                                     &notices,
                                     sink != nullptr ? sink : &collecting,
                                     &written};
        // The runner sees only what follows its name: two words are dropped for "hotlist import",
        // one for "list".
        run.out = entry->run(context, arguments.subspan(name_words(entry->name).size()));
        // Streamed text was made before the runner returned, so it goes first. With the caller's
        // own sink nothing was collected, and this adds nothing.
        run.out.insert(0, collecting.collected);
        run.errors = notices;
        run.written = written;
    } catch (const CommandIncomplete& incomplete) {
        // What it did stands: the output so far, and what it wrote.
        run = {1, collecting.collected + incomplete.out, notices, written};
        for (const std::string& reason : incomplete.reasons)
            run.errors += prefix + reason + "\n";
    } catch (const UsageError& error) {
        // Wrong usage drops the notices and any collected output, and shows the usage of the whole
        // table rather than of one command.
        run = {2, "", prefix + error.reason + "\n" + command_usage(game), ""};
    } catch (const CommandFailure& failure) {
        // Unlike an incomplete command, a failed one returns none of its collected output; the
        // notices stay, ahead of the reason.
        run = {1, "", notices + prefix + failure.reason + "\n", ""};
    } catch (const FileError& error) {
        run = {1, "", notices + prefix + error.what + "\n", ""};
    } catch (const std::bad_alloc&) {
        // A history or a group too large for the memory fails as any other failure, saying why.
        run = {1, "", notices + prefix + "not enough memory to finish the command\n", ""};
    }
    return run;
}

}  // namespace varko
