// The test side of the platform: a console fed by scripted keys, a fake clock, a repeatable
// random source, a printer that keeps its jobs and a program starter that records its calls,
// plus a fixture that runs screens in a temporary folder.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "editions/profiles.h"
#include "frame/profile.h"
#include "frame/session.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "support/data_files.h"
#include "support/temp_folder.h"

namespace varko {

// A run's parameter shown by its edition's name.
inline void PrintTo(const GameProfile* profile, std::ostream* out) {
    *out << profile->edition_name;
}

}  // namespace varko

namespace varko::testing {

class FakeClock final : public Clock {
  public:
    double monotonic_seconds() override { return seconds; }
    Date today() override { return date; }
    void sleep_for(std::chrono::milliseconds wait) override {
        seconds += std::chrono::duration<double>(wait).count();
    }

    double seconds = 1000.0;
    Date date = date_of(1992, 10, 15);
};

// Repeats the same sequence after every reseed, so a test can predict random choices.
class FakeRandom final : public RandomSource {
  public:
    void reseed() override {
        ++reseeds;
        next = 0;
    }
    double next_unit() override;

    std::vector<double> values;  // cycled; empty means a fixed pseudo-random sequence
    std::size_t next = 0;
    int reseeds = 0;
};

// The source value that random_number_up_to turns into `n` (a draw from 1 to 100).
inline double draws(int n) {
    return (n - 0.5) / 100.0;
}

// Source values from which the simulation's draws take `numbers` (1 to 64, six bits each, eight
// to a value) in this order, and again in the same order each time the source comes round.
std::vector<double> simulation_values(const std::vector<int>& numbers);

class FakePrinter final : public Printer {
  public:
    PrintResult print(std::string_view job) override {
        if (!ready) return {false, reason};
        jobs.emplace_back(job);
        return {};
    }

    bool ready = true;
    std::string reason = "lp: Error - No default destination.";
    std::vector<std::string> jobs;
};

// Thrown when the fake starter "succeeds": the running program would be gone.
struct ProgramReplaced {
    std::string program;
};

class FakeStarter final : public ProgramStarter {
  public:
    std::string replace_with(const std::string& program) override {
        started.push_back(program);
        if (succeeds) throw ProgramReplaced{program};
        return reason;
    }

    bool succeeds = false;
    std::string reason = "No such file or directory";
    std::vector<std::string> started;
};

// Thrown when a screen waits for a key after the script has run out: the test then looks at
// the screen as the player would see it.
struct ScriptEnded {};

class TestConsole final : public Console {
  public:
    explicit TestConsole(FakeClock& clock) : clock_(clock) {}

    // Queues keys; "\r" is Enter.
    void type(std::string_view keys);
    // Queues a typed line followed by Enter.
    void type_line(std::string_view text);
    // Lets time pass before the next key.
    void pass_time(double seconds);
    // Runs `action` when the screen next waits for a key after those queued before: what
    // another program in the folder does while this one waits for the player.
    void meanwhile(std::function<void()> action);

    Key wait_key() override;
    std::optional<Key> poll_key(std::chrono::milliseconds wait) override;
    void bell() override { ++bells; }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    int shown_rows() const override { return rows; }

    bool script_empty() const { return script_.empty(); }

    // Where the cursor showed at each key wait, in order; nothing where it was hidden.
    using CursorPlace = std::optional<std::pair<int, int>>;
    std::vector<CursorPlace> cursor_at_waits;

    int rows = kRows;  // 24 plays a terminal of 24 rows
    int bells = 0;
    int suspends = 0;
    int resumes = 0;

  private:
    void note_cursor();

    struct Pause {
        double seconds;
    };
    // The next key, or nothing when the next item was a pause or an action.
    std::optional<Key> take_next();

    std::deque<std::variant<Key, Pause, std::function<void()>>> script_;
    FakeClock& clock_;
};

// Every row of the screen, numbered, for failure messages.
std::string render(const Screen& screen);
// The text of `row` from `column` on, trailing blanks removed.
std::string text_at(const Screen& screen, int row, int column = 1);
// True when `text` stands at row/column.
::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view text);
// True when every cell of `text` at row/column has these colours.
::testing::AssertionResult colored(const Screen& screen, int row, int column, std::size_t length,
                                   Colors colors);

// What run_screen runs: a screen, which returns where to go, or any step of one, which returns
// nothing.
class ScreenUnderTest {
  public:
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, ScreenUnderTest>)
        ScreenUnderTest(F&& step) {  // NOLINT: converts like a std::function
        std::decay_t<F> held = std::forward<F>(step);
        if constexpr (std::is_void_v<std::invoke_result_t<decltype(held)&, Session&>>) {
            run_ = [held](Session& session) mutable -> std::optional<Next> {
                held(session);
                return std::nullopt;
            };
        } else {
            run_ = [held](Session& session) mutable -> std::optional<Next> {
                return held(session);
            };
        }
    }
    std::optional<Next> operator()(Session& session) const { return run_(session); }

  private:
    std::function<std::optional<Next>(Session&)> run_;
};

// Runs a screen until it returns or leaves (GoTo, Failure, QuitProgram...) or the script ends.
// Returns where it went: "main", "quick pick", "file utilities", "test menu" (returned or
// thrown), "failure", "quit", "replaced" (the other edition started), "script ended", or
// "returned" for a step that returns nothing. A failure is kept in `failure` when one is given.
std::string run_screen(Session& session, const ScreenUnderTest& screen_function,
                       std::optional<Failure>* failure = nullptr);

// Long enough that a lock held by a racing thread is never given up on in fake time.
inline constexpr double kNoLockWaitLimit = 1e9;

// Another program over a folder: its own console, fake platform and session, set up as the
// program's start does. For two programs sharing one folder, or a fresh start reading what a
// program left behind.
struct ProgramInFolder {
    explicit ProgramInFolder(const std::filesystem::path& folder,
                             const GameProfile& profile = lotto_profile());

    std::string run(const ScreenUnderTest& screen_function) {
        return run_screen(session, screen_function, &failure);
    }

    FakeClock clock;
    FakeRandom random;
    FakePrinter printer;
    FakeStarter starter;
    TestConsole console{clock};
    Platform platform;
    Session session;
    std::optional<Failure> failure;
};

// The fixture's folder: a base, so that it stands before the program in it.
struct FreshFolder {
    TempFolder temp;
    std::filesystem::path folder_ = temp.path;
};

// A session in a fresh temporary folder with the fake platform: the program in a folder of its
// own. run() keeps the failure a screen ended with in `failure`.
class ScreenTest : public ::testing::Test, protected FreshFolder, public ProgramInFolder {
  protected:
    explicit ScreenTest(const GameProfile& profile = lotto_profile())
        : ProgramInFolder(folder_, profile) {}

    std::filesystem::path path(std::string_view name) const { return folder_ / name; }
    void write_file(std::string_view name, std::string_view bytes) const {
        testing::write_file(path(name), bytes);
    }
    std::string read_file(std::string_view name) const { return file_bytes(path(name)); }
    const Screen& screen() const { return console.screen(); }
};

// The editions a test runs in, Lotto first; each run is named after its edition ("/Lotto",
// "/Lottario"):
//   INSTANTIATE_TEST_SUITE_P(Editions, Fixture, each_edition(), edition_name);
inline auto each_edition() {
    return ::testing::Values(&lotto_profile(), &lottario_profile());
}
inline std::string edition_name(const ::testing::TestParamInfo<const GameProfile*>& info) {
    return info.param->edition_name;
}
// The edition that is not `profile`'s.
const GameProfile& other_edition(const GameProfile& profile);

// A screen fixture run in the edition of the test's parameter.
template <class Fixture>
class InEachEdition : public Fixture, public ::testing::WithParamInterface<const GameProfile*> {
  protected:
    InEachEdition() : Fixture(*GetParam()) {}
};

}  // namespace varko::testing
