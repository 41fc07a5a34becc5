// Deleting a group: the delete screen of the file utilities and the removal of one group from
// the directory and the folder.
#pragma once

#include "frame/session.h"

namespace varko {

// The delete screen finds no group to delete.
inline constexpr std::string_view kGroupListEmpty = "Group File List is Empty...";

// Lists the groups and deletes the chosen one after a y/n question, then shows the list again;
// Enter returns to the file utilities menu. An empty directory is "Group File List is Empty...".
Next delete_group_screen(Session& session);

// Removes the group of the current group name, listed at `slot` when the screen showed it, from
// the directory as it is on disk now, and deletes its file. A group another program deleted
// meanwhile is left alone. A file that is already gone counts as deleted, so a stale entry can
// always be removed; a file that cannot be deleted keeps its entry and fails to the recovery.
// While the other edition lists the name, only this edition's entry goes and the file stays.
void delete_group(Session& session, int slot);
// The same, for a caller that holds the folder's lock already.
void delete_group_under_lock(Session& session, int slot);

}  // namespace varko
