// The benchmarks' side of the platform: a console fed by a key script, a clock stopped on one
// day, a repeatable random source, a printer and a program starter that do nothing, and a
// temporary data folder to run screens in.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "frame/session.h"
#include "platform/console.h"
#include "platform/platform.h"

namespace varko::bench {

// What a look at a terminal costs: a clock read and a check for a waiting byte on `input`.
// Returns the time read.
std::chrono::steady_clock::time_point look_as_a_terminal_does(int input);

// Waits take the scripted keys in order; polls see no key, so a run is never interrupted. A
// poll pays what the terminal's does (a clock read and a check of an input that stays empty),
// and the looks between a computation's steps are paced as the terminal paces them.
class ScriptedConsole final : public Console {
  public:
    // `after_script`: the key every wait gets once the script has run out; without one,
    // running out is an error.
    explicit ScriptedConsole(std::optional<Key> after_script = std::nullopt);
    ~ScriptedConsole() override;
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    void script(std::string_view keys) { keys_.assign(keys.begin(), keys.end()); }

    Key wait_key() override;
    std::optional<Key> poll_key(std::chrono::milliseconds) override;
    bool step_ends_with_look() override { return pacer_.step(); }
    std::optional<Key> poll_key_between_steps() override;
    void bell() override {}

    long looks() const { return looks_; }  // polls and looks between steps so far
    int input() const { return input_[0]; }

  private:
    std::deque<Key> keys_;
    std::optional<Key> after_script_;
    std::array<int, 2> input_{-1, -1};  // a pipe nothing is written to
    StepPacer pacer_;
    long looks_ = 0;
};

class FixedClock final : public Clock {
  public:
    double monotonic_seconds() override { return 0; }
    Date today() override { return date_of(1992, 10, 15); }
    void sleep_for(std::chrono::milliseconds) override {}
};

// The same good-quality sequence from a fixed seed on every run.
class GeneratorRandom final : public RandomSource {
  public:
    void reseed() override { generator_.seed(7); }
    double next_unit() override { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 generator_{7};
};

class NoPrinter final : public Printer {
  public:
    PrintResult print(std::string_view) override { return {}; }
};

class NoStarter final : public ProgramStarter {
  public:
    std::string replace_with(const std::string&) override { return "not started"; }
};

// A fresh temporary data folder, removed at destruction, with the platform over it.
class BenchFolder {
  public:
    explicit BenchFolder(std::optional<Key> after_script = std::nullopt);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path_of(std::string_view name) const { return folder_ / name; }
    // Replaces the file `name` of the folder with `bytes`.
    void write(std::string_view name, std::string_view bytes) const;

    // Runs `screen` with `keys` on a freshly set-up session until it leaves for a menu.
    void run(std::string_view keys, const std::function<void(Session&)>& screen);

    long console_looks() const { return console_.looks(); }
    int console_input() const { return console_.input(); }

  private:
    std::filesystem::path folder_;
    ScriptedConsole console_;
    FixedClock clock_;
    GeneratorRandom random_;
    NoPrinter printer_;
    NoStarter starter_;
    Platform platform_;
};

// The most bytes operator new held at once since start(), beyond what it held at start(): the
// benchmark program counts every allocation of its own.
class HeapPeak {
  public:
    void start();
    long long bytes() const;

  private:
    long long start_ = 0;
};

// Runs `work` as the benchmark's timed body and, between its iterations and untimed, the plain
// `reference` loop doing the same work, so both meet the same machine. Sets the counters "ms"
// (wall) and "cpu_ms" of the work, "reference_ms" (CPU) and "ratio", the work's CPU time over
// the reference's, all medians. Waiting for the disk to take a write counts in "ms" only.
void time_beside_reference(benchmark::State& state, const std::function<void()>& work,
                           const std::function<void()>& reference);
// The same for work that changes the files it reads: `prepare`, untimed, sets them up again
// before each run of the work and of the reference.
void time_beside_reference(benchmark::State& state, const std::function<void()>& prepare,
                           const std::function<void()>& work,
                           const std::function<void()>& reference);

}  // namespace varko::bench
