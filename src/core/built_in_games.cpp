/*
 * Holds the built-in games in one fixed list that the lookups below read. Callers receive spans,
 * references or pointers into that list rather than copies. The name check runs over the same
 * entries, so a game added there has its names reserved too.
 */
#include "core/built_in_games.h"

#include <algorithm>
#include <array>

#include "core/ledger_journal.h"
#include "core/text_values.h"

namespace varko {
namespace {

const std::array<Game, 2>& games() {
    // Built on the first call and kept until the program ends, which keeps the handed-out
    // references valid. The order matters: the two accessors below index it.
    static const std::array<Game, 2> list{
        checked_game({
            .program_name = "lvarko",
            .edition_name = "Lotto",
            .maxnum = 49,
            .numbers_per_ticket = 6,
            .payouts = {10, 65, 2500, 200000, 2000000},
            .directory_file = "lotlist",
            .win_list_file = "winlst",
            .saved_draw_file = "cklist",
            .hot_list_file = "hotlist",
            .hot_list_backup_file = "hotlist.bak",
            .kept_draws_file = "hotdraws",
        }),
        checked_game({
            .program_name = "rvarko",
            .edition_name = "Lottario",
            .maxnum = 45,
            .numbers_per_ticket = 6,
            .payouts = {5, 40, 1500, 80000, 500000},
            .directory_file = "lorlist",
            .win_list_file = "Rinlst",
            .saved_draw_file = "rklist",
            .hot_list_file = "rotlist",
            .hot_list_backup_file = "rotlist.bak",
            .kept_draws_file = "rotdraws",
        }),
    };
    return list;
}

}  // namespace

std::span<const Game> built_in_games() {
    return games();
}

const Game& lotto_game() {
    return games()[0];
}

const Game& lottario_game() {
    return games()[1];
}

std::vector<const Game*> other_built_in_games(const Game& game) {
    std::vector<const Game*> others;
    // Compared by program name, not by address, so a copy of a built-in game is left out as well.
    for (const Game& built_in : games())
        if (built_in.program_name != game.program_name) others.push_back(&built_in);
    return others;
}

const Game& other_edition(const Game& game) {
    // The vector is a temporary, but its pointer leads into the static list, so the reference
    // outlives it. The two program names differ, so at least one game always remains.
    return *other_built_in_games(game).front();
}

bool is_program_file_name(const std::string& name) {
    const std::string lower = lower_case(name);
    // The syndicates' journal is one file for every game.
    if (lower == ledger_journal_file) return true;
    return std::any_of(games().begin(), games().end(), [&lower](const Game& game) {
        for (const std::string* own :
             {&game.directory_file, &game.win_list_file, &game.saved_draw_file, &game.hot_list_file,
              &game.hot_list_backup_file, &game.kept_draws_file, &game.program_name}) {
            // Both sides are lowered because a stored name may hold capitals: "RINLST" meets
            // "Rinlst" as "rinlst".
            if (lower_case(*own) == lower) return true;
        }
        return false;
    });
}

}  // namespace varko
