/*
 * Runs a program on a pseudo-terminal and keeps a model of what its screen shows. pump() is the
 * one place where output is read: it appends the bytes to raw_ and feeds them to libvterm, whose
 * callbacks count bells, track the cursor's visibility and answer the program's queries. The
 * screen queries read that model, so they see nothing newer than the last pump(), and each wait
 * alternates a look with a short pump(). Two marks guard the system calls: master_ is -1 once the
 * terminal is closed, and reaped_ tells that the child's process id is no longer ours.
 */
#include "support/pty_harness.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace varko::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Every wait of the harness is cut into slices of this length, so each loop ends by itself.
constexpr double kSliceSeconds = 0.05;
// settle() never pumps longer than this, however busy the program is.
constexpr double kLongestSettleSeconds = 10.0;

// The steady clock keeps time-outs right when the system's time of day is changed.
double seconds_since(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// `user` is the PtyProgram handed over in the constructor. libvterm keeps that address, one reason
// why the object must not be copied or moved. Returning 1 tells libvterm that the event was
// handled.
int count_bell(void* user) {
    static_cast<PtyProgram*>(user)->count_bell();
    return 1;
}

void answer_terminal(const char* bytes, std::size_t length, void* user) {
    static_cast<PtyProgram*>(user)->answer_terminal(bytes, length);
}

int set_property(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
        static_cast<PtyProgram*>(user)->set_cursor_visible(value->boolean != 0);
    }
    return 1;
}

// libvterm keeps a pointer to this table and does not copy it, so it must outlive every screen.
// Callbacks left null are not called.
const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.bell = count_bell;
    callbacks.settermprop = set_property;
    return callbacks;
}();

// The harness counts rows and columns from 1, libvterm from 0: the top left cell (1, 1) is asked
// for as {0, 0}.
VTermScreenCell cell_at(VTermScreen* screen, int row, int column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
    return cell;
}

// -1 for the terminal's default colour, -2 for a direct (RGB) colour.
int palette_index(const VTermColor& color, bool foreground) {
    // Asked first because the default mark is a flag beside the colour's kind: a default colour is
    // also indexed or RGB, and would otherwise pass for an ordinary one.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
        return -1;
    if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
    return -2;
}

}  // namespace

PtyProgram::PtyProgram(const std::string& program, const std::filesystem::path& working_dir,
                       int rows, int columns, bool alternate_screen)
    : PtyProgram(program, working_dir, Launch{}, rows, columns, alternate_screen) {}

PtyProgram::PtyProgram(const std::string& program, const std::filesystem::path& working_dir,
                       const Launch& launch, int rows, int columns, bool alternate_screen)
    : rows_(rows), columns_(columns) {
    terminal_ = vterm_new(rows, columns);
    vterm_set_utf8(terminal_, 1);
    // The qualified name picks the free function above; unqualified, it would find the member of
    // the same name.
    vterm_output_set_callback(terminal_, varko::testing::answer_terminal, this);
    screen_ = vterm_obtain_screen(terminal_);
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_enable_altscreen(screen_, alternate_screen ? 1 : 0);
    // libvterm needs a reset before its screen is used; 1 asks for a hard one, which also clears
    // it.
    vterm_screen_reset(screen_, 1);

    // Everything the child needs is made before the fork.
    const std::string folder = working_dir.string();
    std::vector<std::string> words{program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    // argv points into `words`, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = launch.environment;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Returns twice: in the child as 0, with the new terminal as its standard input and outputs,
    // and in the parent with the child's id and the terminal's other end in master_. The size is
    // in place before the program can ask for it.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
    if (child_ == 0) {
        // A step that fails ends the child with its own status, which wait_exit() then reports:
        // 126 for the folder, 125 for the user, 127 for the program. _exit skips the exit handlers
        // and buffered output copied from the test process.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (launch.user) {
            // The user's number serves as the group's too. Groups go first, because after setuid
            // the child no longer has the right to change them.
            const gid_t group = static_cast<gid_t>(*launch.user);
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 ||
                ::setuid(*launch.user) != 0) {
                ::_exit(125);
            }
        }
        ::setenv("TERM", "xterm-256color", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        // These come after the settings above, so a launch can replace TERM or bring LINES back.
        // putenv keeps the pointer itself, so `variables` must live until execv.
        for (std::string& variable : variables)
            ::putenv(variable.data());
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
    if (!reaped_) {
        ::kill(child_, SIGKILL);
        // Blocks, but only briefly, since SIGKILL cannot be caught; without it the child would
        // stay behind as a zombie.
        reap(true);
    }
    if (master_ >= 0) ::close(master_);
    // Frees the screen as well, which belongs to the terminal; screen_ needs no call of its own.
    vterm_free(terminal_);
}

// libvterm calls this while pump() is feeding it, so it cannot make room by pumping as send()
// does: that would enter libvterm again from its own callback.
void PtyProgram::answer_terminal(const char* bytes, std::size_t length) {
    // The answers to the program's terminal queries are short; a full pty drops them.
    while (length > 0) {
        const ssize_t written = ::write(master_, bytes, length);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Gives up without a word after ten seconds or when the terminal is closed; a test notices by the
// text that never appears.
void PtyProgram::send(std::string_view bytes) {
    const auto start = SteadyClock::now();
    while (!bytes.empty() && seconds_since(start) < kLongestSettleSeconds) {
        const ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else {
            // The terminal takes no more keys for now. The program may itself be stuck writing
            // output nobody reads, so reading it lets the program get back to its input.
            pump(kSliceSeconds);
        }
    }
}

// Waits only for the first bytes, then takes all that is there; pump(0) takes just what is already
// waiting. Returns true if bytes came, even when the terminal closed right after them.
bool PtyProgram::pump(double seconds) {
    if (master_ < 0) {
        // The terminal is closed: nothing can come, but the caller's wait still takes its time.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return false;
    }
    pollfd ready{master_, POLLIN, 0};
    // 0.05 s becomes 50 ms. A negative value is raised to 0, as poll would take it to mean no time
    // limit.
    const int wait_ms = std::max(0, static_cast<int>(seconds * 1000));
    // A closed terminal also wakes poll, though only POLLIN was asked for, so the loop below gets
    // to see the end.
    if (::poll(&ready, 1, wait_ms) <= 0) return false;
    bool got = false;
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            // Kept beside the screen model because handed_back() looks for control sequences,
            // which leave no text on the screen.
            raw_.append(buffer, static_cast<std::size_t>(count));
            vterm_input_write(terminal_, buffer, static_cast<std::size_t>(count));
            got = true;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // master_ is non-blocking, so EAGAIN means that everything written so far has been read.
        if (count < 0 && errno == EAGAIN) break;
        // The program closed the terminal (EIO or end of file): nothing more will come. The
        // settings it left stay readable until the terminal is closed here.
        termios settings{};
        if (::tcgetattr(master_, &settings) == 0) final_settings_ = settings;
        ::close(master_);
        master_ = -1;
        break;
    }
    return got;
}

// Collects the child's status at most once. After that the system may give the process id to
// another process, so every kill in this class first looks at reaped_.
bool PtyProgram::reap(bool block) {
    if (reaped_) return true;
    int status = 0;
    pid_t got = -1;
    do {
        got = ::waitpid(child_, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // 0 means the child still runs, -1 that waitpid failed.
    if (got != child_) return false;
    reaped_ = true;
    if (WIFEXITED(status)) exit_status_ = WEXITSTATUS(status);
    // An end by SIGTERM (15) gives 128 + 15 = 143, as a shell reports it.
    if (WIFSIGNALED(status)) exit_status_ = 128 + WTERMSIG(status);
    return true;
}

std::optional<long> PtyProgram::write_calls() const {
    if (reaped_) return std::nullopt;
    std::ifstream counts("/proc/" + std::to_string(child_) + "/io");
    std::string name;
    long value = 0;
    // Each line of the file is a name with its colon and a number, such as "syscw: 12". If the
    // file cannot be opened the first read fails, and the answer is nothing.
    while (counts >> name >> value) {
        if (name == "syscw:") return value;
    }
    return std::nullopt;
}

bool PtyProgram::wait_for_text(std::string_view text, double timeout_seconds) {
    const auto start = SteadyClock::now();
    for (;;) {
        // Looked at before the clock, so output from the last pump() still counts. Rows are joined
        // with '\n', so a text that runs over a row's end is not found.
        if (screen_text().find(text) != std::string::npos) return true;
        if (seconds_since(start) >= timeout_seconds) return false;
        pump(kSliceSeconds);
    }
}

bool PtyProgram::shows_text_at(int row, int column, std::string_view text) const {
    // row_text() gives exactly columns_ characters, so after this check substr cannot throw. A
    // text too long for the row never matches: from column 78 of 80 only three characters are left
    // to compare.
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
    return row_text(row).substr(static_cast<std::size_t>(column - 1), text.size()) == text;
}

bool PtyProgram::wait_for_text_at(int row, int column, std::string_view text,
                                  double timeout_seconds) {
    const auto start = SteadyClock::now();
    for (;;) {
        if (shows_text_at(row, column, text)) return true;
        if (seconds_since(start) >= timeout_seconds) return false;
        pump(kSliceSeconds);
    }
}

// Silence is counted from the latest output, or from the call if none comes. A program slow to
// begin its answer can therefore look settled, so wait for a text first. With 0.3 s it takes about
// six empty slices.
void PtyProgram::settle(double quiet_seconds) {
    const auto start = SteadyClock::now();
    auto last_output = start;
    while (seconds_since(start) < kLongestSettleSeconds) {
        if (pump(kSliceSeconds)) {
            last_output = SteadyClock::now();
        } else if (seconds_since(last_output) >= quiet_seconds) {
            return;
        }
    }
}

std::string PtyProgram::row_text(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        // Every cell gives one character, so column c is always at index c - 1. A character
        // outside ASCII becomes a single '?', since its UTF-8 bytes would shift the columns after
        // it.
        const uint32_t ch = cell_at(screen_, row, column).chars[0];
        if (ch == 0) {
            text += ' ';
        } else if (ch < 128) {
            text += static_cast<char>(ch);
        } else {
            text += '?';
        }
    }
    return text;
}

std::string PtyProgram::screen_text() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        if (row > 1) text += '\n';
        text += row_text(row);
    }
    return text;
}

bool PtyProgram::is_reverse(int row, int column) const {
    if (cell_at(screen_, row, column).attrs.reverse) return true;
    // Palette colour 0 is black and 7 is white.
    return foreground(row, column) == 0 && background(row, column) == 7;
}

bool PtyProgram::is_blink(int row, int column) const {
    return cell_at(screen_, row, column).attrs.blink != 0;
}

int PtyProgram::foreground(int row, int column) const {
    return palette_index(cell_at(screen_, row, column).fg, true);
}

int PtyProgram::background(int row, int column) const {
    return palette_index(cell_at(screen_, row, column).bg, false);
}

int PtyProgram::bells() const {
    return bells_;
}

// `count` is the total since the program started, not since this call: after two bells, wait for 3
// to catch the next.
bool PtyProgram::wait_for_bells(int count, double timeout_seconds) {
    const auto start = SteadyClock::now();
    while (bells_ < count) {
        if (seconds_since(start) >= timeout_seconds) return false;
        pump(kSliceSeconds);
    }
    // Any bell beyond the count would come with the same output: read what is there.
    pump(0);
    return bells_ == count;
}

std::pair<int, int> PtyProgram::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
    return {position.row + 1, position.col + 1};
}

// The terminal is asked while it is open; afterwards the settings pump() saved at its closing
// stand in. After hang_up() on a terminal still open there are none, and the answer is false.
bool PtyProgram::line_mode() const {
    termios settings{};
    if (master_ >= 0) {
        if (::tcgetattr(master_, &settings) != 0) return false;
    } else if (final_settings_) {
        settings = *final_settings_;
    } else {
        return false;
    }
    return (settings.c_lflag & ECHO) != 0 && (settings.c_lflag & ICANON) != 0;
}

bool PtyProgram::handed_back() const {
    // The last occurrence of each sequence decides, so a program may switch back and forth as long
    // as it ends restored. 1049h and 1049l enter and leave the alternate screen, 25l and 25h hide
    // and show the cursor. A program that never entered the alternate screen gets false; one that
    // never hid the cursor must still have shown it once.
    const auto entered = raw_.rfind("\x1b[?1049h");
    const auto left = raw_.rfind("\x1b[?1049l");
    const auto hidden = raw_.rfind("\x1b[?25l");
    const auto shown = raw_.rfind("\x1b[?25h");
    return entered != std::string::npos && left != std::string::npos && left > entered &&
           shown != std::string::npos && (hidden == std::string::npos || shown > hidden) &&
           line_mode();
}

void PtyProgram::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // The model changes first, so output drawn for the new size lands on a screen of that size.
    vterm_set_size(terminal_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Must come before the signal, so that a program asking for the size in answer to it gets the
    // new one.
    if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &size);
    if (!reaped_) ::kill(child_, SIGWINCH);
}

// From here on pump() only sleeps and no more output is recorded, but wait_exit() still works, as
// it follows the process and not the terminal.
void PtyProgram::hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

int PtyProgram::wait_exit(double timeout_seconds) {
    const auto start = SteadyClock::now();
    for (;;) {
        // Reading keeps the program from blocking on a full terminal while it ends.
        pump(kSliceSeconds);
        if (reap(false)) break;
        // A time-out leaves the child running; the destructor ends it.
        if (seconds_since(start) >= timeout_seconds) return -1;
    }
    // Output written just before the end can still be in the terminal. It is read until one slice
    // brings nothing, so the screen and raw_output() are complete.
    while (pump(kSliceSeconds)) {
    }
    return exit_status_;
}

std::string PtyProgram::raw_output() const {
    return raw_;
}

}  // namespace varko::testing
