// FILE UTILITIES item 1: editing a group's tickets. The ticket table is changed in memory only
// (tickets edited, added and deleted from the edit list); when the player quits, the group file
// is replaced, or the group deleted when no ticket is left, after a y/n question.
#pragma once

#include "frame/session.h"

namespace varko {

// Choose a group and edit it; ends at the file utilities menu. An abandoned choice goes back
// there too.
Next edit_group_file(Session& session);

}  // namespace varko
