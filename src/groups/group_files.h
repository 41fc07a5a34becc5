// The group directory file and the group files of the data folder: reading them into the
// working group and writing them back, each write replacing the file atomically.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/group_formats.h"
#include "frame/session.h"
#include "groups/working_group.h"

namespace varko {

// A group's file or the directory is missing.
inline constexpr std::string_view kNoGroupFiles = "No Group Files Exist";

// Reads the directory file into the working group's directory. A missing file is "No Group Files
// Exist", or an empty directory when it reads empty. A file without a usable count (or listing
// more than max_groups names) fails through the recovery's general path.
void read_group_directory(Session& session, IfMissing if_missing);
void write_group_directory(Session& session);

// The named group's tickets as its file holds them (a short file keeps its count as far as
// short_file_tickets). A missing file is "No Group Files Exist".
GroupTickets group_file_tickets(Session& session, const std::string& name);
// Reads the named group's file into the tickets, as group_file_tickets reads it.
void read_group_file(Session& session, const std::string& name);
// Writes the tickets to the file of the current group name.
void write_group_file(Session& session);

// What a name stands for in the folder, seen against the directory in memory: a listed group;
// an unlisted file that reads as a group file (left by a save that died before the directory
// was written); some other file; or nothing yet.
enum class GroupNameUse { Listed, Unlisted, Foreign, Free };
GroupNameUse group_name_use(Session& session, const std::string& name);

// The other edition whose directory lists `name` (its tickets are then that group's too): null
// when none does (a missing directory lists nothing), nothing when a directory cannot be read
// as one.
std::optional<const Game*> other_edition_listing(Session& session, const std::string& name);

// The group as the folder holds it: its tickets while it is listed and its file reads as a
// group; gone once it is listed no more or its file is missing. A question about a group is
// answered against what it was when the question was shown.
struct GroupOnDisk {
    enum class State { Held, Gone, Unreadable };
    State state = State::Held;
    std::vector<GroupTicket> tickets;  // in order
    friend bool operator==(const GroupOnDisk&, const GroupOnDisk&) = default;
};

// The group `name` as the folder holds it, read under the folder's lock when a write depends on
// it. The directory read here stays in the working group.
GroupOnDisk group_on_disk(Session& session, const std::string& name);

// True when the file holds a ticket count and exactly the number texts of that many tickets.
bool is_well_formed_group_file(const std::filesystem::path& path);

}  // namespace varko
