#include "commands/command_files.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "frame/text_file.h"
#include "game/hot_list.h"
#include "winners/win_list.h"

namespace varko {
namespace {

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A count line: figures alone, no more than `most`. A script is told of a damaged file rather
// than given an empty group.
std::optional<long> count_of(const std::vector<std::string>& values, long most) {
    if (values.empty() || values[0].empty() || values[0].size() > 9) return std::nullopt;
    for (const char c : values[0]) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const long count = std::stol(values[0]);
    if (count > most) return std::nullopt;
    return count;
}

std::vector<std::string> read_or_fail(const std::filesystem::path& path, std::size_t most,
                                      const std::string& missing) {
    try {
        std::optional<std::vector<std::string>> values = read_values(path, most);
        if (!values) throw CommandFailure{missing};
        return std::move(*values);
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

// Tries again while another program holds the lock, as the screens do (without their notice on
// the screen), and gives up after `seconds` with the reason.
LockWait waiting_for(std::string file, double seconds) {
    using Clock = std::chrono::steady_clock;
    return [file = std::move(file), seconds, start = std::optional<Clock::time_point>()]() mutable {
        const Clock::time_point now = Clock::now();
        if (!start) start = now;
        if (std::chrono::duration<double>(now - *start).count() >= seconds) {
            throw CommandFailure{"Cannot lock " + file +
                                 ": another program in this folder held it for " +
                                 std::to_string(std::lround(seconds)) + " seconds"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
}

}  // namespace

std::vector<std::string> command_group_names(const GameProfile& profile, const DataFolder& folder) {
    const std::string& file = profile.directory_file;
    const std::vector<std::string> values = read_or_fail(
        folder.path_of(file), max_groups + 1, "No Group Files Exist (" + file + " is missing)");
    const std::optional<long> count = count_of(values, max_groups);
    if (!count) throw CommandFailure{file + " is damaged: its first line is no group count"};
    // A directory that ends before its count of names lists the rest as empty names.
    std::vector<std::string> names(static_cast<std::size_t>(*count));
    for (std::size_t k = 0; k < names.size() && k + 1 < values.size(); ++k)
        names[k] = values[k + 1];
    return names;
}

CommandGroup command_read_group(const GameProfile& profile, const DataFolder& folder,
                                const std::string& name) {
    for (const std::string& listed : command_group_names(profile, folder)) {
        if (!listed.empty() && lower(listed) == lower(name)) {
            return command_read_listed_group(folder, listed);
        }
    }
    throw CommandFailure{"group '" + name + "' is not listed in " + profile.directory_file};
}

CommandGroup command_read_listed_group(const DataFolder& folder, const std::string& listed_name) {
    // Only a name fit for a file reaches the folder: the screens refuse the others at naming.
    if (listed_name.empty() || listed_name.find('/') != std::string::npos || listed_name == "." ||
        listed_name == ".." || is_program_file_name(listed_name)) {
        throw CommandFailure{"group '" + listed_name + "' has no usable file name"};
    }
    const std::vector<std::string> head = read_or_fail(
        folder.path_of(listed_name), 1, "the file of group '" + listed_name + "' is missing");
    const std::optional<long> count = count_of(head, most_tickets);
    if (!count) {
        throw CommandFailure{"the file of group '" + listed_name +
                             "' is damaged: its first line is no ticket count"};
    }
    const auto texts = static_cast<std::size_t>(*count) * 6;
    const std::vector<std::string> values =
        read_or_fail(folder.path_of(listed_name), texts + 1,
                     "the file of group '" + listed_name + "' is missing");
    CommandGroup group{listed_name, std::vector<TicketRow>(static_cast<std::size_t>(*count))};
    // A file that ends early leaves the texts it does not reach empty, as the screens read it.
    for (std::size_t k = 0; k < texts && k + 1 < values.size(); ++k)
        group.tickets[k / 6][k % 6] = values[k + 1];
    return group;
}

void command_append_entries(const GameProfile& profile, const DataFolder& folder,
                            double lock_wait_seconds, const Date& today, const Draw& draw,
                            const std::vector<NewDrawEntry>& entries) {
    try {
        const std::filesystem::path path = folder.path_of(profile.win_list_file);
        std::optional<RecordFile> file(std::in_place, path, kWinListRecordBytes);
        append_draw_entries(
            file, path, profile.win_list_file,
            [&](const RecordFile& open) {
                return RecordFile::Lock(open,
                                        waiting_for(profile.win_list_file, lock_wait_seconds));
            },
            today, draw, entries);
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    } catch (const Failure& failure) {
        throw CommandFailure{failure.detail};
    }
}

void command_check_hot_list(const GameProfile& profile, const DataFolder& folder) {
    try {
        const auto values = read_values(folder.path_of(profile.hot_list_file), 1);
        if (values && values->empty()) {
            throw CommandFailure{"Cannot read " + profile.hot_list_file + ": it is empty"};
        }
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

void command_count_into_hot_list(const GameProfile& profile, const DataFolder& folder,
                                 double lock_wait_seconds, const std::vector<Ticket>& draws,
                                 bool replace) {
    const std::filesystem::path path = folder.path_of(profile.hot_list_file);
    const auto size = static_cast<std::size_t>(profile.maxnum) + 1;
    try {
        // Read, counted and written under the folder's lock, as the check's logging does.
        const FileLock lock(folder.path_of(lock_file_name),
                            waiting_for(std::string(lock_file_name), lock_wait_seconds));
        const std::optional<std::vector<std::string>> values =
            read_values(path, static_cast<std::size_t>(profile.maxnum));
        if (values && values->empty()) {
            throw CommandFailure{"Cannot read " + profile.hot_list_file + ": it is empty"};
        }
        std::vector<long> counts(size, 0);
        if (values) read_hot_counts(*values, counts);
        if (replace && values) {
            replace_file(folder.path_of(profile.hot_list_backup_file),
                         hot_list_bytes(counts, profile.maxnum));
            counts.assign(size, 0);
        }
        for (const Ticket& numbers : draws)
            add_hot_counts(counts, numbers);
        replace_file(path, hot_list_bytes(counts, profile.maxnum));
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
}

}  // namespace varko
