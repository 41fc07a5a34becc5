// group import NAME FILE [--replace]: a group made from a file of tickets, one ticket a line,
// named under the rules of the naming screen. Every refusal comes before anything is written.
#include <optional>
#include <variant>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/built_in_games.h"
#include "core/group_formats.h"
#include "core/group_names.h"
#include "core/ticket_file.h"
#include "core/win_list_record.h"
#include "platform/files.h"

namespace varko {
namespace {

std::vector<Ticket> read_tickets(const Game& game, const std::string& name) {
    const std::string bytes = read_command_input(name, "a ticket file");
    TicketFileResult read =
        read_ticket_file(bytes, name, game.maxnum, static_cast<std::size_t>(most_tickets));
    if (const auto* error = std::get_if<TicketFileError>(&read)) {
        throw CommandFailure{error->message};
    }
    return std::get<std::vector<Ticket>>(std::move(read));
}

// The directory of `directory_file`; none as an empty one when `if_missing` allows it.
std::optional<GroupDirectory> read_directory(const DataFolder& folder,
                                             const std::string& directory_file) {
    const ReadResult<GroupDirectory> read = group_directory_of(
        read_values(folder.path_of(directory_file), kDirectoryValues), IfMissing::ReadsEmpty);
    if (const auto* directory = std::get_if<GroupDirectory>(&read)) return *directory;
    return std::nullopt;
}

// What NAME is in the folder now: why it cannot be used, or whether it joins the directory.
struct NameUse {
    std::optional<std::string> refusal;
    bool joins = false;
    bool holds_them = false;  // listed with these very tickets: a run again has nothing to do
};

NameUse name_use(const Game& game, const DataFolder& folder, const GroupDirectory& directory,
                 const std::string& name, bool replace, const std::string& bytes) {
    const bool listed = listed_slot(directory, name) != 0;
    // The other edition's file: replacing its tickets from here would change that edition's group.
    if (!listed) {
        for (const Game* other : other_built_in_games(game)) {
            const std::optional<GroupDirectory> theirs =
                read_directory(folder, other->directory_file);
            if (theirs && listed_slot(*theirs, name) != 0) {
                return {"'" + name + "' is a group of the " + other->edition_name + " edition (" +
                            other->directory_file + " lists it): its file is that edition's",
                        false};
            }
        }
    }
    if (listed) {
        if (replace) return {std::nullopt, false};
        if (read_whole_file(folder.path_of(name)) == bytes) return {std::nullopt, false, true};
        return {"group '" + name + "' is listed in " + game.directory_file +
                    ": give --replace to replace its tickets",
                false};
    }
    if (const int clash = win_list_name_clash(directory, name); clash != 0) {
        return {"the win list keeps 7 characters of a name: '" + name + "' would list as '" +
                    directory.names[static_cast<std::size_t>(clash)] + "' does",
                false};
    }
    const std::filesystem::path path = folder.path_of(name);
    if (file_exists(path)) {
        std::optional<LineReader> lines = LineReader::open(path);
        if (!lines || !is_well_formed_group_file(*lines)) {
            return {"a file named '" + name + "' is in the data folder and is no group's", false};
        }
        // A group file no directory lists: what a save that died half-way leaves. One holding
        // these very tickets is this import's own, cut short: run again, it finishes.
        if (!replace && read_whole_file(path) != bytes) {
            return {"a group file named '" + name +
                        "' is in the data folder, listed nowhere: give --replace to replace it",
                    false};
        }
    }
    if (directory.count >= max_groups) {
        return {game.directory_file + " lists " + std::to_string(max_groups) +
                    " groups, the most it holds",
                false};
    }
    return {std::nullopt, true};
}

// Puts back what stood at `path` before the import wrote it, as far as the disk lets it: a
// failure here leaves the import's file, an orphan the screens offer to name.
void undo_group_file(const std::filesystem::path& path, const std::optional<std::string>& before) {
    try {
        if (before) {
            replace_file(path, *before);
        } else {
            remove_file(path);
        }
    } catch (const FileError&) {
    }
}

}  // namespace

std::string run_group_import(const CommandContext& context,
                             std::span<const std::string> arguments) {
    const Game& game = context.game;
    const DataFolder& folder = context.folder;
    const Arguments split = split_arguments(arguments, {"--replace"});
    expect_words(split, 2, "group import");
    const std::string& name = split.words[0];
    if (const std::optional<std::string> problem = group_name_problem(name)) {
        throw CommandFailure{"cannot name a group '" + name + "': " + *problem};
    }
    const std::vector<Ticket> tickets = read_tickets(game, split.words[1]);
    std::vector<GroupTicket> rows;
    rows.reserve(tickets.size());
    for (const Ticket& ticket : tickets)
        rows.emplace_back(ticket);

    // The directory is read under the folder's lock, so the group joins it as it is now and no
    // group another program saved meanwhile is lost.
    const FileLock lock = command_lock_folder(folder, context.clock, context.lock_wait_seconds);
    try {
        std::optional<GroupDirectory> directory = read_directory(folder, game.directory_file);
        if (!directory) {
            throw CommandFailure{game.directory_file +
                                 " is damaged: its first line is no group count"};
        }
        const std::string bytes = group_file_bytes(rows);
        const NameUse use = name_use(game, folder, *directory, name, split.has("--replace"), bytes);
        if (use.refusal) throw CommandFailure{*use.refusal};
        const std::string count = counted(tickets.size(), "ticket") + " from " + split.words[1];
        if (use.holds_them) {
            return "Group " + name + " holds the " + count + " already: nothing written.\n";
        }
        // The group's file first: the directory never lists a group whose file was not written.
        const std::filesystem::path path = folder.path_of(name);
        const std::optional<std::string> before = read_whole_file(path);
        replace_file(path, bytes);
        if (use.joins) {
            ++directory->count;
            directory->names[static_cast<std::size_t>(directory->count)] = name;
            try {
                replace_file(folder.path_of(game.directory_file), directory_file_bytes(*directory));
            } catch (const FileError&) {
                // A failed import leaves the folder as it was: the group's file goes again.
                undo_group_file(path, before);
                throw;
            }
        }
        return use.joins ? "Made group " + name + " of " + count + " (" + game.directory_file +
                               " lists " +
                               counted(static_cast<std::size_t>(directory->count), "group") + ").\n"
                         : "Replaced the tickets of group " + name + " with " + count + ".\n";
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

}  // namespace varko
