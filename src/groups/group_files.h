// The group directory file and the group files: reading them into the working state and
// writing them back, each write replacing the file atomically.
#pragma once

#include <string>
#include <vector>

#include "frame/session.h"

namespace varko {

// The directory file: the count, then the names of slots 1 to count, quoted, CR LF.
std::string directory_file_bytes(const GroupDirectory& directory);
// A group file: the ticket count, then the six number texts of every ticket, quoted, CR LF.
std::string group_file_bytes(const std::vector<TicketRow>& tickets, int count);

// Reads the directory file into session.state.directory. A missing file is "No Group Files
// Exist", or an empty directory while create_if_missing is set. A file without a usable count
// (or listing more than max_groups names) fails through the recovery's general path.
void read_group_directory(Session& session);
void write_group_directory(Session& session);

// Reads the named group's file into the ticket table and ticket count, enlarging the table for
// more than table_capacity tickets. A missing file is "No Group Files Exist".
void read_group_file(Session& session, const std::string& name);
// Writes the ticket table to the file of the current group name.
void write_group_file(Session& session);

}  // namespace varko
