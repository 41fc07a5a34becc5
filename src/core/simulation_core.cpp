/*
 * Draws random games and scores a whole group of tickets against each one. DrawNumbers cuts random
 * values into small numbers and collects a draw as a bit set, where bit n stands for number n.
 * SimulationTickets is prepared once, with a row of ticket bits for each number;
 * simulation_score_draw picks the rows of the winning numbers and count_classes adds them up, 64
 * tickets at a time. simulation_run repeats this with one DrawNumbers and gathers the results in
 * SimulationTotals.
 */
#include "core/simulation_core.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "core/random.h"

namespace varko {
namespace {

// Stays below the 53 bits of precision of a double, so scaling a value loses none of the bits
// taken.
constexpr int kBitsPerValue = 48;

}  // namespace

// Each member is computed from those before it, so their declaration order matters. For 49, width_
// is 6, per_value_ 8 and mask_ 63. The lower clamp leaves a seventh number for the bonus; without
// one, next_draw would never end.
DrawNumbers::DrawNumbers(RandomSource& random, int maxnum)
    : random_(random),
      maxnum_(std::clamp(maxnum, numbers_per_ticket + 1, kHighestDrawable)),
      width_(std::bit_width(static_cast<unsigned>(maxnum_ - 1))),
      per_value_(kBitsPerValue / width_),
      mask_((std::uint64_t{1} << width_) - 1),
      scale_(std::ldexp(1.0, width_ * per_value_)),
      most_((std::uint64_t{1} << (width_ * per_value_)) - 1) {}

void DrawNumbers::refill() {
    // The value's leading bits as a whole number; a source of 53-bit values (the platform's)
    // gives every pattern equally often.
    const double value = std::clamp(random_.next_unit(), 0.0, 1.0);
    // A value of exactly 1.0 would scale to one more than the pieces can hold; the minimum brings
    // it back to all ones.
    bits_ = std::min(static_cast<std::uint64_t>(value * scale_), most_);
    left_ = per_value_;
}

std::uint64_t DrawNumbers::next_draw(int& bonus) {
    std::uint64_t drawn = 0;
    int count = 0;
    // The loop works on copies of the members. refill() writes the members, so the copies are
    // reloaded after it.
    std::uint64_t bits = bits_;
    int left = left_;
    while (count < numbers_per_ticket) {
        if (left == 0) {
            refill();
            bits = bits_;
            left = left_;
        }
        --left;
        const int number = static_cast<int>((bits >> (width_ * left)) & mask_) + 1;
        // Shifted from 2, the bit of 64 (a piece past every game) stays defined.
        const std::uint64_t bit = std::uint64_t{2} << (number - 1);
        // A plain & evaluates both tests without a branch; a number above the game or already
        // drawn is not fresh.
        const bool fresh = (number <= maxnum_) & ((drawn & bit) == 0);
        // Subtracting 1 from 0 gives all ones and keeps the bit; subtracting 0 gives a zero mask
        // and drops it.
        drawn |= bit & (std::uint64_t{0} - static_cast<std::uint64_t>(fresh));
        count += static_cast<int>(fresh);
    }
    // next() below reads the members, so they must be stored first, or the bonus would reuse
    // pieces already taken.
    bits_ = bits;
    left_ = left;
    do {
        bonus = next();
    } while ((drawn >> bonus & 1) != 0);
    return drawn;
}

SimulationDraw simulation_next_draw(DrawNumbers& numbers) {
    int bonus = 0;
    SimulationDraw draw{{numbers.next_draw(bonus)}, {}};
    draw.bonus.add(bonus);
    return draw;
}

Draw simulation_draw_numbers(const SimulationDraw& draw) {
    Draw numbers;
    std::size_t k = 0;
    // Clearing the lowest set bit each round yields the numbers in ascending order.
    for (std::uint64_t bits = draw.winning.bits; bits != 0 && k < numbers.numbers.size();
         bits &= bits - 1)
        numbers.numbers[k++] = std::countr_zero(bits);
    // countr_zero of an empty set would be 64, so a missing bonus is given as 0.
    numbers.bonus = draw.bonus.bits == 0 ? 0 : std::countr_zero(draw.bonus.bits);
    return numbers;
}

Draw simulation_draw(DrawNumbers& numbers) {
    return simulation_draw_numbers(simulation_next_draw(numbers));
}

Draw simulation_draw(RandomSource& random, int maxnum) {
    // Pieces left over from the last value are lost with this object, so repeated calls use up the
    // source faster than one shared DrawNumbers.
    DrawNumbers numbers(random, maxnum);
    return simulation_draw(numbers);
}

int simulation_scan_match_count(const Ticket& ticket, const Draw& draw) {
    int count = 0;
    for (const int winning : draw.numbers) {
        for (const int number : ticket) {
            if (number == winning) {
                ++count;
                break;
            }
            // On a ticket stored as 5, 3, 9 the look for 3 stops at 5 and misses it, while 9 is
            // still found.
            if (winning < number) break;
        }
    }
    // The bonus is looked for in the whole ticket, without the early stop.
    if (count == 5 && std::find(ticket.begin(), ticket.end(), draw.bonus) != ticket.end()) {
        return kSecondPrizeMatch;
    }
    return count;
}

SimulationDraw simulation_draw_set(const Draw& draw) {
    SimulationDraw prepared;
    for (const int number : draw.numbers)
        prepared.winning.add(number);
    prepared.bonus.add(draw.bonus);
    return prepared;
}

// Row n starts at n * words_, and ticket t is bit t % 64 of word t / 64: 65 tickets need two
// words, the last ticket being bit 0 of the second.
SimulationTickets::SimulationTickets(std::span<const Ticket> tickets)
    : count_(tickets.size()),
      words_((tickets.size() + 63) / 64),
      found_(static_cast<std::size_t>(kHighestDrawable + 1) * words_, 0) {
    std::vector<std::uint64_t> held(found_.size(), 0);
    bool all_in_order = true;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        const std::uint64_t bit = std::uint64_t{1} << (t % 64);
        const std::size_t word = t / 64;
        int highest_so_far = std::numeric_limits<int>::min();
        NumberSet found;
        NumberSet holds;
        for (std::size_t k = 0; k < tickets[t].size(); ++k) {
            const int number = tickets[t][k];
            // The scan reaches a number only past smaller ones: the first always, a later one
            // when it is larger than every number before it.
            if (k == 0 || number > highest_so_far) found.add(number);
            highest_so_far = std::max(highest_so_far, number);
            holds.add(number);
        }
        // Ticket 5, 3, 9 has 5 and 9 found but holds 3 as well, so it is out of order. Places
        // holding 0 enter neither set and do not matter here.
        if (found.bits != holds.bits) all_in_order = false;
        for (std::uint64_t bits = found.bits; bits != 0; bits &= bits - 1)
            found_[static_cast<std::size_t>(std::countr_zero(bits)) * words_ + word] |= bit;
        for (std::uint64_t bits = holds.bits; bits != 0; bits &= bits - 1)
            held[static_cast<std::size_t>(std::countr_zero(bits)) * words_ + word] |= bit;
    }
    // One such ticket makes the second set of rows necessary for the group; left empty, held_
    // sends held_row to the found rows.
    if (!all_in_order) held_ = std::move(held);
}

namespace {

// The tickets of each prize class among 64, by the bit-sliced count of their matches.
struct ClassCounts {
    std::int64_t three = 0;
    std::int64_t four = 0;
    std::int64_t five = 0;
    std::int64_t five_and_bonus = 0;
    std::int64_t six = 0;
};

// Adds the six rows bit by bit, with carry-save adders, into a three-bit count per ticket.
// Built twice, with the population-count instruction and without it, and chosen at start by
// the processor: the program runs on every x86-64 and counts in a register where it can.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
ClassCounts
count_classes(const std::array<const std::uint64_t*, numbers_per_ticket>& rows,
              const std::uint64_t* bonus, std::size_t words) {
    ClassCounts counts;
    for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t a = rows[0][w], b = rows[1][w], c = rows[2][w];
        const std::uint64_t d = rows[3][w], e = rows[4][w], f = rows[5][w];
        // A full adder for each ticket bit: the xor is the low bit of a + b + c and the next line
        // its carry, so 1 + 1 + 1 gives ones 1 and twos 1.
        const std::uint64_t ones_abc = a ^ b ^ c;
        const std::uint64_t twos_abc = (a & b) | (c & (a ^ b));
        const std::uint64_t ones_def = d ^ e ^ f;
        const std::uint64_t twos_def = (d & e) | (f & (d ^ e));
        const std::uint64_t ones = ones_abc ^ ones_def;
        const std::uint64_t carry = ones_abc & ones_def;
        const std::uint64_t twos = twos_abc ^ twos_def ^ carry;
        // Two or more of the three twos make a four. Six matches are binary 110, so three bits
        // suffice.
        const std::uint64_t fours = (twos_abc & twos_def) | (carry & (twos_abc ^ twos_def));
        // Three is binary 011 and four 100. Unused bits of the last word have no matches and so
        // fall in no class.
        counts.three += std::popcount(~fours & twos & ones);
        counts.four += std::popcount(fours & ~twos & ~ones);
        // Five or six matches are rare: most words have none.
        const std::uint64_t five_or_six = fours & (twos ^ ones);
        if (five_or_six != 0) {
            // Five is binary 101 and six 110; the bonus row splits only the fives.
            const std::uint64_t five = fours & ~twos & ones;
            counts.five += std::popcount(five & ~bonus[w]);
            counts.five_and_bonus += std::popcount(five & bonus[w]);
            counts.six += std::popcount(fours & twos & ~ones);
        }
    }
    return counts;
}

}  // namespace

PrizeTallies simulation_score_draw(SimulationTotals& totals, const SimulationTickets& tickets,
                                   const SimulationDraw& draw, const Payouts& payouts) {
    // A draw short of six numbers (never one of the game's) scores the rest against row 0,
    // which is empty.
    std::array<const std::uint64_t*, numbers_per_ticket> rows{};
    rows.fill(tickets.found_row(0));
    std::size_t k = 0;
    for (std::uint64_t bits = draw.winning.bits; bits != 0 && k < rows.size(); bits &= bits - 1)
        rows[k++] = tickets.found_row(std::countr_zero(bits));
    // Without a bonus the empty row 0 is used, so every five counts as a plain five.
    const int bonus = draw.bonus.bits == 0 ? 0 : std::countr_zero(draw.bonus.bits);
    PrizeTallies won{};
    if (tickets.words() != 0) {
        const ClassCounts counts = count_classes(rows, tickets.held_row(bonus), tickets.words());
        won[prize_index(Prize::Three)] = counts.three;
        won[prize_index(Prize::Four)] = counts.four;
        won[prize_index(Prize::Five)] = counts.five;
        won[prize_index(Prize::FivePlusBonus)] = counts.five_and_bonus;
        won[prize_index(Prize::Six)] = counts.six;
    }
    for (std::size_t p = 0; p < won.size(); ++p) {
        totals.tallies[p] += won[p];
        totals.winnings += won[p] * payouts[p];
    }
    // Every ticket counts as played, whether it won or not.
    totals.played += static_cast<std::int64_t>(tickets.size());
    return won;
}

SimulationTotals simulation_run(RandomSource& random, int maxnum, const SimulationTickets& tickets,
                                long draws, const Payouts& payouts) {
    SimulationTotals totals;
    // One object serves the whole run, so pieces left from one draw begin the next. Making one per
    // draw would change the sequence a seed gives.
    DrawNumbers numbers(random, maxnum);
    for (long d = 0; d < draws; ++d) {
        simulation_score_draw(totals, tickets, simulation_next_draw(numbers), payouts);
    }
    return totals;
}

}  // namespace varko
