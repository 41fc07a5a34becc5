// What a screen talks to: the screen grid, the keyboard and the bell. The real console presents
// the grid on a terminal; the test console is a grid plus a queue of scripted keys.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/screen.h"

namespace varko {

// A key that produces a character, or one byte of it (a UTF-8 character comes as its bytes).
// Keys without one (arrows, function keys) never reach the program. Enter arrives as kEnter,
// Backspace as kBackspace.
using Key = char;
inline constexpr Key kEnter = '\r';
inline constexpr Key kBackspace = '\b';
inline constexpr Key kSpace = ' ';

class Console {
  public:
    virtual ~Console() = default;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Shows the screen and blocks until a key arrives.
    virtual Key wait_key() = 0;
    // Shows the screen (at most about 60 times a second) and waits up to `wait` for a key.
    virtual std::optional<Key> poll_key(std::chrono::milliseconds wait) = 0;
    // Between the steps of a long computation: whether this step ends with a look at the
    // keyboard (poll_key_between_steps), the screen brought up to date first. The real console
    // looks about as often as the screen is updated, counting the steps instead of reading the
    // clock; this one looks after every step.
    virtual bool step_ends_with_look() { return true; }
    // The look: the screen shown when an update is due, and a key that is waiting.
    virtual std::optional<Key> poll_key_between_steps() {
        return poll_key(std::chrono::milliseconds(0));
    }
    virtual void bell() = 0;

    // The rows of the screen the player sees: all 25, or rows 1 to 24 on a terminal of 24 rows,
    // the size most terminals open at. The little that reaches row 25 moves up there.
    virtual int shown_rows() const { return kRows; }

    // Hands the terminal back (before another program takes over) and takes it again.
    virtual void suspend() {}
    virtual void resume() {}

    // The cursor shows where a typed answer's next character goes; it is hidden at menus and
    // single-key waits. The console shows it at the screen's cursor when it presents the grid.
    void show_cursor(bool shown) { cursor_shown_ = shown; }
    bool cursor_shown() const { return cursor_shown_; }

  protected:
    Screen screen_;

  private:
    bool cursor_shown_ = false;
};

// Spaces the looks at the keyboard during a long computation about `interval` apart without
// reading the clock between them: the steps between two looks are counted, and after each look
// their number is set from how long the last ones took (at most doubled at a time, so a slower
// step is met within a look or two).
class StepPacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit StepPacer(Clock::duration interval) : interval_(interval) {}

    // True when this step ends with a look.
    bool step() { return --steps_left_ <= 0; }

    // A look made at `now`.
    void looked(Clock::time_point now) {
        if (last_look_) {
            const double since = std::chrono::duration<double>(now - *last_look_).count();
            const double interval = std::chrono::duration<double>(interval_).count();
            const double steps = static_cast<double>(steps_per_look_);
            const double wanted = since > 0 ? steps * interval / since : 2 * steps;
            steps_per_look_ = static_cast<long>(std::clamp(wanted, 1.0, 2 * steps));
        }
        last_look_ = now;
        steps_left_ = steps_per_look_;
    }

    // The computation is over: the next one looks after its first step.
    void restart() {
        steps_per_look_ = 1;
        steps_left_ = 1;
        last_look_.reset();
    }

  private:
    Clock::duration interval_;
    long steps_per_look_ = 1;
    long steps_left_ = 1;
    std::optional<Clock::time_point> last_look_;
};

// Shows the cursor while alive, however the reading it belongs to ends.
class ShownCursor {
  public:
    explicit ShownCursor(Console& console) : console_(console) { console_.show_cursor(true); }
    ~ShownCursor() { console_.show_cursor(false); }
    ShownCursor(const ShownCursor&) = delete;
    ShownCursor& operator=(const ShownCursor&) = delete;

  private:
    Console& console_;
};

}  // namespace varko
