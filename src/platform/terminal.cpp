// The real console: the screen grid presented on the terminal through ncurses, the keyboard
// read from a separate untouched window (so reading never redraws), the bell, and the ways the
// terminal is handed back: quitting, starting the other edition, an ending signal, a crash.
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varko {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The PC palette lists black, blue, green, cyan, red, magenta, brown, white; curses has red
// and blue (and cyan and yellow) the other way round.
constexpr std::array<short, 8> kCursesColor{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Signals whose default action ends the program: each is noted and ends it from the next key
// wait, through the same unwinding as quitting. The real-time signals join them at start.
constexpr std::array<int, 15> kEndingSignals{SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                             SIGUSR2,   SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                                             SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
// Signals of a program that cannot go on: the terminal is handed back from the handler itself.
constexpr std::array<int, 7> kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                           SIGABRT, SIGSYS, SIGTRAP};

// A wait for a key is cut into waits of at most this long (a day): longer ones would not fit
// the system's wait. Nothing wakes the program in between: a signal or a resize wakes it through
// the wake pipe.
constexpr int kLongestWaitMs = 24 * 60 * 60 * 1000;
// While the program polls, the screen is presented at most this often.
constexpr auto kPresentInterval = std::chrono::microseconds(16667);
// A look between a computation's steps presents a screen this close to due, as the looks are
// paced to land about one interval apart.
constexpr auto kStepPresentInterval = kPresentInterval * 3 / 4;
constexpr int kEscapeKey = 27;

volatile std::sig_atomic_t pending_signal = 0;

// A byte is written to it by the signal handlers, so a wait that has not started when a signal
// arrives still ends at once. Both ends are non-blocking and closed when another program starts.
std::array<int, 2> wake_pipe{-1, -1};

void wake_up() {
    if (wake_pipe[1] < 0) return;
    const int saved_errno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void note_signal(int signal_number) {
    pending_signal = signal_number;
    wake_up();
}

void open_wake_pipe() {
    if (wake_pipe[0] >= 0) return;
    if (::pipe2(wake_pipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe = {-1, -1};
}

void drain_wake_pipe() {
    std::array<char, 64> bytes{};
    while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

// The terminal library's own resize handler, called first by the one that also wakes the wait.
struct sigaction library_resize_action {};

void note_resize(int signal_number, siginfo_t* info, void* context) {
    if ((library_resize_action.sa_flags & SA_SIGINFO) != 0) {
        if (library_resize_action.sa_sigaction != nullptr)
            library_resize_action.sa_sigaction(signal_number, info, context);
    } else if (library_resize_action.sa_handler != SIG_DFL &&
               library_resize_action.sa_handler != SIG_IGN) {
        library_resize_action.sa_handler(signal_number);
    }
    wake_up();
}

// Installed once the terminal library has set its handler up, which it then still runs.
void chain_resize_handler() {
    struct sigaction action {};
    action.sa_sigaction = note_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGWINCH, &action, &library_resize_action);
}

std::vector<int> ending_signals() {
    std::vector<int> signals(kEndingSignals.begin(), kEndingSignals.end());
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        signals.push_back(signal_number);
    return signals;
}

// Flag-setting handlers, without SA_RESTART so a key wait wakes up at once. A signal that was
// ignored when the program started (nohup) stays ignored.
void install_signal_flags() {
    open_wake_pipe();
    for (int signal_number : ending_signals()) {
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = note_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(signal_number, &action, nullptr);
    }
}

// What a crash handler writes and sets to hand the terminal back, prepared while the program
// still runs normally: the terminal's own strings to reset the attributes, show the cursor,
// leave keypad mode and the alternate screen, and the terminal settings from before the start.
// Only async-signal-safe calls touch them in the handler.
struct CrashRestore {
    std::array<char, 512> bytes{};
    std::size_t length = 0;
    int output_fd = STDOUT_FILENO;
    termios settings{};
    bool have_settings = false;
};

CrashRestore crash_restore;
// Set while curses owns the terminal; a crash at any other time leaves the terminal alone.
volatile std::sig_atomic_t terminal_taken = 0;
// Room for the handler when the crash is a stack overflow.
alignas(16) std::array<char, 65536> crash_stack;

// A terminal capability without its padding ("$<5>"), which only a delay would honour; empty
// when the terminal has none.
std::string capability_text(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    const std::string_view capability(text);
    std::string bytes;
    for (std::size_t k = 0; k < capability.size(); ++k) {
        if (capability.compare(k, 2, "$<") == 0) {
            const auto end = capability.find('>', k);
            if (end != std::string_view::npos) {
                k = end;
                continue;
            }
        }
        bytes += capability[k];
    }
    return bytes;
}

void add_capability(const char* name) {
    for (const char c : capability_text(name)) {
        if (crash_restore.length < crash_restore.bytes.size()) {
            crash_restore.bytes[crash_restore.length++] = c;
        }
    }
}

// Writes all of `bytes`, going on after an interrupted write.
void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void prepare_crash_restore(int output_fd) {
    crash_restore.output_fd = output_fd;
    add_capability("sgr0");
    add_capability("cnorm");
    add_capability("rmkx");
    add_capability("rmcup");
}

// Every call in it is async-signal-safe: the crash handler ends with it too.
[[noreturn]] void raise_again(int signal_number) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    std::raise(signal_number);
    std::_Exit(128 + signal_number);
}

void restore_after_crash(int signal_number) {
    if (terminal_taken != 0) {
        const char* next = crash_restore.bytes.data();
        std::size_t left = crash_restore.length;
        while (left > 0) {
            const ssize_t written = ::write(crash_restore.output_fd, next, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            next += written;
            left -= static_cast<std::size_t>(written);
        }
        if (crash_restore.have_settings)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.settings);
    }
    // The default action follows, so the core dump and the exit status stay those of the crash.
    raise_again(signal_number);
}

void install_crash_handlers() {
    stack_t stack{};
    stack.ss_sp = crash_stack.data();
    stack.ss_size = crash_stack.size();
    sigaltstack(&stack, nullptr);
    for (int signal_number : kCrashSignals) {
        struct sigaction action {};
        action.sa_handler = restore_after_crash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK;
        sigaction(signal_number, &action, nullptr);
    }
}

// A terminal that cannot place the cursor cannot show a screen laid out by rows and columns.
bool can_place_cursor() {
    const char* move = tigetstr("cup");
    return move != nullptr && move != reinterpret_cast<const char*>(-1);
}

std::optional<Key> key_of(int code) {
    if (code == '\r' || code == '\n' || code == KEY_ENTER) return kEnter;
    if (code == KEY_BACKSPACE || code == 127 || code == 8) return kBackspace;
    // Other bytes come through as typed (UTF-8 a byte at a time), so a typed line can refuse
    // them audibly; keys without a character (codes above 255) never do.
    if (code > 0 && code <= 255) return static_cast<Key>(code);
    return std::nullopt;
}

class TerminalConsole final : public Console {
  public:
    explicit TerminalConsole(SCREEN* terminal, int output_fd)
        : terminal_(terminal), output_fd_(output_fd), bell_(capability_text("bel")) {
        start_colors();
        cbreak();
        noecho();
        nonl();
        // Updates are never cut short by waiting keys: a cut-short update of an unchanged
        // grid would never be finished.
        typeahead(-1);
        set_escdelay(25);
        curs_set(0);
        leaveok(stdscr, TRUE);
        terminal_taken = 1;
        input_ = newwin(1, 1, 0, 0);
        keypad(input_, TRUE);
        meta(input_, TRUE);
        // A new window counts as changed, and reading from a changed window refreshes it.
        wnoutrefresh(input_);
        // Until the terminal has once been handed back and taken again, the library writes an
        // update in pieces, one write at every cursor move; taken again, it writes each update
        // in one. Done at once, before anything is drawn, so no key arrives in between.
        endwin();
        doupdate();
    }

    ~TerminalConsole() override {
        end();
        if (input_ != nullptr) delwin(input_);
        delscreen(terminal_);
    }

    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    Key wait_key() override {
        pacer_.restart();
        for (;;) {
            if (const auto key = next_key(std::nullopt)) return *key;
        }
    }

    std::optional<Key> poll_key(std::chrono::milliseconds wait) override {
        pacer_.restart();
        return next_key(SteadyClock::now() + wait);
    }

    // A look at the keyboard and the clock costs a system call or two; a computation's steps
    // can be far shorter than that, so the looks are paced to the screen's updates (10000 draws
    // over 50 tickets take about 1 ms so against 7 ms looking after every draw; the goal is 15).
    bool step_ends_with_look() override { return pacer_.step(); }

    std::optional<Key> poll_key_between_steps() override {
        const auto now = SteadyClock::now();
        pacer_.looked(now);
        return next_key(now, kStepPresentInterval);
    }

    // The bells ring when the screen is next presented, all of them in one write.
    void bell() override { ++pending_bells_; }

    // What the program drew last (the cleared screen of quitting or of starting the other
    // edition) is shown before the terminal is handed over: a terminal without an alternate
    // screen keeps it.
    void suspend() override {
        present();
        terminal_taken = 0;
        if (!isendwin()) endwin();
    }

    void resume() override {
        terminal_taken = 1;
        redraw_ = true;
        cursor_visibility_ = -1;
        present();
    }

    // Shows the last screen and hands the terminal back for good, as after quitting.
    void finish() {
        present();
        end();
    }

    // Hands the terminal back for good: curses ended, cursor shown.
    void end() {
        if (ended_) return;
        ended_ = true;
        curs_set(1);
        if (!isendwin()) endwin();
        terminal_taken = 0;
    }

  private:
    void start_colors() {
        if (!has_colors()) return;
        start_color();
        colors_ = true;
        bright_colors_ = COLORS >= 16;
    }

    [[noreturn]] static void throw_signal() { throw TerminalSignal{pending_signal}; }

    // One key, or nothing once `deadline` passes; without a deadline it waits for good. While
    // polling, the screen is presented once `present_interval` has passed since the last time.
    std::optional<Key> next_key(std::optional<SteadyClock::time_point> deadline,
                                SteadyClock::duration present_interval = kPresentInterval) {
        const bool polling = deadline.has_value();
        for (;;) {
            if (pending_signal != 0) throw_signal();
            const auto now = SteadyClock::now();
            const bool due = !polling || now - last_present_ >= present_interval;
            if (due) present();
            int wait_ms = kLongestWaitMs;
            if (polling) wait_ms = std::min(wait_ms, milliseconds_until(*deadline, now));
            if (!due && needs_present() && large_enough()) {
                wait_ms =
                    std::min(wait_ms, milliseconds_until(last_present_ + kPresentInterval, now));
            }
            // One look at the terminal and the wake pipe, for a key, a hang-up, a signal and a
            // resize at the same time; the library's read is left to when there is something.
            // The library reads a byte at a time, so it holds none back that this look would
            // miss, apart from an escape sequence's tail, which skip_escape_sequence takes, and
            // a resize it noted while presenting, which the wake pipe's byte still announces.
            const Input input = look_at_input(wait_ms);
            if (input == Input::HungUp) throw TerminalSignal{SIGHUP};
            if (input == Input::Woken) drain_wake_pipe();
            if (pending_signal != 0) throw_signal();
            if (input == Input::None) {
                if (polling && SteadyClock::now() >= *deadline) return std::nullopt;
                continue;
            }
            wtimeout(input_, 0);
            const int code = wgetch(input_);
            if (pending_signal != 0) throw_signal();
            // A terminal that hung up ends the program as its hang-up signal would, even when
            // that signal is ignored (nohup): no key can come any more.
            if (code == ERR && terminal_hung_up()) throw TerminalSignal{SIGHUP};
            if (code == KEY_RESIZE) {
                redraw_ = true;
            } else if (code == kEscapeKey) {
                skip_escape_sequence();
            } else if (code != ERR) {
                const auto key = key_of(code);
                if (key && large_enough()) return key;
            }
            if (polling && SteadyClock::now() >= *deadline) return std::nullopt;
        }
    }

    enum class Input { None, Waiting, Woken, HungUp };

    // Waits up to `wait_ms` for the terminal to have a byte or to hang up, or for a signal.
    static Input look_at_input(int wait_ms) {
        std::array<pollfd, 2> watched{pollfd{STDIN_FILENO, POLLIN, 0},
                                      pollfd{wake_pipe[0], POLLIN, 0}};
        const nfds_t count = wake_pipe[0] >= 0 ? 2 : 1;
        if (::poll(watched.data(), count, wait_ms) <= 0) return Input::None;
        if (count == 2 && (watched[1].revents & POLLIN) != 0) return Input::Woken;
        if ((watched[0].revents & POLLIN) != 0) return Input::Waiting;
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Input::HungUp;
        return Input::None;
    }

    static bool terminal_hung_up() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    static int milliseconds_until(SteadyClock::time_point when, SteadyClock::time_point now) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
        return static_cast<int>(std::clamp<long long>(left, 0, kLongestWaitMs));
    }

    // The bytes that arrive together with ESC belong to one key without a character.
    void skip_escape_sequence() {
        wtimeout(input_, 0);
        for (int code = wgetch(input_); code != ERR; code = wgetch(input_)) {
            if (code == KEY_RESIZE) redraw_ = true;
        }
    }

    bool large_enough() const { return LINES >= kRows - 1 && COLS >= kColumns; }

  public:
    int shown_rows() const override { return LINES >= kRows ? kRows : kRows - 1; }

  private:
    bool needs_present() const {
        return redraw_ || screen_.version() != presented_version_ ||
               presented_cursor_ != wanted_cursor();
    }

    // Where the terminal's cursor should stand: at the screen's cursor while a typed answer is
    // read (on the last column when a wrap is pending), nowhere otherwise.
    std::optional<std::pair<int, int>> wanted_cursor() const {
        if (!cursor_shown()) return std::nullopt;
        return std::pair{std::min(screen_.row(), shown_rows()),
                         std::min(screen_.column(), kColumns)};
    }

    // 0 hidden, 1 the normal shape; set only on a change, as each setting is sent at once.
    void set_cursor_visibility(int visibility) {
        if (cursor_visibility_ == visibility) return;
        curs_set(visibility);
        cursor_visibility_ = visibility;
    }

    void present() {
        draw_grid();
        ring_bells();
    }

    void ring_bells() {
        if (pending_bells_ == 0) return;
        if (bell_.empty()) {
            // A terminal without a bell: the library flashes the screen instead.
            for (; pending_bells_ > 0; --pending_bells_)
                beep();
            return;
        }
        std::string bytes;
        for (; pending_bells_ > 0; --pending_bells_)
            bytes += bell_;
        write_all(output_fd_, bytes);
    }

    void draw_grid() {
        if (!large_enough()) {
            show_enlarge_request();
            return;
        }
        if (request_shown_) {
            // Large enough again: the whole grid is drawn afresh.
            request_shown_ = false;
            redraw_ = true;
        }
        if (!needs_present()) return;
        if (redraw_) {
            werase(stdscr);
            clearok(curscr, TRUE);
            redraw_ = false;
        }
        for (int row = 1; row <= shown_rows(); ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                const Cell& cell = screen_.cell(row, column);
                // The last cell of the grid cannot advance the cursor; the cell is kept anyway.
                mvwaddch(stdscr, row - 1, column - 1, glyph_of(cell));
            }
        }
        const auto cursor = wanted_cursor();
        // Hidden before the update, shown after it: the cursor never flashes at an old place.
        if (!cursor) set_cursor_visibility(0);
        leaveok(stdscr, cursor ? FALSE : TRUE);
        if (cursor) wmove(stdscr, cursor->first - 1, cursor->second - 1);
        wnoutrefresh(input_);
        wnoutrefresh(stdscr);
        doupdate();
        if (cursor) set_cursor_visibility(1);
        presented_version_ = screen_.version();
        presented_cursor_ = cursor;
        last_present_ = SteadyClock::now();
    }

    void show_enlarge_request() {
        if (request_shown_ && !redraw_) return;
        set_cursor_visibility(0);
        werase(stdscr);
        clearok(curscr, TRUE);
        mvwaddnstr(stdscr, 0, 0, "Please enlarge the terminal to 80 x 24", COLS);
        wnoutrefresh(input_);
        wnoutrefresh(stdscr);
        doupdate();
        request_shown_ = true;
        redraw_ = false;
    }

    chtype glyph_of(const Cell& cell) {
        const bool printable = cell.ch >= ' ' && cell.ch <= '~';
        chtype glyph = printable ? static_cast<unsigned char>(cell.ch) : '?';
        if (cell.blink) glyph |= A_BLINK;
        const int foreground = cell.foreground & 15;
        const int background = cell.background & 7;
        const bool bright = foreground >= 8;
        if (!colors_) {
            if (bright) glyph |= A_BOLD;
            // Dark on light becomes reverse video.
            if (background != 0) glyph |= A_REVERSE;
            return glyph;
        }
        short curses_foreground = kCursesColor[foreground & 7];
        if (bright) {
            if (bright_colors_) {
                curses_foreground = static_cast<short>(curses_foreground + 8);
            } else {
                glyph |= A_BOLD;
            }
        }
        return glyph | COLOR_PAIR(pair_for(curses_foreground, kCursesColor[background]));
    }

    // Colour pairs are made as the program first uses them: some terminals have only 64.
    short pair_for(short foreground, short background) {
        short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
        if (pair == 0 && next_pair_ < COLOR_PAIRS && next_pair_ < 256) {
            if (init_pair(next_pair_, foreground, background) == OK) pair = next_pair_++;
        }
        return pair;
    }

    SCREEN* terminal_;
    int output_fd_;
    std::string bell_;  // the terminal's bell, rung by writing it
    std::size_t pending_bells_ = 0;
    StepPacer pacer_{kPresentInterval};
    WINDOW* input_ = nullptr;
    bool colors_ = false;
    bool bright_colors_ = false;
    std::array<short, 16 * 8> pairs_{};
    short next_pair_ = 1;
    std::uint64_t presented_version_ = ~std::uint64_t{0};
    std::optional<std::pair<int, int>> presented_cursor_;
    int cursor_visibility_ = 0;
    SteadyClock::time_point last_present_{};
    bool redraw_ = true;
    bool request_shown_ = false;
    bool ended_ = false;
};

}  // namespace

int run_on_terminal(const std::function<void(Console&)>& body) {
    const char* program = program_invocation_short_name;
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fprintf(stderr, "%s: needs a terminal on standard input and output\n", program);
        return 2;
    }
    install_signal_flags();
    crash_restore.have_settings = tcgetattr(STDIN_FILENO, &crash_restore.settings) == 0;
    use_tioctl(TRUE);
    SCREEN* terminal = newterm(nullptr, stdout, stdin);
    if (terminal != nullptr && !can_place_cursor()) {
        endwin();
        delscreen(terminal);
        terminal = nullptr;
    }
    if (terminal == nullptr) {
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "%s: cannot use the terminal type \"%s\"\n", program,
                     type != nullptr ? type : "");
        return 1;
    }
    prepare_crash_restore(fileno(stdout));
    install_crash_handlers();
    chain_resize_handler();
    int signal_number = 0;
    {
        TerminalConsole console(terminal, fileno(stdout));
        try {
            body(console);
            console.finish();
        } catch (const TerminalSignal& signal) {
            signal_number = signal.signal_number;
        } catch (const std::exception& error) {
            console.end();
            std::fprintf(stderr, "%s: stopped by an unexpected error: %s\n", program, error.what());
            return 1;
        } catch (...) {
            console.end();
            std::fprintf(stderr, "%s: stopped by an unexpected error\n", program);
            return 1;
        }
    }
    if (signal_number != 0) raise_again(signal_number);
    return 0;
}

}  // namespace varko
