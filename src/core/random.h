// Random numbers of the game. Every random choice of the program goes through
// random_number_up_to, so a seeded source gives the same tickets, pools and draws again. The
// source is an interface of the core's own: the platform's real source and the tests' doubles
// implement it.
#pragma once

#include <cstdint>
#include <random>

namespace varko {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Starts a new sequence; the real source takes its seed from a high-entropy source.
    virtual void reseed() = 0;
    // A value uniformly distributed in [0, 1).
    virtual double next_unit() = 0;
};

// A source that gives the same values again from the same seed, so a run told its seed can be
// run again; reseed() starts the seed's sequence over. The values are made as the platform's
// real source makes them, from the top 53 bits of a 64-bit Mersenne Twister.
class RepeatableRandom final : public RandomSource {
  public:
    explicit RepeatableRandom(std::uint64_t seed) : seed_(seed), generator_(seed) {}
    void reseed() override { generator_.seed(seed_); }
    double next_unit() override { return static_cast<double>(generator_() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t seed_;
    std::mt19937_64 generator_;
};

// A whole number from 1 to `limit`: a number from 1 to 100 is drawn, and drawn again while it
// is above the limit. Redrawing, not scaling, keeps every number equally likely.
int random_number_up_to(RandomSource& random, int limit);

}  // namespace varko
