// The game profile: every value in which the two editions differ. Each program is built with
// exactly one; no code asks which edition it runs in, it reads the profile.
#pragma once

#include <string>

#include "core/prizes.h"

namespace varko {

struct GameProfile {
    int maxnum;  // the highest playable number
    std::string splash_title;
    int splash_title_column;
    std::string menu_title;
    int menu_title_column;
    std::string version_text;
    std::string release_text;
    std::string author_line;
    std::string sibling_menu_item;
    std::string sibling_program;
    std::string directory_file;
    std::string win_list_file;
    std::string saved_draw_file;
    std::string hot_list_file;
    std::string hot_list_backup_file;
    std::string main_menu_hint;
    std::string edit_ticket_prompt;
    std::string prize_text_3;
    std::string prize_text_4;
    std::string prize_text_5;
    long payout_3;
    long payout_4;
    long payout_5;
    long payout_second;
    long payout_jackpot;
    // With more than single_column_limit groups, the naming screen's two-column list prompts
    // as the choosing screens' list does.
    bool naming_list_prompts_as_choosing;
    // The hot list rebuild clears the screen before its working notice (else the list stays).
    bool rebuild_clears_choice_screen;
    // The program's own file name and the edition's name, for its command line.
    std::string program_name;
    std::string edition_name;

    // What each prize class pays, in the order of Prize.
    Payouts payouts() const {
        return {payout_3, payout_4, payout_5, payout_second, payout_jackpot};
    }
    // The other edition's group directory and name: a group name both list is one file.
    std::string sibling_directory_file;
    std::string sibling_edition_name;
};

// Shared by both editions.
inline constexpr int single_column_limit = 15;
inline constexpr int splash_seconds = 5;

}  // namespace varko
