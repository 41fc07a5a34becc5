/*
 * Ties the lines of a menu to the screens that serve them: each item pairs its text with a
 * function that takes the session and returns a Next, run_menu's result goes back to the caller
 * unchanged, and Enter answers with an empty Next.
 */
#include "groups/file_utilities.h"

#include "frame/menu.h"
#include "groups/delete_group.h"
#include "groups/edit_group.h"
#include "groups/ticket_list.h"

namespace varko {

Next file_utilities_menu(Session& session) {
    return run_menu(session, {
                                 .title = "FILE UTILITIES",
                                 .title_column = 33,
                                 .hint = MenuHint::MainMenu,
                                 .items =
                                     {
                                         {"1. EDIT GROUP FILE", edit_group_file},
                                         {"2. PRINT GROUP FILE", print_group_file},
                                         {"3. DELETE GROUP FILE", delete_group_screen},
                                     },
                                 .on_enter = [](Session&) { return Next{}; },
                             });
}

}  // namespace varko
