// The naming screen and the saving of a new or replaced group.
#include "groups/save_as_group.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/group_formats.h"
#include "core/group_names.h"
#include "core/number_text.h"
#include "core/win_list_record.h"
#include "frame/prompts.h"
#include "groups/group_files.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"

namespace varko {
namespace {

// The name the tickets go to, and whether saving there replaces a group file (a listed group's,
// or an unlisted one that reads as a group file) and so needs the player's yes.
struct NamingChoice {
    std::string name;
    bool replaces = false;
};

constexpr std::string_view kForeignFile = "A file of that name exists and is not in this list";
constexpr std::string_view kListFull = "The list is full: 26 groups at most";

// The win list keeps 7 characters of a group's name: two listed names that share them would
// list as one group and have their draws counted twice by the rebuild.
std::optional<std::string> win_list_clash(const GroupDirectory& directory,
                                          const std::string& name) {
    if (win_list_name_clash(directory, name) == 0) return std::nullopt;
    return "The win list keeps 7 characters: \"" + win_list_group_name(name) +
           "\" is another group's";
}

void show_naming_screen(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    screen.put(2, 35, "ENTER GROUP NAME");
    const int count = working_group(session).directory.count;
    if (count >= 1 && count <= single_column_limit) show_group_names(session);
}

std::string read_name_answer(Session& session) {
    Screen& screen = session.screen();
    const GroupDirectory& directory = working_group(session).directory;
    if (directory.count > single_column_limit) {
        const ListMode mode =
            session.profile.naming_list_prompts_as_choosing ? ListMode::Choosing : ListMode::Naming;
        return two_column_group_list(session, directory_names(directory), mode);
    }
    screen.blank(20, 2, 79);
    if (directory.count >= 1) {
        screen.put(20, 2, "Enter New Group Name... or Enter Number From Above List");
    } else {
        screen.put(20, 2, "Enter New Group Name ");
    }
    return read_typed_text(session.console);
}

void refuse(Session& session, std::string_view notice) {
    Screen& screen = session.screen();
    session.bell();
    screen.blank(21, 1, kColumns);
    screen.put(21, 2, notice);
}

// Asks until the answer names a group to save into; an empty answer leaves for the main menu.
NamingChoice choose_name(Session& session) {
    const GroupDirectory& directory = working_group(session).directory;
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
                return {directory.names[static_cast<std::size_t>(slot)], true};
            }
            continue;
        }
        if (const std::optional<std::string> problem = group_name_problem(answer)) {
            refuse(session, *problem);
            continue;
        }
        if (listed_slot(directory, answer) == 0) {
            if (const std::optional<std::string> clash = win_list_clash(directory, answer)) {
                refuse(session, *clash);
                continue;
            }
        }
        switch (group_name_use(session, answer)) {
            case GroupNameUse::Listed:
            case GroupNameUse::Unlisted:
                return {answer, true};
            case GroupNameUse::Foreign:
                // Never overwrite a file that is no group's (another program's data, say).
                refuse(session, kForeignFile);
                continue;
            case GroupNameUse::Free:
                break;
        }
        if (directory.count >= max_groups) {
            refuse(session, kListFull);
            continue;
        }
        return {answer, false};
    }
}

bool confirm_replace(Session& session, const std::string& name) {
    session.screen().blank(21, 1, kColumns);  // a refusal notice of an earlier answer
    // The other edition's tickets are in the same file: the player learns whose they are.
    std::string note;
    if (const std::optional<const Game*> other = other_edition_listing(session, name);
        other && *other != nullptr) {
        note = ", a group of the " + (*other)->edition_name + " edition";
    }
    return ask_about_group_file(session, "Replace file ", name, note);
}

// What became of a save tried against the folder as it is now.
struct SaveOutcome {
    bool saved = false;
    bool now_replaces = false;           // the name was taken meanwhile: the replace question first
    std::string refusal;                 // the folder changed so that the name cannot be used
    std::optional<GroupOnDisk> changed;  // the group replaced was changed since it was asked about
};

// Under the folder's lock the directory is read again, so the name joins the list as it is on
// disk now and no group another program saved meanwhile is lost. The group file is written
// before the directory, so the directory never lists a group whose file was not written.
SaveOutcome save_under_lock(Session& session, const NamingChoice& choice,
                            const std::optional<GroupOnDisk>& shown) {
    WorkingGroup& state = working_group(session);
    const FileLock lock = session.lock_data_folder();
    if (shown) {
        // A yes to "Replace file" stands for the group as it was when asked.
        GroupOnDisk now = group_on_disk(session, choice.name);
        if (now != *shown) return {false, false, {}, std::move(now)};
    } else {
        read_group_directory(session, IfMissing::ReadsEmpty);
    }
    const GroupNameUse use = group_name_use(session, choice.name);
    if (use == GroupNameUse::Foreign) return {false, false, std::string(kForeignFile), {}};
    if (use != GroupNameUse::Free && !choice.replaces) return {false, true, {}, {}};
    GroupDirectory& directory = state.directory;
    const bool joins = use != GroupNameUse::Listed;
    if (joins && directory.count >= max_groups) return {false, false, std::string(kListFull), {}};
    if (joins) {
        if (std::optional<std::string> clash = win_list_clash(directory, choice.name)) {
            return {false, false, std::move(*clash), {}};
        }
    }
    state.name = choice.name;
    write_group_file(session);
    if (joins) {
        ++directory.count;
        directory.names[static_cast<std::size_t>(directory.count)] = choice.name;
        write_group_directory(session);
    }
    return {true, false, {}, {}};
}

}  // namespace

void save_as_group(Session& session) {
    std::string notice;  // why the last answer could not be saved after all
    for (;;) {
        read_group_directory(session, IfMissing::ReadsEmpty);
        show_naming_screen(session);
        if (!notice.empty()) refuse(session, std::exchange(notice, {}));
        NamingChoice choice = choose_name(session);
        for (;;) {
            std::optional<GroupOnDisk> shown;
            if (choice.replaces) {
                shown = group_on_disk(session, choice.name);
                if (!confirm_replace(session, choice.name)) break;
            }
            SaveOutcome outcome = save_under_lock(session, choice, shown);
            // Changed meanwhile: asked again, against the group as it is now; no keeps the other
            // program's version and asks for a name again.
            while (outcome.changed) {
                const bool gone = outcome.changed->state == GroupOnDisk::State::Gone;
                if (!ask_about_group_change(session, choice.name, gone, "Replace It Anyway")) break;
                outcome = save_under_lock(session, choice, outcome.changed);
            }
            if (outcome.saved) return;
            notice = outcome.refusal;
            if (!outcome.now_replaces) break;
            choice.replaces = true;
        }
    }
}

}  // namespace varko
