// Waiting for a lock another program in the folder holds, on the injected clock: the screens
// and the commands both wait through it. Between tries it pauses (the screens poll the keyboard,
// the commands sleep), it may show a notice once the wait has lasted a while, and it gives up
// with the reason as soon as the wait reaches its limit.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace varko {

// How long the waiter pauses between two tries; a wait overruns its limit by at most this.
inline constexpr std::chrono::milliseconds kLockRetryInterval{50};

// Thrown by the waiter when it gives up; each caller turns it into its own failure.
struct LockGivenUp {
    std::string reason;  // lock_held_reason of the file and the limit
};

class LockWaiter {
  public:
    // Without a `pause`, the waiter sleeps on the clock between tries.
    LockWaiter(Clock& clock, std::string file, double limit_seconds,
               std::function<void()> pause = {});
    LockWaiter(const LockWaiter&) = delete;
    LockWaiter& operator=(const LockWaiter&) = delete;

    // Calls `show` once, at the first try after the wait has lasted `seconds`.
    void notice_after(double seconds, std::function<void()> show);

    // One wait between two tries (a LockWait); throws LockGivenUp at the limit.
    void operator()();
    LockWait wait() { return std::ref(*this); }

  private:
    Clock& clock_;
    std::string file_;
    double limit_seconds_;
    std::function<void()> pause_;
    double notice_seconds_ = 0;
    std::function<void()> show_notice_;
    std::optional<double> start_;
};

}  // namespace varko
