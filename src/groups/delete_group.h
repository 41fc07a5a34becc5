// Deleting a group: the delete screen of the file utilities and the removal of one group from
// the directory and the folder.
#pragma once

#include "frame/session.h"
#include "groups/group_files.h"

namespace varko {

// The delete screen finds no group to delete.
inline constexpr std::string_view kGroupListEmpty = "Group File List is Empty...";

// Lists the groups and deletes the chosen one after a y/n question, then shows the list again;
// Enter returns to the file utilities menu. An empty directory is "Group File List is Empty...".
Next delete_group_screen(Session& session);

// Removes the group of the current group name, listed at `slot` when the screen showed it, from
// the directory as it is on disk now, and then deletes its file: a crash between the two leaves
// an unlisted file, which the start-up offers to name again, never a listed group without its
// file. A group another program deleted meanwhile is left alone. A file that is already gone
// counts as deleted, so a stale entry can always be removed; a file that cannot be deleted fails
// to the recovery with its entry gone. While the other edition lists the name, only this
// edition's entry goes and the file stays.
void delete_group(Session& session, int slot);
// The same, for a caller that holds the folder's lock already.
void delete_group_under_lock(Session& session, int slot);

// Deletes the group of the current group name, listed at `slot`, when the folder holds it as
// `shown` (what it was when the player was asked); when another program changed it meanwhile,
// says so and asks again whether to delete it anyway, and no leaves the other program's version.
void delete_group_as_shown(Session& session, int slot, GroupOnDisk shown);

}  // namespace varko
