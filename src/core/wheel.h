// The wheel as pure functions over numbers: tickets that all hold the same one to five keys,
// the other numbers of the game spread over them in random order, each once, and a last ticket
// completed with random fillers when those numbers do not fill it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "core/random.h"
#include "core/ticket.h"

namespace varko {

inline constexpr int kMostWheelKeys = 5;

// The numbers used so far, in order of use: the keys first, then every number drawn. It never
// holds a number twice.
struct WheelPool {
    std::vector<int> numbers;
    bool holds(int number) const;
};

// How `key_count` keys wheel the numbers 1..maxnum.
struct WheelShape {
    int full_tickets = 0;    // tickets of the keys and 6 - K drawn numbers
    int left_over = 0;       // numbers drawn after the last full ticket
    int fillers = 0;         // random numbers completing the last ticket
    int tickets_in_all = 0;  // the full tickets and the last one, when there is one
};
WheelShape wheel_shape(int key_count, int maxnum);

// Appends a random number of 1..maxnum that the pool does not hold yet.
void draw_unused_number(WheelPool& pool, RandomSource& random, int maxnum);

// The keys and the ticket's other numbers, sorted ascending.
Ticket finish_wheel_ticket(std::span<const int> keys, std::span<const int> others);

// The keys, the left-over numbers and random fillers of 1..maxnum that differ from both and
// from each other (they may repeat numbers of earlier tickets), sorted ascending.
Ticket make_last_ticket(std::span<const int> keys, std::span<const int> left_over,
                        RandomSource& random, int maxnum);

// Every ticket of the wheel around `keys` (1 to 5 different numbers of 1..maxnum), in the
// order made; `on_ticket(t)` is told as ticket t is counted (the last one before its fillers
// are drawn).
std::vector<Ticket> wheel_tickets(std::span<const int> keys, int maxnum, RandomSource& random,
                                  const std::function<void(int t)>& on_ticket = {});

}  // namespace varko
