/*
 * Reads the group directory, group files, hot list and draw histories into values and appends to
 * the win list, rethrowing the failures it catches as CommandFailure, so that a command has one
 * type to handle. Reading a group runs from the directory's names, through matching the name asked
 * for, to the group's own file; a command that walks the whole directory enters at the last step
 * with a listed name. A recording command takes the folder's lock first, and the append then takes
 * the win list's own. A hot list change needs the damage check before it and its outcome unpacked
 * after it.
 */
#include "commands/command_files.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "core/built_in_games.h"
#include "core/group_formats.h"
#include "core/hot_counts.h"
#include "core/text_values.h"
#include "core/win_list_record.h"
#include "platform/hot_list_file.h"
#include "platform/lock_waiter.h"

namespace varko {
namespace {

// Tries again while another program holds the lock, as the screens do (without their notice on
// the screen), and gives up after `seconds` with the reason.
template <class Take>
auto take_waiting(Clock& clock, std::string file, double seconds, Take take) {
    // The waiter supplies what `take` needs to try for the lock, and giving up arrives as
    // LockGivenUp. That is translated here, so callers need to catch only FileError for the other
    // failures of taking a lock.
    LockWaiter waiter(clock, std::move(file), seconds);
    try {
        return take(waiter.wait());
    } catch (const LockGivenUp& given_up) {
        throw CommandFailure{given_up.reason};
    }
}

std::string hot_list_refusal(const Game& game, const ReadError& error) {
    return "Cannot read " + game.hot_list_file + ": " + error.reason;
}

}  // namespace

std::string quoted_name(const std::string& name) {
    // A hand-edited directory may list a name of any length: an error stays one short line.
    constexpr std::size_t kShownCharacters = 40;
    // The 20 spare characters keep the cut from being made for a name barely over the limit, where
    // the note about it would outweigh what it saves: 60 characters are shown whole, while 61
    // become the first 40 and the note.
    if (name.size() <= kShownCharacters + 20) return "'" + name + "'";
    return "'" + name.substr(0, kShownCharacters) + "...' (cut here: the name has " +
           std::to_string(name.size()) + " characters)";
}

std::vector<std::string> command_group_names(const Game& game, const DataFolder& folder) {
    const std::string& file = game.directory_file;
    try {
        // A missing directory is asked for as a failure, unlike a missing hot list, because
        // without it there is no group to work on.
        const ReadResult<GroupDirectory> read = group_directory_of(
            read_values(folder.path_of(file), kDirectoryValues), IfMissing::Fails);
        if (const ReadError* error = std::get_if<ReadError>(&read)) {
            if (error->problem == ReadProblem::Missing) {
                throw CommandFailure{"No Group Files Exist (" + file + " is missing)"};
            }
            // A count over the limit is told before the general damage message, since it has a
            // wording of its own that names the count.
            if (error->count > max_groups) {
                throw CommandFailure{too_many_groups_reason(file, error->count)};
            }
            throw CommandFailure{file + " is damaged: " +
                                 (error->reason == kNoUsableGroupCount
                                      ? std::string("its first line is no group count")
                                      : error->reason)};
        }
        return directory_names(std::get<GroupDirectory>(read));
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

std::optional<std::string> command_listed_name(const Game& game,
                                               const std::vector<std::string>& listed,
                                               const std::string& name) {
    // An exact match wins before letter case is looked at, so with SMITHS and smiths both listed,
    // either one can still be asked for.
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) return name;
    // Letter case is forgiven only where it cannot pick the wrong group: the screens keep
    // SMITHS and smiths as two groups.
    std::vector<std::string> candidates;
    // A name listed twice in the same spelling enters once, so it is not ambiguous with itself.
    // With SMITHS and smiths listed, asking for Smiths finds two candidates and is refused; with
    // SMITHS alone it gives SMITHS.
    for (const std::string& other : listed) {
        if (!other.empty() && lower_case(other) == lower_case(name) &&
            std::find(candidates.begin(), candidates.end(), other) == candidates.end()) {
            candidates.push_back(other);
        }
    }
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return candidates.front();
    std::string names;
    for (const std::string& candidate : candidates)
        names += (names.empty() ? "" : ", ") + quoted_name(candidate);
    throw CommandFailure{"group " + quoted_name(name) + " is ambiguous: " + game.directory_file +
                         " lists " + names + "; give the name exactly"};
}

CommandGroup command_read_group(const Game& game, const DataFolder& folder,
                                const std::string& name) {
    // From here on the directory's spelling is used, not the one typed, because the listed name is
    // also the file's name in the folder.
    const std::optional<std::string> listed =
        command_listed_name(game, command_group_names(game, folder), name);
    if (!listed) {
        throw CommandFailure{"group " + quoted_name(name) + " is not listed in " +
                             game.directory_file};
    }
    return command_read_listed_group(folder, *listed);
}

CommandGroup command_read_listed_group(const DataFolder& folder, const std::string& listed_name) {
    // Only a name fit for a file reaches the folder: the screens refuse the others at naming.
    if (listed_name.empty() || listed_name.find('/') != std::string::npos || listed_name == "." ||
        listed_name == ".." || is_program_file_name(listed_name)) {
        throw CommandFailure{"group " + quoted_name(listed_name) + " has no usable file name"};
    }
    const std::string file = "the file of group " + quoted_name(listed_name);
    try {
        std::optional<LineReader> lines = LineReader::open(folder.path_of(listed_name));
        // An empty optional is how a missing file comes back; other trouble in opening or reading
        // it arrives as FileError below.
        if (!lines) throw CommandFailure{file + " is missing"};
        ReadResult<GroupTickets> read = read_group_tickets(*lines, short_file_tickets);
        if (const ReadError* error = std::get_if<ReadError>(&read)) {
            // The same problem code covers two cases, told apart by the count: above most_tickets
            // the file asks for more than a group may have, while a count within that limit means
            // the memory for it could not be had.
            if (error->problem == ReadProblem::TooManyTickets && error->count > most_tickets) {
                throw CommandFailure{too_many_tickets_reason(file, error->count)};
            }
            if (error->problem == ReadProblem::TooManyTickets) {
                throw CommandFailure{"not enough memory for the " + std::to_string(error->count) +
                                     " tickets of group " + quoted_name(listed_name)};
            }
            throw CommandFailure{file + " is damaged: its first line is no ticket count"};
        }
        GroupTickets& tickets = std::get<GroupTickets>(read);
        // The screens show the tickets such a file lacks as empty; a command would report them
        // as tickets that won nothing.
        if (!tickets.whole) {
            throw CommandFailure{file + " is damaged: it ends before all the tickets it counts"};
        }
        return {listed_name, std::move(tickets.tickets)};
    } catch (const FileError& error) {
        // A long name is told as quoted_name cuts it, not whole in the system's message.
        if (quoted_name(listed_name).size() == listed_name.size() + 2) {
            throw CommandFailure{error.what};
        }
        throw CommandFailure{"Cannot " + error.operation + " " + file + ": " + error.reason};
    }
}

std::vector<std::string> command_append_entries(const Game& game, const DataFolder& folder,
                                                Clock& clock, double lock_wait_seconds,
                                                const Date& drawn, const Draw& draw,
                                                const std::vector<NewDrawEntry>& entries) {
    const std::filesystem::path path = folder.path_of(game.win_list_file);
    // This has to be asked before the RecordFile is opened, since opening creates the file and the
    // answer would then be yes every time.
    const bool existed = file_exists(path);
    std::vector<std::string> already_recorded;
    // Opening creates the file: one this command made stays only with its entries in it.
    const auto remove_if_made = [&](const std::optional<RecordFile>& file) {
        // A failure to remove the file is swallowed, so that the error that led here is the one
        // reported.
        try {
            // Both conditions guard existing data: a win list that was there before is left alone
            // even when empty, and a new one goes only if it never opened or still has no bytes.
            if (!existed && (!file || file->size_in_bytes() == 0)) remove_file(path);
        } catch (const FileError&) {
        }
    };
    std::optional<RecordFile> file;
    try {
        remove_stale_temporaries(folder.root(), kStaleTemporaryAge);
        file.emplace(path, kWinListRecordBytes);
        // The append is handed a way to take the lock rather than a lock already held, so waiting
        // happens at the point where it needs one. Groups whose entry is skipped as a duplicate
        // are added to already_recorded, which the caller compares with the entries to tell
        // whether anything was written.
        const std::optional<std::string> refused = append_draw_entries(
            file, path, game.win_list_file,
            [&](const RecordFile& open) {
                return take_waiting(
                    clock, game.win_list_file, lock_wait_seconds,
                    [&open](const LockWait& wait) { return RecordFile::Lock(open, wait); });
            },
            drawn, draw, entries, &already_recorded);
        if (refused) throw CommandFailure{*refused};
    } catch (const FileError& error) {
        remove_if_made(file);
        throw CommandFailure{error.what};
    } catch (const CommandFailure&) {
        // This catches the refusal thrown just above as well as a lock wait that was given up, and
        // both may leave a newly created empty file behind.
        remove_if_made(file);
        throw;
    }
    return already_recorded;
}

void command_check_hot_list(const Game& game, const DataFolder& folder) {
    const std::filesystem::path path = folder.path_of(game.hot_list_file);
    try {
        // A missing hot list is read as an empty one and so is no failure here: the first draw
        // logged can start it.
        const ReadResult<HotCounts> read = hot_counts_of(read_hot_list_values(path, game.maxnum),
                                                         HotCounts(), 1, IfMissing::ReadsEmpty);
        if (const ReadError* error = std::get_if<ReadError>(&read)) {
            throw CommandFailure{hot_list_refusal(game, *error)};
        }
        // Counts read from lines that hold none would be written back as zeros.
        if (const long line = first_damaged_hot_line(path, game.maxnum); line != 0) {
            throw CommandFailure{game.hot_list_file + " is damaged: line " + std::to_string(line) +
                                 " is no count as the program writes it (figures, CR LF)"};
        }
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

HotListFiles command_hot_list_files(const Game& game, const DataFolder& folder) {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of HotListFiles. The kept draws file goes in twice, as a path to open and as the plain name.
    return {folder.path_of(game.hot_list_file), folder.path_of(game.hot_list_backup_file),
            folder.path_of(game.kept_draws_file), game.kept_draws_file, game.maxnum};
}

HotListCounted command_hot_list_done(const Game& game, HotListOutcome outcome) {
    // The outcome holds one of three things: a read error, a refusal already worded, or the
    // counts. With the first two thrown, the final get cannot fail.
    if (const ReadError* error = std::get_if<ReadError>(&outcome)) {
        throw CommandFailure{hot_list_refusal(game, *error)};
    }
    if (const std::string* refused = std::get_if<std::string>(&outcome)) {
        throw CommandFailure{*refused};
    }
    return std::get<HotListCounted>(std::move(outcome));
}

FileLock command_lock_folder(const DataFolder& folder, Clock& clock, double lock_wait_seconds) {
    try {
        // The lock is taken before the clean-up, so temporaries are removed only while this
        // command holds the folder. run_check keeps the returned lock in a variable of its own
        // until it ends, which covers its reading and its writing.
        FileLock lock = take_waiting(clock, std::string(lock_file_name), lock_wait_seconds,
                                     [&folder](const LockWait& wait) {
                                         return FileLock(folder.path_of(lock_file_name), wait);
                                     });
        // A command about to change the folder clears what a program that died mid-write left
        // behind, as the screens do at their start: a folder used only by scripts is kept clean.
        remove_stale_temporaries(folder.root(), kStaleTemporaryAge);
        return lock;
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

std::string read_command_input(const std::string& name, std::string_view kind) {
    // A larger file (or a device that never ends) is refused before it fills the memory.
    constexpr std::size_t kLargestInputBytes = std::size_t{64} << 20;
    std::optional<std::string> bytes;
    try {
        // An input over the limit of 67,108,864 bytes comes back as an empty optional, not as an
        // exception, and is refused after the try block.
        bytes = read_named_input(name, kLargestInputBytes);
    } catch (const FileError& error) {
        throw CommandFailure{"cannot read " + name + ": " + error.reason};
    }
    if (!bytes)
        throw CommandFailure{name + ": larger than 64 MiB, too large for " + std::string(kind)};
    return *std::move(bytes);
}

std::vector<HistoryDraw> read_history_file(const Game& game, const std::string& name) {
    if (name.empty()) throw CommandFailure{"cannot read the history: its file name is empty"};
    const std::string bytes = read_command_input(name, "a draw history");
    HistoryResult result = read_draw_history(bytes, name, game.maxnum);
    if (const auto* error = std::get_if<HistoryError>(&result)) {
        throw CommandFailure{error->message};
    }
    auto draws = std::get<std::vector<HistoryDraw>>(std::move(result));
    // Refusing an empty history here gives callers at least one draw, which date_span relies on.
    if (draws.empty()) throw CommandFailure{name + ": no draw in the file"};
    return draws;
}

// The earliest and the latest date; a file not in date order is told so.
std::string date_span(const std::vector<HistoryDraw>& draws) {
    const auto by_date = [](const HistoryDraw& a, const HistoryDraw& b) { return a.date < b.date; };
    // The iterators are dereferenced below without a check, so `draws` must not be empty.
    const auto [earliest, latest] = std::minmax_element(draws.begin(), draws.end(), by_date);
    // Draws sharing a date still count as in order, because is_sorted objects only to a date
    // earlier than the one before it.
    const bool in_order = std::is_sorted(draws.begin(), draws.end(), by_date);
    return "from " + iso_date_text(earliest->date) + " to " + iso_date_text(latest->date) +
           (in_order ? "" : " (the earliest and the latest: the file is not in date order)");
}

}  // namespace varko
