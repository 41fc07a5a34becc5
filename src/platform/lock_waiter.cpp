/*
 * Paces the retries for a held lock: each call measures the time waited, throws at the limit,
 * shows a due notice, then pauses.
 */
#include "platform/lock_waiter.h"

#include <utility>

namespace varko {

LockWaiter::LockWaiter(Clock& clock, std::string file, double limit_seconds,
                       std::function<void()> pause)
    : clock_(clock),
      file_(std::move(file)),
      limit_seconds_(limit_seconds),
      pause_(std::move(pause)) {}

void LockWaiter::notice_after(double seconds, std::function<void()> show) {
    notice_seconds_ = seconds;
    show_notice_ = std::move(show);
}

void LockWaiter::operator()() {
    const double now = clock_.monotonic_seconds();
    // Time counts from the first call, not from construction, and is never reset.
    if (!start_) start_ = now;
    const double waited = now - *start_;
    if (waited >= limit_seconds_) throw LockGivenUp{lock_held_reason(file_, limit_seconds_)};
    // Emptied before it is called, so it cannot run twice even if it throws.
    if (show_notice_ && waited >= notice_seconds_) std::exchange(show_notice_, {})();
    if (pause_) {
        pause_();
    } else {
        clock_.sleep_for(kLockRetryInterval);
    }
}

}  // namespace varko
