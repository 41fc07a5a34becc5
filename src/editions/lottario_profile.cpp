// The Lottario edition: six numbers of 1 to 45 plus a bonus.
#include "editions/profiles.h"
#include "frame/profile.h"

namespace varko {

const GameProfile& lottario_profile() {
    static const GameProfile profile{
        .maxnum = 45,
        .splash_title = " LOTTARIO VARKO ",
        .splash_title_column = 33,
        .menu_title = "LOTTARIO VARKO",
        .menu_title_column = 33,
        .version_text = "Version 2.1",
        .release_text = " Lottery ticket manager for syndicate players ",
        .author_line = "Varko team",
        .sibling_menu_item = "7. LOAD LOTTO VARKO",
        .sibling_program = "lvarko",
        .directory_file = "lorlist",
        .win_list_file = "Rinlst",
        .saved_draw_file = "rklist",
        .hot_list_file = "rotlist",
        .hot_list_backup_file = "rotlist.bak",
        .main_menu_hint = "Press <ENTER KEY> for Main Menu",
        .edit_ticket_prompt = "Enter <Ticket #> to edit or <Q> to Quit without saving numbers",
        .prize_text_3 = "3#'s ($5)",
        .prize_text_4 = "4#'s ($30-$75)",
        .prize_text_5 = "5#'s ($1K to $2K)",
        .payout_3 = 5,
        .payout_4 = 40,
        .payout_5 = 1500,
        .payout_second = 80000,
        .payout_jackpot = 500000,
        .naming_list_prompts_as_choosing = true,
        .rebuild_clears_choice_screen = false,
        .program_name = "rvarko",
        .edition_name = "Lottario",
        .sibling_directory_file = "lotlist",
        .sibling_edition_name = "Lotto",
    };
    return profile;
}

}  // namespace varko
