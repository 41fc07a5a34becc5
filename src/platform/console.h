// What a screen talks to: the screen grid, the keyboard and the bell. The real console presents
// the grid on a terminal; the test console is a grid plus a queue of scripted keys.
#pragma once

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
