#include "frame/session.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/lock_waiter.h"

namespace varko {

Session::Session(const GameProfile& game_profile, Console& game_console, Platform& game_platform)
    : profile(game_profile), console(game_console), platform(game_platform) {}

void Session::on_reset(std::function<void(Session&)> step) {
    reset_steps_.push_back(std::move(step));
}

void Session::set_up_working_state() {
    // What a program that died mid-write left behind, once per run.
    if (!temporaries_checked_) {
        temporaries_checked_ = true;
        remove_stale_temporaries(platform.folder.root(), kStaleTemporaryAge);
    }
    screen().color(kNormal);
    screen().clear();
    platform.random.reseed();
    for (const auto& step : reset_steps_)
        step(*this);
}

void Session::reset_working_state() {
    values_.make_fresh();
    set_up_working_state();
}

namespace {

// A wait this short goes unremarked; after it the player learns why nothing happens.
constexpr double kLockNoticeSeconds = 1.0;

// Takes a lock through `take`, waiting while another program holds it: keys typed meanwhile are
// passed over, an ending signal ends the program at once, and the screen is as it was once the
// wait is over, given up or not.
template <class Take>
auto take_waiting_on_screen(Session& session, std::string file, Take take) {
    Screen& screen = session.screen();
    std::optional<Screen> before_notice;
    struct Restore {
        Screen& screen;
        std::optional<Screen>& before;
        ~Restore() {
            if (before) screen.show_again(*before);
        }
    } restore{screen, before_notice};
    LockWaiter waiter(session.platform.clock, std::move(file), session.platform.lock_wait_seconds,
                      [&session] { session.console.poll_key(kLockRetryInterval); });
    waiter.notice_after(kLockNoticeSeconds, [&] {
        before_notice = screen;
        // Row 25 is the screen's own spare row; a terminal of 24 rows shows it on row 24.
        const int row = session.console.shown_rows();
        screen.color(kReverse);
        screen.blank(row, 1, kColumns);
        screen.color(kNormal);
        screen.put(row, 2, "Another program in this folder is busy; this one waits for it...",
                   kReverse);
    });
    try {
        return take(waiter.wait());
    } catch (const LockGivenUp& given_up) {
        fail(given_up.reason);
    }
}

}  // namespace

FileLock Session::lock_data_folder() {
    return take_waiting_on_screen(*this, std::string(lock_file_name), [this](const LockWait& wait) {
        return FileLock(path_of(lock_file_name), wait);
    });
}

RecordFile::Lock Session::lock_record_file(const RecordFile& file, std::string file_name) {
    return take_waiting_on_screen(*this, std::move(file_name), [&file](const LockWait& wait) {
        return RecordFile::Lock(file, wait);
    });
}

void return_to_main_menu() {
    throw GoTo{kMainMenu};
}

void fail(std::string detail) {
    throw Failure{FailureKind::Other, "", std::move(detail)};
}

}  // namespace varko
