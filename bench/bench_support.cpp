/*
 * Times work against a reference loop in the same benchmark iterations, and runs screens on
 * scripted keys over a temporary folder. Each iteration yields one wall time and one CPU time for
 * the work and one CPU time for the reference, and their medians become the counters. For screens,
 * BenchFolder loads the script into its console and hands that console and its platform to a new
 * session, whose waits then use up the keys.
 */
#include "bench_support.h"
#include "editions/profiles.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "frame/profile.h"
#include "platform/files.h"

namespace varko::bench {
namespace {

std::filesystem::path make_folder() {
    // mkdtemp writes the name it picks over the X's, so the pattern has to be a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Takes seconds by value, so sorting leaves the caller's order alone. An even count gives the
// upper middle: of 1, 2, 3 and 4 ms, index 2 gives 3.
double median_ms(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] * 1e3;
}

// Counts the calling thread only, so time spent blocked, or work done on other threads, is not in
// it.
double thread_cpu_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void time_beside_reference(benchmark::State& state, const std::function<void()>& work,
                           const std::function<void()>& reference) {
    // The empty function tests false in the longer overload, which then skips both preparations.
    time_beside_reference(state, {}, work, reference);
}

void time_beside_reference(benchmark::State& state, const std::function<void()>& prepare,
                           const std::function<void()>& work,
                           const std::function<void()>& reference) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> work_times;
    std::vector<double> work_cpu_times;
    std::vector<double> reference_times;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        // The CPU clock is read outside the wall clock's interval, so its own cost stays out of
        // "ms".
        const double cpu_start = thread_cpu_seconds();
        const auto start = Clock::now();
        work();
        work_times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        work_cpu_times.push_back(thread_cpu_seconds() - cpu_start);
        state.PauseTiming();
        // The work may have changed its files, so the reference needs them set up again to start
        // from the same state.
        if (prepare) prepare();
        const double reference_start = thread_cpu_seconds();
        reference();
        reference_times.push_back(thread_cpu_seconds() - reference_start);
        state.ResumeTiming();
    }
    const double work_cpu_ms = median_ms(work_cpu_times);
    const double reference_ms = median_ms(reference_times);
    state.counters["ms"] = median_ms(work_times);
    state.counters["cpu_ms"] = work_cpu_ms;
    state.counters["reference_ms"] = reference_ms;
    // A ratio of the two medians, not a median of ratios: 6 ms over 4 ms gives 1.5. A reference
    // time of 0 gives 0 instead of a division by zero.
    state.counters["ratio"] = reference_ms > 0 ? work_cpu_ms / reference_ms : 0;
}

std::chrono::steady_clock::time_point look_as_a_terminal_does(int input) {
    const auto now = std::chrono::steady_clock::now();
    // The zero timeout makes poll return at once. Its result is dropped because only the cost of
    // the call is wanted.
    pollfd watched{input, POLLIN, 0};
    ::poll(&watched, 1, 0);
    return now;
}

// Paced like the terminal's looks, about 60 a second.
ScriptedConsole::ScriptedConsole(std::optional<Key> after_script)
    : after_script_(after_script), pacer_(std::chrono::microseconds(16667)) {
    // The write end stays open until destruction; closing it earlier would make poll report a
    // hang-up on the read end.
    if (::pipe2(input_.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

ScriptedConsole::~ScriptedConsole() {
    ::close(input_[0]);
    ::close(input_[1]);
}

// Returns at once whatever wait is asked for, so a screen's pauses add no time to a run.
std::optional<Key> ScriptedConsole::poll_key(std::chrono::milliseconds) {
    pacer_.restart();
    ++looks_;
    look_as_a_terminal_does(input_[0]);
    return std::nullopt;
}

std::optional<Key> ScriptedConsole::poll_key_between_steps() {
    ++looks_;
    // The pacer gets the time this look has already read, so no second clock read is added.
    pacer_.looked(look_as_a_terminal_does(input_[0]));
    return std::nullopt;
}

Key ScriptedConsole::wait_key() {
    pacer_.restart();
    // The key for after the script is never used up, so a screen that keeps waiting gets it every
    // time.
    if (keys_.empty()) {
        if (!after_script_) throw std::runtime_error("the script ran out");
        return *after_script_;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// `platform_` is built from the other members, so it must stay declared after them.
BenchFolder::BenchFolder(std::optional<Key> after_script)
    : folder_(make_folder()),
      console_(after_script),
      platform_{clock_, random_, printer_, starter_, DataFolder(folder_)} {}

BenchFolder::~BenchFolder() {
    std::filesystem::remove_all(folder_);
}

void BenchFolder::write(std::string_view name, std::string_view bytes) const {
    replace_file(folder_ / name, bytes);
}

void BenchFolder::run(std::string_view keys, const std::function<void(Session&)>& screen) {
    // Replaces keys left over from an earlier run. The session is new each time, but the folder's
    // files, the random sequence and the look count carry on between runs.
    console_.script(keys);
    Session session(lotto_profile(), console_, platform_);
    add_feature_set_up(session);
    session.set_up_working_state();
    // GoTo is how a screen leaves for a menu, so it ends the run normally; other exceptions, such
    // as a script running out, reach the caller.
    try {
        screen(session);
    } catch (const GoTo&) {
    }
}

}  // namespace varko::bench
