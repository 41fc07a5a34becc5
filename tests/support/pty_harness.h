// The end-to-end harness: a real program started under a pseudo-terminal, its output fed into
// libvterm so a test can read the screen as the player sees it (texts, colours, blink, bells),
// plus a temporary folder for the program's data files.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

struct VTerm;
struct VTermScreen;

namespace varko::testing {

// How a program is started besides its terminal: its arguments, variables added to its
// environment ("NAME=value") and a user to run as (when the tests run as root).
struct Launch {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::optional<uid_t> user;
};

class PtyProgram {
  public:
    // Starts `program` under forkpty with TERM=xterm-256color, the given size, in `working_dir`,
    // without core dumps. Without an alternate screen, what the program leaves on the terminal
    // stays visible.
    PtyProgram(const std::string& program, const std::filesystem::path& working_dir, int rows = 25,
               int columns = 80, bool alternate_screen = true);
    PtyProgram(const std::string& program, const std::filesystem::path& working_dir,
               const Launch& launch, int rows = 25, int columns = 80, bool alternate_screen = true);
    ~PtyProgram();  // kills and reaps the child if still running
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void send(std::string_view bytes);                                       // keys; "\r" is Enter
    bool wait_for_text(std::string_view text, double timeout_seconds = 10);  // anywhere on screen
    bool wait_for_text_at(int row, int column, std::string_view text, double timeout_seconds = 10);
    void settle(double quiet_seconds = 0.3);  // pump output until quiet for that long
    std::string row_text(int row) const;      // 1-based, 80 characters
    std::string screen_text() const;          // all rows joined with '\n', for failure messages
    // Shown in reverse video: the reverse attribute, or black on white (the program's
    // highlight colours).
    bool is_reverse(int row, int column) const;
    bool is_blink(int row, int column) const;
    int foreground(int row, int column) const;  // palette index or -1 for default
    int background(int row, int column) const;
    int bells() const;  // counted with libvterm's bell callback
    // Reads until `count` bells have rung in all; false on a time-out or when more rang.
    bool wait_for_bells(int count, double timeout_seconds = 10);
    // The terminal's cursor: where it stands (1-based row and column) and whether it shows.
    std::pair<int, int> cursor() const;
    bool cursor_visible() const { return cursor_visible_; }
    // Echo and canonical (line) mode are on, as a shell expects; read from the terminal, or
    // as the terminal was when the program closed it.
    bool line_mode() const;
    // Everything the program did to the terminal is undone: the alternate screen left, the
    // cursor shown after it was last hidden, echo and line mode back.
    bool handed_back() const;
    void resize(int rows, int columns);          // TIOCSWINSZ + SIGWINCH
    void hang_up();                              // closes the terminal, as a lost line does
    int wait_exit(double timeout_seconds = 10);  // exit status, 128+signal, or -1 on time-out
    std::string raw_output() const;              // every byte received
    pid_t pid() const { return child_; }
    // The write() calls the program has made so far, as the system counts them for it (its
    // "syscw" in /proc); nothing where the system keeps no such count or the program is gone.
    // Where the terminal joins what the writes brought, this tells how many there were.
    std::optional<long> write_calls() const;

    // Called by libvterm.
    void count_bell() { ++bells_; }
    void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
    void answer_terminal(const char* bytes, std::size_t length);

  private:
    // Reads what the program wrote for up to `seconds`; false when nothing came.
    bool pump(double seconds);
    bool reap(bool block);
    bool shows_text_at(int row, int column, std::string_view text) const;

    pid_t child_ = -1;
    int master_ = -1;
    int rows_;
    int columns_;
    VTerm* terminal_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::string raw_;
    int bells_ = 0;
    bool cursor_visible_ = true;
    std::optional<termios> final_settings_;  // taken when the program closed the terminal
    bool reaped_ = false;
    int exit_status_ = -1;
};

}  // namespace varko::testing
