// The error recovery: every failed file or printer operation is thrown as a Failure (or as a
// FileError of the file layer) and lands in `recover`, which tells its notice, or what failed
// and why, and then the continue prompt.
#pragma once

#include <optional>

#include "frame/session.h"

namespace varko {

// Called inside a catch block: the failure the exception in flight stands for (a Failure, a
// FileError of the file layer, memory running out), or none when it is no failure (a way out
// of a screen), which the caller rethrows. The one place a failure of any kind becomes a Failure.
std::optional<Failure> failure_in_flight();

// Shows what the failure calls for, then the continue prompt; the caller goes on at the main menu,
// or, when the failure costs it nothing (a printer that is not ready), at its own next step.
void recover(const Failure& failure, Session& session);
// Called inside a catch block: recovers from the failure in flight; rethrows anything else.
void recover_in_flight(Session& session);

}  // namespace varko
