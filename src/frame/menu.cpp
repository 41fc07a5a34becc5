/*
 * Turns a menu table into a drawn screen, a set of accepted keys and the call of the chosen
 * action. `run_menu` waits only for keys that `menu_keys` derived from the same table, so the key
 * it gets back belongs to a wired item or to Enter.
 */
#include "frame/menu.h"

#include "frame/prompts.h"

namespace varko {

std::string menu_keys(const MenuTable& menu) {
    std::string keys;
    for (const MenuItem& item : menu.items) {
        // The empty-label test protects `front()`, which is undefined on an empty string.
        if (item.action && !item.label.empty()) keys += item.label.front();
    }
    if (menu.on_enter) keys += kEnter;
    return keys;
}

Next run_menu(Session& session, const MenuTable& menu) {
    Screen& screen = session.screen();
    screen.color(kNormal);
    screen.clear();
    switch (menu.hint) {
        case MenuHint::MainMenu:
            show_main_menu_hint(screen, session.profile);
            break;
        case MenuHint::AbortCentred:
            show_abort_hint_centred(screen);
            break;
        case MenuHint::None:
            break;
    }
    std::vector<std::string> labels;
    for (const MenuItem& item : menu.items)
        labels.push_back(item.label);
    show_menu_screen(screen, menu.title, menu.title_column, labels);
    const Key key = wait_for_key(session.console, menu_keys(menu));
    // Enter gets here only when `on_enter` is set, so this never calls an empty function.
    if (key == kEnter) return menu.on_enter(session);
    for (const MenuItem& item : menu.items) {
        // If two wired labels share a first character, the earlier item wins.
        if (item.action && item.label.front() == key) return item.action(session);
    }
    return {};
}

}  // namespace varko
