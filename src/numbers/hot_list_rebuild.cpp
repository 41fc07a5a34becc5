// Quick pick item 7: the hot list counted afresh from the win list's draws of one chosen group.
#include "numbers/hot_list_rebuild.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/number_text.h"
#include "frame/prompts.h"
#include "groups/group_selection.h"
#include "numbers/hot_list.h"
#include "numbers/quick_pick.h"
#include "winners/win_list.h"

namespace varko {
namespace {

// The first six numbers of a stored draw text, each rounded to a whole number; a missing one is
// 0, which counts for nothing.
Ticket draw_text_numbers(const std::string& draw_text) {
    const std::vector<double> drawn = split_number_text(draw_text);
    Ticket six{};
    for (std::size_t k = 0; k < six.size() && k < drawn.size(); ++k) {
        six[k] = static_cast<int>(std::clamp(round_half_even(drawn[k]), -1L, 1000L));
    }
    return six;
}

// The names of the entries' groups, in the stored 7-character form, each once, first seen first.
// A set of the names seen keeps a win list of thousands of groups quick to walk.
std::vector<std::string> entry_group_names(WinListReader& reader) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (int r = 1; r <= reader.count(); r += entry_length(reader.record(r))) {
        const std::string& name = reader.record(r).group_name;
        if (seen.insert(name).second) names.push_back(name);
    }
    return names;
}

// The choice screen of the rebuild; returns the chosen name, or leaves for the QUICK PICK menu.
std::string choose_group_name(Session& session, const std::vector<std::string>& names) {
    Screen& screen = session.screen();
    for (;;) {
        screen.color(kNormal);
        screen.clear();
        if (names.size() == 1) return names.front();
        screen.locate(2, 35);
        screen.write("SELECT LOTTO GROUP");
        const std::string answer = names.size() > static_cast<std::size_t>(single_column_limit)
                                       ? two_column_group_list(session, names, ListMode::Choosing)
                                       : one_column_group_list(session, names);
        if (answer.empty()) throw GoTo{quick_pick_menu};
        const int chosen = slot_chosen_by(numeric_value(answer), static_cast<int>(names.size()));
        if (chosen > 0) return names[static_cast<std::size_t>(chosen) - 1];
        session.bell();
    }
}

void show_generating_numbers(Session& session) {
    Screen& screen = session.screen();
    if (session.profile.rebuild_clears_choice_screen) {
        screen.color(kNormal);
        screen.clear();
    }
    screen.color(kBlinking);
    screen.locate(12, 31);
    screen.write("Generating Numbers");
    screen.color(kNormal);
}

}  // namespace

void rebuild_hot_list(Session& session) {
    back_up_hot_list(session);
    clear_hot_counts(session);
    WinListReader reader(session);
    if (reader.count() == 0) {
        // The hot list stays as it was; only the backup has been written.
        show_win_list_empty(session);
        throw GoTo{quick_pick_menu};
    }
    const std::string chosen = choose_group_name(session, entry_group_names(reader));
    show_generating_numbers(session);
    // One count per entry of the group: the records of an entry's tickets repeat its draw.
    for (int r = 1; r <= reader.count(); r += entry_length(reader.record(r))) {
        const WinListRecord& entry = reader.record(r);
        if (entry.group_name != chosen) continue;
        count_six(session, draw_text_numbers(entry.draw_text));
    }
    replace_hot_list_keeping_backup(session);
    throw GoTo{quick_pick_menu};
}

}  // namespace varko
