// The group directory file and the group files: reading them into the working state and
// writing them back, each write replacing the file atomically.
#pragma once

#include <string>

#include "frame/session.h"

namespace varko {

// Reads the directory file into session.state.directory. A missing file is "No Group Files
// Exist", or an empty directory while create_if_missing is set.
void read_group_directory(Session& session);
void write_group_directory(Session& session);

// Reads the named group's file into the ticket table and ticket count.
void read_group_file(Session& session, const std::string& name);
// Writes the ticket table to the file of the current group name.
void write_group_file(Session& session);

}  // namespace varko
