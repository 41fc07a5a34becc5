// The group directory file and the group files. Both are text files of one value per line: a
// bare count, then quoted texts (names, or the number texts of the tickets). Every write
// replaces the whole file atomically; a file that cannot be read as a count and its values takes
// the recovery's general path and is never rewritten from a wrong reading.
#include "groups/group_files.h"

#include <optional>
#include <string_view>
#include <vector>

#include "frame/number_text.h"
#include "frame/recovery.h"
#include "frame/text_file.h"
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
    const std::optional<std::string> bytes =
        read_whole_file(session.path_of(session.profile.directory_file));
    if (!bytes) {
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

    const std::vector<std::string> values = split_values(*bytes);
    const std::optional<long> count = count_of(values);
    // The names table has room for max_groups names; a longer list is not ours to shorten.
    if (!count || *count > max_groups) fail("the group directory has no usable count");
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
    if (!is_safe_group_name(name)) fail("not a group file name");
    const std::optional<std::string> bytes = read_whole_file(session.path_of(name));
    if (!bytes) throw Failure{FailureKind::FileNotFound, Operation::OpenGroupFile, name};
    const std::vector<std::string> values = split_values(*bytes);
    const std::optional<long> count = count_of(values);
    if (!count) fail("the group file has no usable count");

    WorkingState& state = session.state;
    state.tickets.assign(table_capacity + 1, TicketRow{});
    if (*count > table_capacity) session.enlarge_tables(*count);
    state.ticket_count = static_cast<int>(*count);
    // A file that ends early keeps its count; the tickets it lacks stay empty.
    std::size_t next = 1;
    for (int i = 1; i <= state.ticket_count; ++i) {
        for (std::string& text : state.tickets[static_cast<std::size_t>(i)]) {
            if (next >= values.size()) return;
            text = values[next++];
        }
    }
}

void write_group_file(Session& session) {
    const WorkingState& state = session.state;
    if (!is_safe_group_name(state.group_name)) fail("not a group file name");
    replace_file(session.path_of(state.group_name),
                 group_file_bytes(state.tickets, state.ticket_count));
}

}  // namespace varko
