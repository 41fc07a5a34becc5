// The Lotto edition: six numbers of 1 to 49 plus a bonus.
#include "core/built_in_games.h"
#include "editions/profiles.h"
#include "frame/profile.h"

namespace varko {

// One shared object serves all callers, so comparing or keeping its address is sound for the whole
// run.
const GameProfile& lotto_profile() {
    // Built once, on the first call, the game part before the texts; the named fields must stay in
    // their order of declaration. " LOTTO VARKO " has 13 characters, so from column 34 it ends at
    // column 46; a changed title needs its column worked out again.
    static const GameProfile profile{
        lotto_game(),
        EditionTexts{
            .splash_title = " LOTTO VARKO ",
            .splash_title_column = 34,
            .menu_title = "LOTTO VARKO",
            .menu_title_column = 35,
            .version_text = "Version 2.0",
            .release_text = " Lottery ticket manager for syndicate players ",
            .author_line = "Varko team",
            .other_edition_item = "7. LOAD LOTTARIO VARKO",
            .main_menu_hint = "Press <ENTER KEY> For Main Menu",
            .edit_ticket_prompt = "Enter Ticket # to edit or Q to Quit without saving numbers",
            .prize_text_3 = "3#'s ($10)",
            .prize_text_4 = "4#'s ($50-$100)",
            .prize_text_5 = "5#'s ($2K to $3K)",
            .naming_list_prompts_as_choosing = false,
            .rebuild_clears_choice_screen = true,
        }};
    return profile;
}

}  // namespace varko
