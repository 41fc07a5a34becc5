// The group directory file and the group files in the folder. The formats are the core's; here a
// file that cannot be read as a count and its values takes the recovery's general path and is
// never rewritten from a wrong reading.
#include "groups/group_files.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/built_in_games.h"
#include "core/group_names.h"
#include "groups/working_group.h"

namespace varko {

void read_group_directory(Session& session, IfMissing if_missing) {
    const std::string& name = session.profile.directory_file;
    ReadResult<GroupDirectory> read =
        group_directory_of(read_values(session.path_of(name), kDirectoryValues), if_missing);
    if (const ReadError* error = std::get_if<ReadError>(&read)) {
        if (error->problem == ReadProblem::Missing) {
            throw Failure{FailureKind::FileNotFound, std::string(kNoGroupFiles), name};
        }
        fail("Cannot read " + name + ": " + error->reason);
    }
    // Reached only after a good read, so a failure above leaves the directory in memory as it was.
    working_group(session).directory = std::move(std::get<GroupDirectory>(read));
}

// Writes the directory in memory whole. A name another program added since the last
// read_group_directory would be lost, so the directory is read again before a change that must
// keep such names.
void write_group_directory(Session& session) {
    replace_file(session.path_of(session.profile.directory_file),
                 directory_file_bytes(working_group(session).directory));
}

GroupTickets group_file_tickets(Session& session, const std::string& name) {
    // A hand-edited directory may list a name that is no plain file of this folder.
    if (!is_safe_group_name(name)) fail("Cannot read " + name + ": not a group's file name");
    std::optional<LineReader> lines = LineReader::open(session.path_of(name));
    // The kind matters beyond the message: group_on_disk turns FileNotFound into Gone, while a
    // failure of another kind becomes Unreadable.
    if (!lines) throw Failure{FailureKind::FileNotFound, std::string(kNoGroupFiles), name};
    ReadResult<GroupTickets> read = read_group_tickets(*lines, short_file_tickets);
    if (const ReadError* error = std::get_if<ReadError>(&read)) {
        // One problem code covers two cases: a count above most_tickets breaks the program's
        // limit, while a count within it is reported below as a lack of memory.
        if (error->problem == ReadProblem::TooManyTickets && error->count > most_tickets) {
            fail("Cannot read " + name + ": " + too_many_tickets_reason("it", error->count));
        }
        if (error->problem == ReadProblem::TooManyTickets) {
            fail("Not enough memory for " + std::to_string(error->count) + " tickets");
        }
        fail("Cannot read " + name + ": " + error->reason);
    }
    return std::move(std::get<GroupTickets>(read));
}

// Fills the tickets and leaves the working group's name alone. load_group has the name set first,
// and write_group_file later saves under whatever name stands there.
void read_group_file(Session& session, const std::string& name) {
    working_group(session).tickets = std::move(group_file_tickets(session, name).tickets);
}

GroupNameUse group_name_use(Session& session, const std::string& name) {
    // Asked first, so a name in the directory counts as Listed even when its file is missing. The
    // directory has to be in memory already.
    if (listed_slot(working_group(session).directory, name) != 0) return GroupNameUse::Listed;
    const std::filesystem::path path = session.path_of(name);
    if (!file_exists(path)) return GroupNameUse::Free;
    return is_well_formed_group_file(path) ? GroupNameUse::Unlisted : GroupNameUse::Foreign;
}

std::optional<const Game*> other_edition_listing(Session& session, const std::string& name) {
    for (const Game* other : other_built_in_games(session.profile)) {
        std::optional<std::vector<std::string>> values;
        try {
            values = read_values(session.path_of(other->directory_file), kDirectoryValues);
        } catch (const FileError&) {
            // An unreadable directory leaves the question open, so the search stops here even if a
            // later edition might list the name.
            return std::nullopt;
        }
        // No directory lists nothing; one that cannot be read as a directory tells nothing.
        const ReadResult<GroupDirectory> read = group_directory_of(values, IfMissing::ReadsEmpty);
        const GroupDirectory* directory = std::get_if<GroupDirectory>(&read);
        if (directory == nullptr) return std::nullopt;
        if (listed_slot(*directory, name) != 0) return other;
    }
    // This is an optional holding a null pointer, not an empty optional, so a caller tests the
    // optional before the pointer.
    return nullptr;
}

GroupOnDisk group_on_disk(Session& session, const std::string& name) {
    // Stands outside the try, so a directory that cannot be read fails through to the caller
    // instead of giving Unreadable.
    read_group_directory(session, IfMissing::ReadsEmpty);  // no directory at all lists nothing
    if (listed_slot(working_group(session).directory, name) == 0)
        return {GroupOnDisk::State::Gone, {}};
    try {
        return {GroupOnDisk::State::Held, std::move(group_file_tickets(session, name).tickets)};
    } catch (const Failure& failure) {
        if (failure.kind == FailureKind::FileNotFound) return {GroupOnDisk::State::Gone, {}};
        return {GroupOnDisk::State::Unreadable, {}};
    } catch (const FileError&) {
        return {GroupOnDisk::State::Unreadable, {}};
    }
}

bool is_well_formed_group_file(const std::filesystem::path& path) {
    try {
        std::optional<LineReader> lines = LineReader::open(path);
        return lines && is_well_formed_group_file(*lines);
    } catch (const FileError&) {
        return false;  // unreadable
    }
}

// Saves only the tickets. A new group is not listed until write_group_directory runs as well;
// stopping in between leaves a file that group_name_use calls Unlisted.
void write_group_file(Session& session) {
    const WorkingGroup& state = working_group(session);
    if (!is_safe_group_name(state.name)) {
        fail("Cannot save " + state.name + ": not a group's file name");
    }
    replace_file(session.path_of(state.name), group_file_bytes(state.tickets));
}

}  // namespace varko
