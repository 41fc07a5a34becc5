// The sets of six of the QUICK PICK menu, as pure functions over numbers: the hot list ordered
// into levels of equal counts, the hot and cold sets filled from those levels, and the random
// set. Every random choice is a draw of random_number_up_to from the source passed in.
#pragma once

#include <span>
#include <vector>

#include "core/random.h"
#include "core/ticket.h"

namespace varko {

// The numbers that share one count, in the order they were taken (highest number first).
struct CountLevel {
    long count = 0;
    std::vector<int> members;
    friend bool operator==(const CountLevel&, const CountLevel&) = default;
};

// Hot: only the numbers drawn at least once take part. Cold: every number, zeros included.
enum class CountMode { Hot, Cold };

// The numbers 1..counts.size() - 1 (counts[n] for number n, counts[0] unused, none negative)
// by count descending, ties by number descending, gathered into levels of strictly
// decreasing counts.
std::vector<CountLevel> order_by_count(std::span<const long> counts, CountMode mode);

// Six places filled from the levels, the highest count first (hot) or the lowest first (cold).
// A level with more members than free places fills them with members chosen at random, unless
// one place is left, which takes the level's highest member. Places nothing fills hold 0.
// The set is in the order filled; the screen sorts it.
Ticket pick_hot_set(std::span<const CountLevel> levels, RandomSource& random);
Ticket pick_cold_set(std::span<const CountLevel> levels, RandomSource& random);

// Six different random numbers of 1..maxnum, in the order drawn.
Ticket pick_random_set(RandomSource& random, int maxnum);

}  // namespace varko
