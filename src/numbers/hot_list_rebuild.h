// Quick pick item 7: the hot list rebuilt from the win list's draws of one chosen group; the old
// counts go to the backup file first.
#pragma once

#include "frame/session.h"

namespace varko {

Next rebuild_hot_list(Session& session);

}  // namespace varko
