// The hot list: reading and writing its file and backup, logging a draw into it, and rebuilding
// it from the win list's draws of one chosen group.
#include "numbers/hot_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/number_text.h"
#include "frame/prompts.h"
#include "frame/recovery.h"
#include "frame/text_file.h"
#include "groups/group_selection.h"
#include "winners/win_list.h"

namespace varko {
namespace {

// More draws than anyone logs; a hand-edited count beyond it is taken as this.
constexpr long kHighestCount = 1000000000L;

[[noreturn]] void fail(const std::string& detail) {
    throw Failure{FailureKind::Other, Operation::Other, detail};
}

std::vector<long>& counts_of(Session& session) {
    // The table always has a place for every number, whatever the state was left as.
    auto& counts = session.state.hot_counts;
    counts.resize(static_cast<std::size_t>(session.profile.MAXNUM) + 1, 0);
    return counts;
}

void write_counts(Session& session, const std::string& file_name) {
    std::string bytes;
    const std::vector<long>& counts = counts_of(session);
    for (int n = 1; n <= session.profile.MAXNUM; ++n) {
        bytes += bare_line(std::to_string(counts[static_cast<std::size_t>(n)]));
    }
    try {
        replace_file(session.path_of(file_name), bytes);
    } catch (const FileError& error) {
        fail(error.what);
    }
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

// One column of numbered names. Up to nine are chosen by one key; from ten on the answer is
// typed, so every name on the list can be chosen.
std::string one_column_answer(Session& session, const std::vector<std::string>& names) {
    Screen& screen = session.screen();
    for (std::size_t i = 1; i <= names.size(); ++i) {
        screen.locate(3 + static_cast<int>(i), 2);
        screen.write(console_number(static_cast<double>(i)) + ". " + names[i - 1]);
    }
    show_abort_hint(screen);
    screen.locate(20, 2);
    screen.write("Enter Choice By Number...");
    return read_one_column_answer(session, static_cast<int>(names.size()), 20, 27);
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
                                       : one_column_answer(session, names);
        if (answer.empty()) throw GoTo{Menu::QuickPick};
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

void read_hot_list(Session& session) {
    std::optional<std::string> bytes;
    try {
        bytes = read_whole_file(session.path_of(session.profile.hot_list_file));
    } catch (const FileError& error) {
        fail(error.what);
    }
    if (!bytes) {
        const RecoveryAction action = recovery_action(
            FailureKind::FileNotFound, Operation::ReadHotList, session.state.create_if_missing);
        if (action != RecoveryAction::SupplyZeroHotList) {
            throw Failure{FailureKind::FileNotFound, Operation::ReadHotList,
                          session.profile.hot_list_file};
        }
        clear_hot_counts(session);
        write_hot_list(session);
        return;
    }
    const std::vector<std::string> values = split_values(*bytes);
    if (values.empty()) fail("the hot list is empty");
    std::vector<long>& counts = counts_of(session);
    // A short file leaves the counts it does not reach as they were; lines past MAXNUM are
    // ignored and disappear at the next write.
    const std::size_t read =
        std::min(values.size(), static_cast<std::size_t>(session.profile.MAXNUM));
    for (std::size_t n = 1; n <= read; ++n) {
        counts[n] = std::clamp(round_half_even(numeric_value(values[n - 1])), 0L, kHighestCount);
    }
}

void write_hot_list(Session& session) {
    write_counts(session, session.profile.hot_list_file);
}

void write_hot_list_backup(Session& session) {
    write_counts(session, session.profile.hot_list_backup_file);
}

void clear_hot_counts(Session& session) {
    std::vector<long>& counts = counts_of(session);
    std::fill(counts.begin(), counts.end(), 0L);
}

void count_six(Session& session, const std::array<double, 7>& numbers) {
    std::vector<long>& counts = counts_of(session);
    for (std::size_t k = 1; k <= 6; ++k) {
        // A number out of range (a damaged win list) counts for nothing.
        const long number = round_half_even(numbers[k]);
        if (number < 1 || number > session.profile.MAXNUM) continue;
        long& count = counts[static_cast<std::size_t>(number)];
        count = std::min(count + 1, kHighestCount);
    }
}

void log_draw_numbers(Session& session, const Draw& draw) {
    session.state.create_if_missing = true;
    read_hot_list(session);
    session.state.create_if_missing = false;
    // Only the six winning numbers: the bonus is not counted.
    count_six(session, draw.numbers);
    write_hot_list(session);
}

void rebuild_hot_list(Session& session) {
    read_hot_list(session);
    write_hot_list_backup(session);
    clear_hot_counts(session);
    WinListReader reader(session);
    if (reader.count() == 0) {
        // The hot list stays as it was; only the backup has been written.
        show_win_list_empty(session);
        throw GoTo{Menu::QuickPick};
    }
    const std::string chosen = choose_group_name(session, entry_group_names(reader));
    show_generating_numbers(session);
    // One count per entry of the group: the records of an entry's tickets repeat its draw.
    for (int r = 1; r <= reader.count(); r += entry_length(reader.record(r))) {
        const WinListRecord& entry = reader.record(r);
        if (entry.group_name != chosen) continue;
        const std::vector<double> drawn = split_number_text(entry.draw_text);
        std::array<double, 7> six{};
        std::copy(drawn.begin(), drawn.end(), six.begin() + 1);
        count_six(session, six);
    }
    write_hot_list(session);
    throw GoTo{Menu::QuickPick};
}

}  // namespace varko
