/*
 * Picks sets of six, either from the hot list's counts or from the random source and the highest
 * number alone, and holds the menu that leads to them. The screens hand back the menu as their
 * Next instead of calling it, so they return before it is shown again. Hot and cold share one
 * path: read the file, order the counts into levels, pick from those.
 */
#include "numbers/quick_pick.h"

#include "core/quick_pick_sets.h"
#include "core/random.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "numbers/box_screen.h"
#include "numbers/hot_list_rebuild.h"
#include "numbers/simulation.h"
#include "numbers/wheel_screen.h"
#include "records/hot_list.h"

namespace varko {
namespace {

// The read has to come before the ordering, which works on the counts held in the session. A
// missing file ends in a failure here.
std::vector<CountLevel> read_levels(Session& session, CountMode mode) {
    show_generating_notice(session.screen());
    read_hot_list(session, IfMissing::Fails);
    return order_by_count(hot_counts(session), mode);
}

}  // namespace

// Enter gives an empty Next, while the items name a screen to go to.
Next quick_pick_menu(Session& session) {
    return run_menu(session, {
                                 .title = "QUICK PICK",
                                 .title_column = 35,
                                 .hint = MenuHint::MainMenu,
                                 .items =
                                     {
                                         {"1. HOT NUMBERS", show_hot_numbers},
                                         {"2. COLD NUMBERS", show_cold_numbers},
                                         {"3. RANDOM", show_random_numbers},
                                         {"4. WHEEL", run_wheel},
                                         {"5. BOX NUMBERS", box_numbers},
                                         {"6. TEST YOUR LUCKY NUMBERS", test_menu},
                                         {"7. RE-GENERATE HOT LIST", rebuild_hot_list},
                                     },
                                 .on_enter = [](Session&) { return Next{}; },
                             });
}

Next show_hot_numbers(Session& session) {
    const std::vector<CountLevel> levels = read_levels(session, CountMode::Hot);
    show_number_set(session, pick_hot_set(levels, session.platform.random));
    return {quick_pick_menu};
}

Next show_cold_numbers(Session& session) {
    const std::vector<CountLevel> levels = read_levels(session, CountMode::Cold);
    show_number_set(session, pick_cold_set(levels, session.platform.random));
    return {quick_pick_menu};
}

// Needs no hot list, so it works when that file is missing.
Next show_random_numbers(Session& session) {
    show_generating_notice(session.screen());
    show_number_set(session, pick_random_set(session.platform.random, session.profile.maxnum));
    return {quick_pick_menu};
}

// The set is a copy, so sorting leaves the caller's order alone: 31, 4, 17, 9, 40, 22 is shown as
// 4, 9, 17, 22, 31, 40.
void show_number_set(Session& session, Ticket set) {
    sort_six(set);
    Screen& screen = session.screen();
    // Clears the generating notice put up before the pick.
    screen.clear();
    screen.put(10, 2, ticket_text(set));
    screen.put(23, 2, "Press <SPACE BAR> For Menu");
    wait_space_bar(session.console);
}

}  // namespace varko
