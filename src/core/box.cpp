/*
 * Turns a pool of numbers into tickets by listing every six of its positions, keeping the
 * combinations a fixed table names and replacing each position by the pool number there. The pool
 * may come from the caller or from the random draw at the end. Ticket order follows the table, and
 * number order follows the pool.
 */
#include "core/box.h"

#include <algorithm>

#include "core/random.h"

namespace varko {
namespace {

// Chosen so that every pool number stands on 12 of the 16 tickets.
constexpr std::array<int, 16> kBoxOfEight{1,  4,  5,  9,  10, 11, 13, 15,
                                          16, 17, 18, 21, 23, 24, 25, 26};
constexpr std::array<int, 20> kBoxOfTen{1,   24,  28,  32,  42,  43,  69,  82,  85,  99,
                                        106, 111, 132, 140, 144, 147, 152, 174, 192, 210};

}  // namespace

// Needs n of at least 6: below that the first combination already lies past the limits, and the
// loop never meets its end.
std::vector<BoxPositions> box_combinations(int n) {
    std::vector<BoxPositions> combinations;
    BoxPositions positions{1, 2, 3, 4, 5, 6};
    for (;;) {
        combinations.push_back(positions);
        // The next combination: raise the rightmost position that still has room after it.
        int place = numbers_per_ticket - 1;
        // For n = 8 the limits are 3 to 8 from left to right, so after 1 2 3 4 5 8 the fifth
        // position rises and 1 2 3 4 6 7 follows.
        while (place >= 0 &&
               positions[static_cast<std::size_t>(place)] == n - numbers_per_ticket + place + 1)
            --place;
        if (place < 0) return combinations;
        ++positions[static_cast<std::size_t>(place)];
        for (int next = place + 1; next < numbers_per_ticket; ++next)
            positions[static_cast<std::size_t>(next)] =
                positions[static_cast<std::size_t>(next - 1)] + 1;
    }
}

std::span<const int> box_selection(int n) {
    if (n == 8) return kBoxOfEight;
    return kBoxOfTen;
}

// The pool must hold 8 or 10 numbers, since any size but 8 takes the table for ten, whose numbers
// run to 210.
std::vector<Ticket> box_tickets(std::span<const int> pool) {
    const int n = static_cast<int>(pool.size());
    const std::vector<BoxPositions> combinations = box_combinations(n);
    std::vector<Ticket> tickets;
    for (const int combination : box_selection(n)) {
        const BoxPositions& positions = combinations[static_cast<std::size_t>(combination - 1)];
        Ticket ticket{};
        for (std::size_t j = 0; j < ticket.size(); ++j)
            ticket[j] = pool[static_cast<std::size_t>(positions[j] - 1)];
        tickets.push_back(ticket);
    }
    return tickets;
}

std::vector<int> box_random_pool(RandomSource& random, int n, int maxnum) {
    std::vector<int> pool;
    // A repeated number is drawn again, so n must not exceed the different numbers the source can
    // give.
    while (static_cast<int>(pool.size()) < n) {
        const int number = random_number_up_to(random, maxnum);
        if (std::find(pool.begin(), pool.end(), number) == pool.end()) pool.push_back(number);
    }
    std::sort(pool.begin(), pool.end());
    return pool;
}

}  // namespace varko
