// The session every screen works in: the edition's profile, the console, the platform seams and
// the working values the features keep in it. A screen returns where to go next; abandoning it
// from a prompt deep inside is thrown as GoTo, and a failed file or printer operation as Failure;
// one loop runs the next screen and catches both (see program.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/feature_values.h"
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

    Screen& screen() { return console.screen(); }
    std::filesystem::path path_of(std::string_view file_name) const {
        return platform.folder.path_of(file_name);
    }

    // The features' working value of type T (see feature_values.h): fresh after every reset.
    template <class T>
    T& value() {
        return values_.get<T>();
    }

    // Adds a step to every set-up, after the screen is cleared and the random generator
    // reseeded (the win list's opening is one). The steps run in the order they were added; one
    // that throws ends the set-up there, with its failure.
    void on_reset(std::function<void(Session&)> step);
    // Clears the screen, reseeds the random generator and runs the reset steps.
    void set_up_working_state();
    // Makes every working value fresh, letting go of the files they hold, then sets up again.
    void reset_working_state();
    // Held while files that other programs in the folder also change are read, changed and
    // written back; never held while a key is awaited. While another program holds it, a notice
    // says so after a second; an ending signal ends the wait, and after lock_wait_seconds the
    // operation fails with the reason, nothing written.
    FileLock lock_data_folder();
    // A record file's own lock (the win list's), waited for in the same way; a wait given up
    // names the file `file_name`.
    RecordFile::Lock lock_record_file(const RecordFile& file, std::string file_name);

    void bell() { console.bell(); }

  private:
    FeatureValues values_;
    std::vector<std::function<void(Session&)>> reset_steps_;
    bool temporaries_checked_ = false;
};

// Abandons the current screen for the main menu (the working state is reset on the way).
[[noreturn]] void return_to_main_menu();

// A failure with no message of its own: the recovery's general path. `detail` says what failed.
[[noreturn]] void fail(std::string detail);

}  // namespace varko
