// The Lottario edition: six numbers of 1 to 45 plus a bonus.
#include "core/built_in_games.h"
#include "editions/profiles.h"
#include "frame/profile.h"

namespace varko {

// The caller gets a reference, not a copy, and it stays good until the program ends because the
// object is static.
const GameProfile& lottario_profile() {
    // Built once, on the first call. The braces fill the two bases of GameProfile in order, the
    // game first and then the texts, whose named fields must follow their order of declaration.
    // The first character of `other_edition_item` is also its menu key, so it must differ from the
    // other items' keys.
    static const GameProfile profile{
        lottario_game(),
        EditionTexts{
            .splash_title = " LOTTARIO VARKO ",
            .splash_title_column = 33,
            .menu_title = "LOTTARIO VARKO",
            .menu_title_column = 33,
            .version_text = "Version 2.1",
            .release_text = " Lottery ticket manager for syndicate players ",
            .author_line = "Varko team",
            .other_edition_item = "7. LOAD LOTTO VARKO",
            .main_menu_hint = "Press <ENTER KEY> for Main Menu",
            .edit_ticket_prompt = "Enter <Ticket #> to edit or <Q> to Quit without saving numbers",
            .prize_text_3 = "3#'s ($5)",
            .prize_text_4 = "4#'s ($30-$75)",
            .prize_text_5 = "5#'s ($1K to $2K)",
            .naming_list_prompts_as_choosing = true,
            .rebuild_clears_choice_screen = false,
        }};
    return profile;
}

}  // namespace varko
