// Main-menu item 6: the FILE UTILITIES menu, which edits, prints and deletes a group file.
#pragma once

#include "frame/session.h"

namespace varko {

Next file_utilities_menu(Session& session);

}  // namespace varko
