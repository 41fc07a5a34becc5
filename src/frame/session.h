// The session every screen works in: the edition's profile, the console, the platform seams and
// the working state the screens share. A screen returns where to go next; abandoning it from a
// prompt deep inside is thrown as GoTo, and a failed file or printer operation as Failure; one
// loop runs the next screen and catches both (see program.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/group_formats.h"
#include "core/ticket.h"
#include "frame/profile.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

class Session;

struct Next;
// A menu (or any screen) that a way out of a screen leads to.
using MenuScreen = Next (*)(Session&);
// The main menu, which the frame draws from the table the edition gives it.
inline constexpr MenuScreen kMainMenu = nullptr;

// Where a screen goes when it ends: the menu to show next, the main menu when none is named.
// The working state is reset on the way.
struct Next {
    MenuScreen menu = kMainMenu;
    friend bool operator==(const Next&, const Next&) = default;
};

// Thrown to abandon the current screen from a prompt deep inside it (a 0 or an empty answer) for
// a menu; the working state is reset on the way.
struct GoTo {
    MenuScreen menu = kMainMenu;
};

enum class FailureKind { FileNotFound, PrinterNotReady, Other };

// A failed file or device operation, handed to the error recovery. One with a notice is told by
// that notice alone on a cleared screen, with a beep ("No Group Files Exist"), and for the
// printer the spooler's reason (`detail`) below it; one without takes the general path, a line
// saying what failed and why (`detail`).
struct Failure {
    FailureKind kind = FailureKind::Other;
    std::string notice;
    std::string detail;
};

// Every printout that the printer refuses is told so.
inline constexpr std::string_view kPrinterNotReady = "Printer is not ready...";

// Everything the screens share. A reset builds a new one, which closes the win list.
struct WorkingState {
    std::vector<GroupTicket> tickets;  // the group's tickets in order
    GroupDirectory directory;
    std::string group_name;
    int chosen_slot = 0;
    std::vector<long> hot_counts;  // 1..MAXNUM, index 0 unused
    std::optional<RecordFile> win_list;
    // Why the win list could not be opened for writing; it is then read-only or not open.
    std::optional<FileError> win_list_error;
};

// How long a lock another program in the folder holds is waited for before the operation that
// needs it gives up.
inline constexpr double kLockWaitSeconds = 60;

struct Platform {
    Clock& clock;
    RandomSource& random;
    Printer& printer;
    ProgramStarter& starter;
    DataFolder folder;
    double lock_wait_seconds = kLockWaitSeconds;
};

class Session {
  public:
    Session(const GameProfile& profile, Console& console, Platform& platform);

    const GameProfile& profile;
    Console& console;
    Platform& platform;
    WorkingState state;

    Screen& screen() { return console.screen(); }
    std::filesystem::path path_of(std::string_view file_name) const {
        return platform.folder.path_of(file_name);
    }

    // Clears the screen, makes fresh values, reseeds the random generator and
    // opens the win list (creating it empty). A win list that cannot be written fails once with
    // its reason; later set-ups that meet the same problem go on quietly.
    void set_up_working_state();
    // Discards the whole working state, closing its files, then sets it up again.
    void reset_working_state();
    // Held while files that other programs in the folder also change are read, changed and
    // written back; never held while a key is awaited. While another program holds it, a notice
    // says so after a second; an ending signal ends the wait, and after lock_wait_seconds the
    // operation fails with the reason, nothing written.
    FileLock lock_data_folder();
    // The win list's own lock, waited for in the same way.
    RecordFile::Lock lock_win_list(const RecordFile& file);

    void bell() { console.bell(); }

  private:
    void open_win_list();

    bool temporaries_checked_ = false;
    std::string reported_win_list_problem_;  // kept across resets
};

// Abandons the current screen for the main menu (the working state is reset on the way).
[[noreturn]] void return_to_main_menu();

// A failure with no message of its own: the recovery's general path. `detail` says what failed.
[[noreturn]] void fail(std::string detail);

}  // namespace varko
