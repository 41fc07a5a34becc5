// The group directory file and the group files. Both are text files of one value per line: a
// bare count, then quoted texts (names, or the number texts of the tickets). Every write
// replaces the whole file atomically; a file that cannot be read as a count and its values takes
// the recovery's general path and is never rewritten from a wrong reading.
#include "groups/group_files.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/number_text.h"
#include "frame/recovery.h"
#include "frame/text_file.h"
#include "game/ticket.h"
#include "groups/group_names.h"

namespace varko {
namespace {

// The count on the first line of a file: a whole number, not negative.
std::optional<long> count_of(const std::vector<std::string>& values) {
    if (values.empty() || values.front().empty()) return std::nullopt;
    const std::optional<double> value = typed_number_value(values.front());
    if (!value || *value < 0 || !is_whole(*value) || *value > 1e9) return std::nullopt;
    return static_cast<long>(*value);
}

// A group file's values one at a time, so only the values read cost memory.
class GroupFileValues {
  public:
    // Nothing when the file is missing.
    static std::optional<GroupFileValues> open(const std::filesystem::path& path) {
        std::optional<LineReader> lines = LineReader::open(path);
        if (!lines) return std::nullopt;
        return GroupFileValues(std::move(*lines));
    }

    std::optional<std::string> next() {
        const std::optional<std::string> line = lines_.next_line();
        if (!line) return std::nullopt;
        return line_value(*line);
    }

  private:
    explicit GroupFileValues(LineReader lines) : lines_(std::move(lines)) {}
    LineReader lines_;
};

// The ticket count on a group file's first line; nothing when it is not a usable count.
std::optional<long> ticket_count_of(GroupFileValues& values) {
    const std::optional<std::string> first = values.next();
    if (!first) return std::nullopt;
    return count_of({*first});
}

}  // namespace

std::string directory_file_bytes(const GroupDirectory& directory) {
    std::string bytes = bare_line(std::to_string(directory.count));
    for (int k = 1; k <= directory.count; ++k)
        bytes += quoted_line(directory.names[k]);
    return bytes;
}

std::string group_file_bytes(const std::vector<TicketRow>& tickets, int count) {
    std::string bytes = bare_line(std::to_string(count));
    for (int i = 1; i <= count; ++i) {
        for (const std::string& text : tickets[static_cast<std::size_t>(i)])
            bytes += quoted_line(text);
    }
    return bytes;
}

void read_group_directory(Session& session) {
    WorkingState& state = session.state;
    // The count and up to max_groups names: a longer list is refused below whatever follows.
    const std::optional<std::vector<std::string>> read =
        read_values(session.path_of(session.profile.directory_file), 1 + max_groups + 1);
    if (!read) {
        const RecoveryAction action = recovery_action(
            FailureKind::FileNotFound, Operation::OpenGroupDirectory, state.create_if_missing);
        if (action != RecoveryAction::SupplyEmptyDirectory) {
            throw Failure{FailureKind::FileNotFound, Operation::OpenGroupDirectory,
                          session.profile.directory_file};
        }
        state.directory = GroupDirectory{};
        state.create_if_missing = false;
        return;
    }
    if (session.profile.directory_open_clears_create_mark) state.create_if_missing = false;

    const std::vector<std::string>& values = *read;
    const std::optional<long> count = count_of(values);
    // The names table has room for max_groups names; a longer list is not ours to shorten.
    if (!count || *count > max_groups)
        fail("Cannot read " + session.profile.directory_file + ": no usable group count");
    GroupDirectory directory;
    directory.count = static_cast<int>(*count);
    // A file with fewer names than its count keeps the count; the missing names stay empty.
    for (int k = 1; k <= directory.count && k < static_cast<int>(values.size()); ++k) {
        directory.names[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
    }
    state.directory = std::move(directory);
}

void write_group_directory(Session& session) {
    replace_file(session.path_of(session.profile.directory_file),
                 directory_file_bytes(session.state.directory));
}

void read_group_file(Session& session, const std::string& name) {
    // A hand-edited directory may list a name that is no plain file of this folder.
    if (!is_safe_group_name(name)) fail("Cannot read " + name + ": not a group's file name");
    std::optional<GroupFileValues> values = GroupFileValues::open(session.path_of(name));
    if (!values) throw Failure{FailureKind::FileNotFound, Operation::OpenGroupFile, name};
    const std::optional<long> count = ticket_count_of(*values);
    if (!count) fail("Cannot read " + name + ": no usable ticket count");
    if (*count > most_tickets) session.enlarge_tables(*count);  // refused, never allocated

    WorkingState& state = session.state;
    state.tickets.assign(table_capacity + 1, TicketRow{});
    // Tickets take room only as they are read, so a count the file does not hold costs nothing
    // beyond the table's usual 50 rows. A file that ends early keeps its count as far as those
    // rows or the tickets it begins reach; the tickets it lacks stay empty.
    long begun = 0;
    for (long i = 1; i <= *count; ++i) {
        std::optional<std::string> value = values->next();
        if (!value) break;
        begun = i;
        if (static_cast<std::size_t>(i) >= state.tickets.size()) session.enlarge_tables(i);
        TicketRow& ticket = state.tickets[static_cast<std::size_t>(i)];
        ticket[0] = std::move(*value);
        for (std::size_t j = 1; j < ticket.size(); ++j) {
            value = values->next();
            if (!value) break;
            ticket[j] = std::move(*value);
        }
        if (!value) break;
    }
    state.ticket_count = static_cast<int>(std::min(*count, std::max<long>(table_capacity, begun)));
}

GroupNameUse group_name_use(Session& session, const std::string& name) {
    const GroupDirectory& directory = session.state.directory;
    for (int k = 1; k <= directory.count; ++k) {
        if (directory.names[static_cast<std::size_t>(k)] == name) return GroupNameUse::Listed;
    }
    const std::filesystem::path path = session.path_of(name);
    if (!file_exists(path)) return GroupNameUse::Free;
    return is_well_formed_group_file(path) ? GroupNameUse::Unlisted : GroupNameUse::Foreign;
}

std::optional<bool> sibling_lists(Session& session, const std::string& name) {
    std::optional<std::vector<std::string>> values;
    try {
        values = read_values(session.path_of(session.profile.sibling_directory_file),
                             1 + max_groups + 1);
    } catch (const FileError&) {
        return std::nullopt;
    }
    if (!values) return false;
    const std::optional<long> count = count_of(*values);
    if (!count || *count > max_groups) return std::nullopt;
    for (long k = 1; k <= *count && k < static_cast<long>(values->size()); ++k) {
        if ((*values)[static_cast<std::size_t>(k)] == name) return true;
    }
    return false;
}

bool is_well_formed_group_file(const std::filesystem::path& path) {
    try {
        std::optional<GroupFileValues> values = GroupFileValues::open(path);
        if (!values) return false;
        const std::optional<long> count = ticket_count_of(*values);
        if (!count || *count > most_tickets) return false;
        // Exactly the number texts of the tickets it counts, as the program writes them.
        for (long k = 0; k < *count * kTicketNumbers; ++k) {
            const std::optional<std::string> text = values->next();
            if (!text || text->empty() || text->front() != ' ') return false;
            const std::optional<double> number = typed_number_value(*text);
            if (!number || *number < 1 || !is_whole(*number)) return false;
        }
        while (const std::optional<std::string> rest = values->next()) {
            if (!rest->empty()) return false;
        }
    } catch (const FileError&) {
        return false;  // unreadable
    }
    return true;
}

void write_group_file(Session& session) {
    const WorkingState& state = session.state;
    if (!is_safe_group_name(state.group_name)) {
        fail("Cannot save " + state.group_name + ": not a group's file name");
    }
    replace_file(session.path_of(state.group_name),
                 group_file_bytes(state.tickets, state.ticket_count));
}

}  // namespace varko
