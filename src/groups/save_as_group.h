// Saving the tickets of the ticket table as a group: the naming screen, then the group file and
// the directory, each replaced atomically.
#pragma once

#include "frame/session.h"

namespace varko {

// The naming screen. A number from the list (or a listed name) asks whether to replace that
// group's file; a new name is added to the directory. Refused with a beep and a notice, and
// asked again: names that cannot be plain file names or are the program's own files, a new name
// whose file exists but is not listed, a 27th group, and a number that names no listed group.
// An empty answer leaves for the main menu without saving. The group file is written before the
// directory, so the directory never lists a group whose file was not written.
void save_as_group(Session& session);

}  // namespace varko
