/*
 * Shows the start-up screen, then loops: reset the working state, show one menu, learn which menu
 * comes next. A screen names that menu by returning it or by throwing GoTo; any other failure is
 * recovered from and leads to the default one. Throwing QuitProgram is how the quit item leaves
 * the loop.
 */
#include "frame/program.h"

#include <string>

#include "core/built_in_games.h"
#include "frame/menu.h"
#include "frame/recovery.h"

namespace varko {
namespace {

[[noreturn]] Next start_other_edition(Session& session) {
    session.screen().clear();
    // The terminal has to be given up before the replacement, because nothing after a successful
    // `replace_with` runs.
    session.console.suspend();
    const std::string& program = other_edition(session.profile).program_name;
    const std::string reason = session.platform.starter.replace_with(program);
    // Still here: the other program could not be started.
    session.console.resume();
    // Ends in the catch-all of `run_program`, which recovers and goes on with the default menu.
    throw Failure{FailureKind::Other, "", "Cannot start " + program + ": " + reason};
}

[[noreturn]] Next quit(Session& session) {
    session.screen().clear();
    throw QuitProgram{};
}

Next show_menu(Next next, Session& session, const MenuTable& main) {
    // The main menu is handled apart because it needs the edition's table, which the other menus
    // are called without.
    if (next.menu != kMainMenu) return next.menu(session);
    return main_menu(session, main);
}

// A set-up that cannot open the win list still leads to the main menu, after the recovery.
void reset_or_recover(Session& session) {
    try {
        session.reset_working_state();
    } catch (...) {
        recover_in_flight(session);
    }
}

}  // namespace

void draw_start_up_screen(Session& session) {
    Screen& screen = session.screen();
    const GameProfile& profile = session.profile;
    screen.color(kNormal);
    screen.clear();
    screen.put(6, profile.splash_title_column, profile.splash_title, kReverse);
    screen.put(10, 35, profile.version_text);
    screen.put(11, 39, "By");
    screen.put(12, 35, profile.author_line);
    screen.put(16, 26, profile.release_text, kReverse);
}

void start_up_pause(Session& session) {
    // Measured on a monotonic clock, so the turn of a minute (or of the day) cannot stretch it.
    Clock& clock = session.platform.clock;
    const double start = clock.monotonic_seconds();
    // Each poll waits up to 100 ms, so the pause can overrun its five seconds by about a tenth of
    // a second.
    while (clock.monotonic_seconds() - start < splash_seconds) {
        if (session.console.poll_key(std::chrono::milliseconds(100))) break;
    }
}

void show_start_up_screen(Session& session) {
    draw_start_up_screen(session);
    start_up_pause(session);
    session.screen().clear();
}

MenuItem other_edition_item(const GameProfile& profile) {
    return {profile.other_edition_item, start_other_edition};
}

MenuItem quit_item() {
    return {"8. QUIT", quit};
}

Next main_menu(Session& session, const MenuTable& menu) {
    return run_menu(session, menu);
}

void run_program(Session& session, const MenuTable& main) {
    show_start_up_screen(session);
    Next next;
    for (;;) {
        // Stands outside the try below: a failed reset is handled on its own and does not touch
        // `next`.
        reset_or_recover(session);
        try {
            next = show_menu(next, session, main);
        } catch (const GoTo& go) {
            next = {go.menu};
        } catch (const QuitProgram&) {
            return;
        } catch (...) {
            recover_in_flight(session);
            next = {};
        }
    }
}

}  // namespace varko
