// The Lotto edition: six numbers of 1 to 49 plus a bonus.
#include "editions/profiles.h"
#include "frame/profile.h"

namespace varko {

const GameProfile& lotto_profile() {
    static const GameProfile profile{
        .maxnum = 49,
        .splash_title = " LOTTO VARKO ",
        .splash_title_column = 34,
        .menu_title = "LOTTO VARKO",
        .menu_title_column = 35,
        .version_text = "Version 2.0",
        .release_text = " Lottery ticket manager for syndicate players ",
        .author_line = "Varko team",
        .sibling_menu_item = "7. LOAD LOTTARIO VARKO",
        .sibling_program = "rvarko",
        .directory_file = "lotlist",
        .win_list_file = "winlst",
        .saved_draw_file = "cklist",
        .hot_list_file = "hotlist",
        .hot_list_backup_file = "hotlist.bak",
        .main_menu_hint = "Press <ENTER KEY> For Main Menu",
        .edit_ticket_prompt = "Enter Ticket # to edit or Q to Quit without saving numbers",
        .prize_text_3 = "3#'s ($10)",
        .prize_text_4 = "4#'s ($50-$100)",
        .prize_text_5 = "5#'s ($2K to $3K)",
        .payout_3 = 10,
        .payout_4 = 65,
        .payout_5 = 2500,
        .payout_second = 200000,
        .payout_jackpot = 2000000,
        .naming_list_prompts_as_choosing = false,
        .rebuild_clears_choice_screen = true,
        .program_name = "lvarko",
        .edition_name = "Lotto",
        .sibling_directory_file = "lorlist",
        .sibling_edition_name = "Lottario",
    };
    return profile;
}

}  // namespace varko
