// The texts an edition's screens show, beside its game: titles and where they stand, the
// start-up screen's lines, the prompts and prize texts in which the editions differ.
#pragma once

#include <string>

namespace varko {

struct EditionTexts {
    std::string splash_title;
    int splash_title_column = 1;
    std::string menu_title;
    int menu_title_column = 1;
    std::string version_text;
    std::string release_text;
    std::string author_line;
    std::string other_edition_item;  // main menu item 7, which starts the other edition
    std::string main_menu_hint;
    std::string edit_ticket_prompt;
    std::string prize_text_3;
    std::string prize_text_4;
    std::string prize_text_5;
    // With more than single_column_limit groups, the naming screen's two-column list prompts
    // as the choosing screens' list does.
    bool naming_list_prompts_as_choosing = false;
    // The hot list rebuild clears the screen before its working notice (else the list stays).
    bool rebuild_clears_choice_screen = false;
};

}  // namespace varko
