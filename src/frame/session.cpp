#include "frame/session.h"

#include <utility>

namespace varko {

// A write that another program is still doing is never this old.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

Session::Session(const GameProfile& game_profile, Console& game_console, Platform& game_platform)
    : profile(game_profile), console(game_console), platform(game_platform) {}

void Session::set_up_working_state() {
    // What a program that died mid-write left behind, once per run.
    if (!temporaries_checked_) {
        temporaries_checked_ = true;
        remove_stale_temporaries(platform.folder.root(), kStaleTemporaryAge);
    }
    screen().color(kNormal);
    screen().clear();
    state.hot_counts.assign(static_cast<std::size_t>(profile.maxnum) + 1, 0);
    state.win_list.emplace(path_of(profile.win_list_file), kWinListRecordBytes);
    platform.random.reseed();
}

void Session::reset_working_state() {
    state = WorkingState{};
    set_up_working_state();
}

void Session::enlarge_tables(long count) {
    // A count no table can hold fails like any other operation, never as a crash.
    if (count < 0 || count > most_tickets) fail("ticket count too large");
    const auto rows = static_cast<std::size_t>(count) + 1;
    if (rows > state.tickets.size()) state.tickets.resize(rows);
}

FileLock Session::lock_data_folder() {
    return FileLock(path_of(lock_file_name));
}

void return_to_main_menu() {
    throw GoTo{Menu::Main};
}

void fail(std::string detail) {
    throw Failure{FailureKind::Other, Operation::Other, std::move(detail)};
}

}  // namespace varko
