// Random numbers of the game. Every random choice of the program goes through
// random_number_up_to, so a seeded source gives the same tickets, pools and draws again. The
// source is an interface of the core's own: the platform's real source and the tests' doubles
// implement it.
#pragma once

namespace varko {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Starts a new sequence; the real source takes its seed from a high-entropy source.
    virtual void reseed() = 0;
    // A value uniformly distributed in [0, 1).
    virtual double next_unit() = 0;
};

// A whole number from 1 to `limit`: a number from 1 to 100 is drawn, and drawn again while it
// is above the limit. Redrawing, not scaling, keeps every number equally likely.
int random_number_up_to(RandomSource& random, int limit);

}  // namespace varko
