// Boxing as pure functions over numbers: a pool of 8 or 10 numbers played with a fixed set of
// 16 or 20 of its six-number combinations, named by their numbers in lexicographic order.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/random.h"
#include "core/ticket.h"

namespace varko {

// Positions 1..n of the ascending pool.
using BoxPositions = std::array<int, numbers_per_ticket>;

// Every six of the positions 1..n in lexicographic order: combination number c is element
// c - 1 (28 for n = 8, 210 for n = 10).
std::vector<BoxPositions> box_combinations(int n);

// The combination numbers a box of n (8 or 10) keeps, in ticket order; 2n of them.
std::span<const int> box_selection(int n);

// The 2n tickets of an ascending pool of n numbers, each ascending.
std::vector<Ticket> box_tickets(std::span<const int> pool);

// n different random numbers of 1..maxnum, ascending.
std::vector<int> box_random_pool(RandomSource& random, int n, int maxnum);

}  // namespace varko
