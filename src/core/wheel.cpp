/*
 * Builds a wheel by drawing the non-key numbers without repeats from one growing pool and cutting
 * its tail into tickets. wheel_shape fixes beforehand how many draws are made, wheel_tickets makes
 * them, and make_last_ticket fills up a short remainder from a pool of its own.
 */
#include "core/wheel.h"

#include <algorithm>

#include "core/random.h"

namespace varko {

bool WheelPool::holds(int number) const {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

WheelShape wheel_shape(int key_count, int maxnum) {
    // At least one place must be free, or the division below is by zero. With 2 keys and maxnum
    // 49, 47 numbers go into 4 places: 11 full tickets, 3 left over, 1 filler, 12 tickets in all.
    const int places = numbers_per_ticket - key_count;
    const int others = maxnum - key_count;
    WheelShape shape;
    shape.full_tickets = others / places;
    shape.left_over = others - shape.full_tickets * places;
    shape.fillers = shape.left_over > 0 ? places - shape.left_over : 0;
    shape.tickets_in_all = shape.full_tickets + (shape.left_over > 0 ? 1 : 0);
    return shape;
}

void draw_unused_number(WheelPool& pool, RandomSource& random, int maxnum) {
    int number = 0;
    // Redraws until the number is new, so the pool must still lack some number of 1..maxnum or the
    // loop never ends.
    do {
        number = random_number_up_to(random, maxnum);
    } while (pool.holds(number));
    pool.numbers.push_back(number);
}

Ticket finish_wheel_ticket(std::span<const int> keys, std::span<const int> others) {
    Ticket ticket{};
    // Keys and others together must not exceed six, as the copies do not check the ticket's size.
    const auto after_keys = std::copy(keys.begin(), keys.end(), ticket.begin());
    std::copy(others.begin(), others.end(), after_keys);
    sort_six(ticket);
    return ticket;
}

Ticket make_last_ticket(std::span<const int> keys, std::span<const int> left_over,
                        RandomSource& random, int maxnum) {
    // A separate pool is needed: by now the caller's holds every number of 1..maxnum, and drawing
    // a filler from it would never end.
    WheelPool taken;
    taken.numbers.assign(keys.begin(), keys.end());
    taken.numbers.insert(taken.numbers.end(), left_over.begin(), left_over.end());
    while (taken.numbers.size() < static_cast<std::size_t>(numbers_per_ticket))
        draw_unused_number(taken, random, maxnum);
    const std::span<const int> drawn(taken.numbers);
    return finish_wheel_ticket(keys, drawn.subspan(keys.size()));
}

std::vector<Ticket> wheel_tickets(std::span<const int> keys, int maxnum, RandomSource& random,
                                  const std::function<void(int t)>& on_ticket) {
    const int key_count = static_cast<int>(keys.size());
    const std::size_t places = static_cast<std::size_t>(numbers_per_ticket - key_count);
    const WheelShape shape = wheel_shape(key_count, maxnum);
    WheelPool pool;
    pool.numbers.assign(keys.begin(), keys.end());
    std::vector<Ticket> tickets;
    const auto tell = [&on_ticket](int t) {
        // Calling an empty std::function throws, and the callback is optional.
        if (on_ticket) on_ticket(t);
    };
    for (int t = 1; t <= shape.full_tickets; ++t) {
        for (std::size_t place = 0; place < places; ++place)
            draw_unused_number(pool, random, maxnum);
        tell(t);
        // The span is taken anew for each ticket because drawing appends to the vector and may
        // move its storage.
        const std::span<const int> used(pool.numbers);
        tickets.push_back(finish_wheel_ticket(keys, used.last(places)));
    }
    if (shape.left_over > 0) {
        // The numbers no full ticket took are drawn on, in the same order of use, and the last
        // ticket is counted before its fillers are drawn.
        for (int k = 0; k < shape.left_over; ++k)
            draw_unused_number(pool, random, maxnum);
        tell(shape.full_tickets + 1);
        const std::span<const int> used(pool.numbers);
        tickets.push_back(make_last_ticket(
            keys, used.last(static_cast<std::size_t>(shape.left_over)), random, maxnum));
    }
    return tickets;
}

}  // namespace varko
