// The seams to the world outside the screen: the clock, the random source (an interface of the
// core), the printer and starting another program. Each has a real implementation here and a double
// in the tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/random.h"

namespace varko {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds on a clock that never goes backwards.
    virtual double monotonic_seconds() = 0;
    virtual Date today() = 0;
    // Lets `wait` pass on this clock (a fake clock only moves on).
    virtual void sleep_for(std::chrono::milliseconds wait) = 0;
};

// What became of one printout.
struct PrintResult {
    bool printed = true;
    // Why it was not printed: the spooler's first line of error output, or why the spooler
    // could not be started.
    std::string reason;
};

class Printer {
  public:
    virtual ~Printer() = default;
    // Hands one whole printout over as one job.
    virtual PrintResult print(std::string_view job) = 0;
};

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // Replaces the running program with `program`; returns only when it could not be started,
    // with the system's reason.
    virtual std::string replace_with(const std::string& program) = 0;
};

std::unique_ptr<Clock> make_system_clock();
std::unique_ptr<RandomSource> make_system_random();
// A write to a pipe whose reader has gone fails with EPIPE instead of ending the program.
void ignore_broken_pipes();
// Each printout goes to the system's print spooler `lp` on its standard input; its error output
// is kept for the reason of a failure.
std::unique_ptr<Printer> make_spooler_printer();
// Looks for the program beside the running executable first, then in the current directory,
// and starts it with `arguments` (the data folder chosen on the command line).
std::unique_ptr<ProgramStarter> make_exec_starter(std::vector<std::string> arguments = {});

}  // namespace varko
