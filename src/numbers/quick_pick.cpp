#include "numbers/quick_pick.h"

#include "frame/menu.h"
#include "numbers/hot_list_rebuild.h"

namespace varko {

void quick_pick_menu(Session& session) {
    run_menu(session, {
                          .title = "QUICK PICK",
                          .title_column = 35,
                          .hint = MenuHint::MainMenu,
                          .items =
                              {
                                  {"1. HOT NUMBERS", {}},
                                  {"2. COLD NUMBERS", {}},
                                  {"3. RANDOM", {}},
                                  {"4. WHEEL", {}},
                                  {"5. BOX NUMBERS", {}},
                                  {"6. TEST YOUR LUCKY NUMBERS", {}},
                                  {"7. RE-GENERATE HOT LIST", rebuild_hot_list},
                              },
                          .on_enter = [](Session&) { return_to_main_menu(); },
                      });
    throw GoTo{Menu::QuickPick};
}

}  // namespace varko
