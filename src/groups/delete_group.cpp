// The delete screen and the deletion of a group.
#include "groups/delete_group.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "core/group_names.h"
#include "core/number_text.h"
#include "frame/prompts.h"
#include "groups/file_utilities.h"
#include "groups/group_files.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"

namespace varko {
namespace {

// The slot the player chose; 0 when Enter left the list.
int choose_group_to_delete(Session& session) {
    Screen& screen = session.screen();
    const GroupDirectory& directory = working_group(session).directory;
    for (;;) {
        screen.put(2, 35, "DELETE FILE", kReverse);
        std::string answer;
        if (directory.count > single_column_limit) {
            answer = two_column_group_list(session, directory_names(directory), ListMode::Choosing);
        } else {
            show_group_names(session);
            screen.put(20, 2, "Enter Choice by number...");
            answer = read_one_column_answer(session, directory.count, 20, 27);
        }
        if (answer.empty()) {
            screen.clear();
            return 0;
        }
        if (const int slot = slot_named_by(numeric_value(answer), directory.count)) return slot;
        session.bell();
    }
}

bool confirm_delete(Session& session, const std::string& name) {
    session.bell();
    return ask_about_group_file(session, "Delete file ", name);
}

}  // namespace

Next delete_group_screen(Session& session) {
    Screen& screen = session.screen();
    for (;;) {
        read_group_directory(session, IfMissing::Fails);
        screen.clear();
        show_abort_hint(screen);
        if (working_group(session).directory.count == 0) {
            throw Failure{FailureKind::Other, std::string(kGroupListEmpty), "no groups"};
        }
        const int slot = choose_group_to_delete(session);
        if (slot == 0) return {file_utilities_menu};
        working_group(session).name =
            working_group(session).directory.names[static_cast<std::size_t>(slot)];
        // What the question is about: the answer is acted on only while the group is so.
        const GroupOnDisk shown = group_on_disk(session, working_group(session).name);
        if (confirm_delete(session, working_group(session).name)) {
            delete_group_as_shown(session, slot, shown);
        }
        session.reset_working_state();
    }
}

void delete_group(Session& session, int slot) {
    if (slot < 1 || slot > working_group(session).directory.count) {
        throw Failure{FailureKind::Other, "", "no such group"};
    }
    const FileLock lock = session.lock_data_folder();
    delete_group_under_lock(session, slot);
}

void delete_group_under_lock(Session& session, int slot) {
    WorkingGroup& state = working_group(session);
    // The directory is read again, so a group another program saved meanwhile stays listed;
    // the group is looked for by its name, its slot first.
    read_group_directory(session, IfMissing::Fails);
    GroupDirectory& directory = state.directory;
    const bool named = slot >= 1 && slot <= directory.count &&
                       directory.names[static_cast<std::size_t>(slot)] == state.name;
    if (!named) {
        slot = listed_slot(directory, state.name);
        // Another program deleted it already.
        if (slot == 0) return;
    }
    // A name that is no plain file of this folder (a hand-edited entry) has no file of ours to
    // delete: only its entry goes, and the program's own files are never touched. Nor does the
    // file go while the other edition lists the name (or its list cannot be read): its tickets
    // are that group's as well.
    const bool file_goes =
        is_safe_group_name(state.name) && other_edition_listing(session, state.name) == nullptr;
    // What no delete can remove is said before the entry goes.
    std::error_code error;
    if (file_goes && std::filesystem::is_directory(
                         std::filesystem::symlink_status(session.path_of(state.name), error))) {
        throw FileError("delete", session.path_of(state.name), EISDIR);
    }
    for (int k = slot; k < directory.count; ++k) {
        directory.names[static_cast<std::size_t>(k)] =
            directory.names[static_cast<std::size_t>(k + 1)];
    }
    directory.names[static_cast<std::size_t>(directory.count)].clear();
    --directory.count;
    // The directory first: a file that outlives a crash is an orphan the start-up offers to
    // name again, while an entry without its file would fail every check of all groups.
    write_group_directory(session);
    if (file_goes) remove_file(session.path_of(state.name));
}

void delete_group_as_shown(Session& session, int slot, GroupOnDisk shown) {
    const std::string name = working_group(session).name;
    for (;;) {
        GroupOnDisk now;
        {
            const FileLock lock = session.lock_data_folder();
            now = group_on_disk(session, name);
            // As asked about (a listed name whose file is gone included: its entry goes).
            if (now == shown) {
                delete_group_under_lock(session, slot);
                return;
            }
            // Deleted meanwhile: what the player asked for is done.
            if (now.state == GroupOnDisk::State::Gone) return;
        }
        // No keeps the other program's version.
        if (!ask_about_group_change(session, name, false, "Delete It Anyway")) return;
        shown = std::move(now);
    }
}

}  // namespace varko
