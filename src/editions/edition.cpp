#include "editions/edition.h"

#include "frame/session.h"
#include "groups/enter_group_numbers.h"
#include "groups/file_utilities.h"
#include "groups/ticket_list.h"
#include "numbers/quick_pick.h"
#include "numbers/simulation.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "winners/check_for_winner.h"
#include "winners/win_list.h"

namespace varko {

Features all_features() {
    Features features;
    features.check_for_winner = check_for_winner;
    features.enter_group_numbers = enter_group_numbers;
    features.list_win_list = list_win_list;
    features.list_group_numbers = list_group_numbers;
    features.quick_pick_menu = quick_pick_menu;
    features.file_utilities_menu = file_utilities_menu;
    features.test_menu = test_menu;
    return features;
}

int run_edition(const GameProfile& profile) {
    return run_on_terminal([&profile](Console& console) {
        const auto clock = make_system_clock();
        const auto random = make_system_random();
        const auto printer = make_spooler_printer();
        const auto starter = make_exec_starter();
        Platform platform{*clock, *random, *printer, *starter, DataFolder(".")};
        Session session(profile, console, platform);
        run_program(session, all_features());
    });
}

}  // namespace varko
