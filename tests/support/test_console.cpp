/*
 * Plays a script of keys, pauses and actions to a screen, reports in a word how the screen ended,
 * and checks the text and colours it left. type, pass_time and meanwhile fill one queue, which
 * wait_key and poll_key empty through take_next. Pauses and timed-out polls move the fake clock
 * that the platform also reads, so no real time passes. The script is queued before the screen
 * runs, or by an action during it: a wait on an empty queue throws ScriptEnded, which run_screen
 * turns into "script ended".
 */
#include "support/test_console.h"

#include <cmath>

#include "frame/recovery.h"

#include <random>
#include <sstream>

#include "editions/edition.h"
#include "frame/program.h"
#include "groups/file_utilities.h"
#include "numbers/quick_pick.h"
#include "numbers/simulation.h"

namespace varko::testing {

// The result depends only on `values` and `next`, so setting `next` back to 0 repeats the
// sequence. With three values, a `next` of 4 gives the one at index 1.
double FakeRandom::next_unit() {
    if (!values.empty()) return values[next++ % values.size()];
    // A small fixed linear congruential sequence: repeatable and spread over [0, 1).
    std::minstd_rand generator(static_cast<unsigned>(next++ * 7919 + 17));
    // The first seeds are small, and one step from them stays near 0: 17 * 48271 is 820607 out of
    // about 2.1 billion. The skipped steps let the values spread.
    generator.discard(3);
    // The extra 1 in the divisor keeps the largest draw below 1.
    return static_cast<double>(generator() - generator.min()) /
           (static_cast<double>(generator.max() - generator.min()) + 1.0);
}

std::vector<double> simulation_values(const std::vector<int>& numbers) {
    // Repeated until they fill whole values, so a cycling source gives them in the same order.
    std::vector<int> pieces;
    if (numbers.empty()) return {};
    // Six numbers are repeated four times, to 24 pieces, which make three values.
    do {
        pieces.insert(pieces.end(), numbers.begin(), numbers.end());
    } while (pieces.size() % 8 != 0);
    std::vector<double> values;
    for (std::size_t at = 0; at < pieces.size(); at += 8) {
        // The first number fills the highest six bits: 33 there adds 32/64, or 0.5. Eight pieces
        // take 48 bits, which a double holds exactly, so no number is lost to rounding.
        double value = 0;
        for (std::size_t k = 0; k < 8; ++k)
            value += (pieces[at + k] - 1) * std::ldexp(1.0, -6 * static_cast<int>(k + 1));
        values.push_back(value);
    }
    return values;
}

void TestConsole::type(std::string_view keys) {
    for (char key : keys)
        script_.emplace_back(key);
}

void TestConsole::type_line(std::string_view text) {
    type(text);
    type("\r");
}

void TestConsole::pass_time(double seconds) {
    script_.emplace_back(Pause{seconds});
}

void TestConsole::meanwhile(std::function<void()> action) {
    script_.emplace_back(std::move(action));
}

// The script must not be empty here; both callers check first.
std::optional<Key> TestConsole::take_next() {
    auto item = std::move(script_.front());
    // The item leaves the queue before an action runs, so the action can itself queue keys, which
    // go behind those already waiting.
    script_.pop_front();
    if (const Key* key = std::get_if<Key>(&item)) return *key;
    if (const Pause* pause = std::get_if<Pause>(&item)) {
        clock_.seconds += pause->seconds;
    } else {
        std::get<std::function<void()>>(item)();
    }
    return std::nullopt;
}

// Adds one entry for each wait or poll, hidden cursor included, so positions in the list match the
// order of the waits.
void TestConsole::note_cursor() {
    if (cursor_shown()) {
        cursor_at_waits.emplace_back(std::pair{screen_.row(), screen_.column()});
    } else {
        cursor_at_waits.emplace_back(std::nullopt);
    }
}

Key TestConsole::wait_key() {
    note_cursor();
    // Pauses and actions ahead of the key all take effect within this one wait. Those at the end
    // of the script still run before ScriptEnded is thrown.
    while (!script_.empty()) {
        if (const std::optional<Key> key = take_next()) return *key;
    }
    throw ScriptEnded{};
}

std::optional<Key> TestConsole::poll_key(std::chrono::milliseconds wait) {
    note_cursor();
    // With nothing queued the poll times out in fake time, so a loop waiting for a moment to come
    // still gets there. Unlike wait_key, it does not throw.
    if (script_.empty()) {
        clock_.seconds += std::chrono::duration<double>(wait).count();
        return std::nullopt;
    }
    // A poll uses up one item at most: a pause or an action counts as no key, and the clock then
    // moves by the pause and not by `wait`.
    return take_next();
}

std::string render(const Screen& screen) {
    std::ostringstream out;
    for (int row = 1; row <= kRows; ++row) {
        std::string text = screen.row_text(row);
        text.erase(text.find_last_not_of(' ') + 1);
        out << (row < 10 ? " " : "") << row << "|" << text << "\n";
    }
    return out.str();
}

// Columns count from 1, and a row blank from `column` on gives an empty text.
std::string text_at(const Screen& screen, int row, int column) {
    std::string text = screen.row_text(row).substr(static_cast<std::size_t>(column - 1));
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view text) {
    // A text that would run past the end of the row is compared with the shorter rest, so it fails
    // instead of throwing.
    const std::string actual =
        screen.row_text(row).substr(static_cast<std::size_t>(column - 1), text.size());
    if (actual == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \""
                                         << actual << "\", expected \"" << text << "\"\n"
                                         << render(screen);
}

::testing::AssertionResult colored(const Screen& screen, int row, int column, std::size_t length,
                                   Colors colors) {
    for (std::size_t i = 0; i < length; ++i) {
        const Cell& cell = screen.cell(row, column + static_cast<int>(i));
        // Blinking counts as 16 more in the foreground: a blinking 14 must be expected as 30.
        const Colors actual{cell.foreground + (cell.blink ? 16 : 0), cell.background};
        if (!(actual == colors)) {
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << column + static_cast<int>(i) << " has "
                   << actual.foreground << " on " << actual.background << ", expected "
                   << colors.foreground << " on " << colors.background << "\n"
                   << render(screen);
        }
    }
    return ::testing::AssertionSuccess();
}

namespace {

std::string menu_name(MenuScreen menu) {
    if (menu == kMainMenu) return "main";
    if (menu == quick_pick_menu) return "quick pick";
    if (menu == file_utilities_menu) return "file utilities";
    if (menu == test_menu) return "test menu";
    return "another menu";
}

}  // namespace

std::string run_screen(Session& session, const ScreenUnderTest& screen_function,
                       std::optional<Failure>* failure) {
    // Cleared first, so that a failure from an earlier run is not taken for this one's.
    if (failure != nullptr) failure->reset();
    try {
        const std::optional<Next> next = screen_function(session);
        return next ? menu_name(next->menu) : "returned";
    } catch (const GoTo& go) {
        return menu_name(go.menu);
    } catch (const ScriptEnded&) {
        return "script ended";
    } catch (const QuitProgram&) {
        return "quit";
    } catch (const ProgramReplaced&) {
        return "replaced";
    } catch (...) {
        // An exception that is not recognised as a Failure goes on to the test instead of being
        // reported as a word.
        const std::optional<Failure> caught = failure_in_flight();
        if (!caught) throw;
        if (failure != nullptr) *failure = caught;
        return "failure";
    }
    return "unknown";
}

// Members are built in the order of their declaration, so the fakes and the console exist before
// the platform and the session receive them.
ProgramInFolder::ProgramInFolder(const std::filesystem::path& folder, const GameProfile& profile)
    // The fake clock runs ahead at every poll while another thread holds a lock for real time:
    // the wait gives up only in the tests that shorten it.
    : platform{clock, random, printer, starter, DataFolder(folder), kNoLockWaitLimit},
      session(profile, console, platform) {
    add_feature_set_up(session);
    session.set_up_working_state();
}

const GameProfile& other_edition(const GameProfile& profile) {
    // Compares addresses, not contents: a copy of the Lotto profile would count as another edition
    // and give Lotto back.
    return &profile == &lotto_profile() ? lottario_profile() : lotto_profile();
}

}  // namespace varko::testing
