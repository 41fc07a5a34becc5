// The error recovery: what a failed file or printer operation turns into. A reader that may
// supply an empty file itself is told so by its caller; every failure is thrown as a Failure
// and lands in `recover`, which shows the message and the continue prompt.
#pragma once

#include <optional>

#include "frame/session.h"

namespace varko {

enum class RecoveryAction {
    NoGroupFiles,     // "No Group Files Exist"
    HotListNotSetUp,  // "Hot List has not been set up yet"
    PrinterNotReady,  // "Printer is not ready...", the spooler's reason below
    GroupListEmpty,   // "Group File List is Empty..."
    ContinueOnly,     // a line naming the failure and its reason, no beep
};

RecoveryAction recovery_action(FailureKind kind, Operation operation);

// Called inside a catch block: the failure the exception in flight stands for (a Failure, a
// FileError of the file layer, memory running out), or none when it is no failure (a way out
// of a screen), which the caller rethrows. The one place a failure of any kind becomes a Failure.
std::optional<Failure> failure_in_flight();

// Shows what the failure calls for, then the continue prompt; the caller goes on at the main menu
// (the wheel and the box, after a printer that is not ready, at their save question).
void recover(const Failure& failure, Session& session);
// Called inside a catch block: recovers from the failure in flight; rethrows anything else.
void recover_in_flight(Session& session);

}  // namespace varko
