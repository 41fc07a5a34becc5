// The real clock and random source.
#include <chrono>
#include <csignal>
#include <ctime>
#include <random>
#include <thread>

#include "platform/platform.h"

namespace varko {
namespace {

class SystemClock final : public Clock {
  public:
    double monotonic_seconds() override {
        // The epoch of this clock is arbitrary, so only differences between two readings mean
        // anything.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double>(now).count();
    }

    Date today() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
        return date_of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }

    void sleep_for(std::chrono::milliseconds wait) override { std::this_thread::sleep_for(wait); }
};

class SystemRandom final : public RandomSource {
  public:
    void reseed() override {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy(),
                           entropy(), entropy(), entropy(), entropy()};
        generator_.seed(seed);
    }

    // The largest shifted value, 2^53 - 1, still gives a result just below 1, so 1 itself is never
    // returned.
    double next_unit() override {
        // The top 53 bits make a double in [0, 1) with every value equally likely.
        return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
    }

  private:
    std::mt19937_64 generator_;
};

}  // namespace

std::unique_ptr<Clock> make_system_clock() {
    return std::make_unique<SystemClock>();
}

std::unique_ptr<RandomSource> make_system_random() {
    auto random = std::make_unique<SystemRandom>();
    // A default-constructed mt19937_64 has a fixed seed; without this every run would draw the
    // same sequence.
    random->reseed();
    return random;
}

void ignore_broken_pipes() {
    // Applies to the whole process, and an ignored signal stays ignored across exec, so a started
    // program inherits it unless it is reset.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace varko
