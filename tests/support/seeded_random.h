// A random source of good statistical quality that repeats its sequence from a fixed seed, for
// tests that count how often each choice comes up.
#pragma once

#include <random>

#include "platform/platform.h"

namespace varko::testing {

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(unsigned seed = 1) : seed_(seed), generator_(seed) {}
    void reseed() override { generator_.seed(seed_); }
    double next_unit() override { return unit_(generator_); }

  private:
    unsigned seed_;
    std::mt19937 generator_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

}  // namespace varko::testing
