#include "frame/recovery.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/prompts.h"

namespace varko {

std::optional<Failure> failure_in_flight() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const FileError& error) {
        return Failure{FailureKind::Other, "", error.what};
    } catch (const std::bad_alloc&) {
        return Failure{FailureKind::Other, "", "Not enough memory"};
    } catch (const std::length_error&) {
        return Failure{FailureKind::Other, "", "Not enough memory"};
    } catch (...) {
        return std::nullopt;
    }
}

namespace {

// Below "Printer is not ready...", with a blank row between.
constexpr int kPrinterReasonRow = 14;

// The detail cut to `width` characters, anything that is no printable character shown as "?":
// a file name typed by the player or a system's reason never moves the cursor.
std::string printable_line(std::string_view detail, int width) {
    std::string line(detail.substr(0, static_cast<std::size_t>(width)));
    for (char& c : line) {
        if (c < ' ' || c > '~') c = '?';
    }
    return line;
}

}  // namespace

void recover(const Failure& failure, Session& session) {
    Screen& screen = session.screen();
    if (!failure.notice.empty()) {
        session.bell();
        screen.color(kNormal);
        screen.clear();
        screen.put(12, 2, failure.notice);
        // The spooler's own words say what to mend: no printer chosen, no spooler at all.
        if (failure.kind == FailureKind::PrinterNotReady && !failure.detail.empty()) {
            screen.put(kPrinterReasonRow, 2, printable_line(failure.detail, kColumns - 1));
            // lp says "No default destination" both when no scheduler answers and when no
            // printer is chosen: the two checks below tell them apart.
            screen.put(kPrinterReasonRow + 1, 2,
                       "Check the spooler: lpstat -r (is it running?), lpstat -d (the default "
                       "printer)");
        }
    } else {
        // The failed screen stays, but not its own prompts beside or below this one; one line
        // says what failed and why, so a lost save is never silent.
        screen.color(kNormal);
        screen.blank(23, 1, kColumns);
        screen.blank(24, 1, kColumns);
        if (!failure.detail.empty()) {
            screen.blank(12, 1, kColumns);
            screen.put(12, 2, printable_line(failure.detail, kColumns - 1));
        }
    }
    screen.put(23, 2, "Press <ENTER KEY> to Continue...", kReverse);
    wait_enter(session.console);
    screen.clear();
}

void recover_in_flight(Session& session) {
    const std::optional<Failure> failure = failure_in_flight();
    if (!failure) throw;
    recover(*failure, session);
}

}  // namespace varko
