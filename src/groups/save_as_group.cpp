// The naming screen and the saving of a new or replaced group.
#include "groups/save_as_group.h"

#include <algorithm>
#include <optional>
#include <string>

#include "frame/number_text.h"
#include "frame/prompts.h"
#include "groups/group_files.h"
#include "groups/group_names.h"
#include "groups/group_selection.h"

namespace varko {
namespace {

// The slot the tickets go to: a listed one, whose file is replaced, or a new one for `name`.
struct NamingChoice {
    int listed_slot = 0;
    std::string new_name;
};

void show_naming_screen(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    screen.locate(2, 35);
    screen.write("ENTER GROUP NAME");
    screen.line_end();
    const int count = session.state.directory.count;
    if (count >= 1 && count <= single_column_limit) show_group_names(session);
}

std::string read_name_answer(Session& session) {
    Screen& screen = session.screen();
    const GroupDirectory& directory = session.state.directory;
    if (directory.count > single_column_limit) {
        const ListMode mode =
            session.state.create_if_missing ? ListMode::Naming : ListMode::Choosing;
        return two_column_group_list(session, directory_names(directory), mode);
    }
    screen.blank(20, 2, 79);
    screen.locate(20, 2);
    if (directory.count >= 1) {
        screen.write("Enter New Group Name... or Enter Number From Above List");
    } else {
        screen.write("Enter New Group Name ");
    }
    return read_typed_text(session.console);
}

void refuse(Session& session, std::string_view notice) {
    Screen& screen = session.screen();
    session.bell();
    screen.blank(21, 1, kColumns);
    screen.locate(21, 2);
    screen.write(notice);
}

int listed_slot_of(const GroupDirectory& directory, const std::string& name) {
    for (int k = 1; k <= directory.count; ++k) {
        if (directory.names[static_cast<std::size_t>(k)] == name) return k;
    }
    return 0;
}

// Asks until the answer names a slot to save into; an empty answer leaves for the main menu.
NamingChoice choose_name(Session& session) {
    const GroupDirectory& directory = session.state.directory;
    for (;;) {
        const std::string answer = read_name_answer(session);
        if (answer.empty()) return_to_main_menu();
        const double value = numeric_value(answer);
        // With groups listed, an answer that starts with a number picks from the list.
        if (value > 0 && directory.count >= 1) {
            const int slot = slot_named_by(value, directory.count);
            if (slot == 0) {
                session.bell();
            } else if (!is_safe_group_name(directory.names[static_cast<std::size_t>(slot)])) {
                refuse(session, "That group's name cannot be used as a file name");
            } else {
                return {slot, {}};
            }
            continue;
        }
        if (const std::optional<std::string> problem = group_name_problem(answer)) {
            refuse(session, *problem);
            continue;
        }
        if (const int slot = listed_slot_of(directory, answer)) return {slot, {}};
        if (directory.count >= max_groups) {
            refuse(session, "The list is full: 26 groups at most");
            continue;
        }
        // Never overwrite a file this edition does not list (another edition's group, say).
        if (file_exists(session.path_of(answer))) {
            refuse(session, "A file of that name exists and is not in this list");
            continue;
        }
        return {0, answer};
    }
}

bool confirm_replace(Session& session, const std::string& name) {
    session.screen().blank(21, 1, kColumns);  // a refusal notice of an earlier answer
    return ask_about_group_file(session, "Replace file ", name);
}

}  // namespace

void save_as_group(Session& session) {
    WorkingState& state = session.state;
    for (;;) {
        state.create_if_missing = true;
        read_group_directory(session);
        show_naming_screen(session);
        const NamingChoice choice = choose_name(session);
        GroupDirectory& directory = state.directory;
        if (choice.listed_slot != 0) {
            state.group_name = directory.names[static_cast<std::size_t>(choice.listed_slot)];
            if (!confirm_replace(session, state.group_name)) continue;
        } else {
            ++directory.count;
            directory.names[static_cast<std::size_t>(directory.count)] = choice.new_name;
            state.group_name = choice.new_name;
        }
        write_group_file(session);
        write_group_directory(session);
        return;
    }
}

}  // namespace varko
