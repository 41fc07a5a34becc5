// The arithmetic of the draw simulation, apart from its screen: drawing one draw of the game,
// the match count of a ticket, the prize tallies, the winnings and the return. Money and counts
// are exact 64-bit integers, so a long run over a large group never loses a dollar.
//
// The match count follows the simulation's scan: each winning number, in ascending order, is
// looked for in the ticket's numbers in their stored order, and the look stops at the first
// larger number. A ticket stored out of order can therefore score fewer than it holds. The scan
// finds a winning number exactly when that number is one of the ticket's running maxima (larger
// than every number before it), so a ticket is prepared once as the set of those numbers and
// each draw is scored by intersecting sets.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/random.h"
#include "core/ticket.h"

namespace varko {

// Five winning numbers and the bonus.
inline constexpr int kSecondPrizeMatch = 7;

// Numbers from 1 to `highest` (7 to 100), every one equally likely, cut out of the random
// source's values: each value in [0, 1) gives its leading 48 bits as eight numbers of six bits
// (six of seven bits past 64), the leading ones first, and one above `highest` is passed over.
// The simulation's draws take about one value each this way instead of fourteen.
class DrawNumbers {
  public:
    DrawNumbers(RandomSource& random, int highest);

    int next() {
        for (;;) {
            if (left_ == 0) refill();
            --left_;
            const int number = static_cast<int>((bits_ >> (width_ * left_)) & mask_) + 1;
            if (number <= highest_) return number;
        }
    }

  private:
    void refill();

    RandomSource& random_;
    int highest_;
    int width_;
    int per_value_;
    std::uint64_t mask_;
    double scale_;  // 2 to the power of the bits taken from a value
    std::uint64_t most_;
    std::uint64_t bits_ = 0;
    int left_ = 0;
};

// Seven different numbers from `numbers`: the first six, sorted ascending, are the winning
// numbers and the seventh is the bonus.
Draw simulation_draw(DrawNumbers& numbers);
// One draw from fresh numbers of `highest`.
Draw simulation_draw(RandomSource& random, int highest);

// The scan itself, number by number: 0 to 6 winning numbers, or 7 for five and the bonus.
int simulation_scan_match_count(const Ticket& ticket, const Draw& draw);

// A set of the numbers 1 to 127 (random_number_up_to never draws above 100).
struct NumberSet {
    std::array<std::uint64_t, 2> words{};

    void add(int number) {
        if (number >= 1 && number < 128) {
            words[static_cast<std::size_t>(number >> 6)] |= std::uint64_t{1} << (number & 63);
        }
    }
    // Counted in the register, both words at once: std::popcount becomes a library call on
    // processors the build cannot assume to have a population-count instruction.
    int common_count(const NumberSet& other) const {
        constexpr std::uint64_t kPairs = 0x5555555555555555;
        constexpr std::uint64_t kQuads = 0x3333333333333333;
        constexpr std::uint64_t kBytes = 0x0f0f0f0f0f0f0f0f;
        std::uint64_t a = words[0] & other.words[0];
        std::uint64_t b = words[1] & other.words[1];
        a -= (a >> 1) & kPairs;
        b -= (b >> 1) & kPairs;
        a = (a & kQuads) + ((a >> 2) & kQuads);
        b = (b & kQuads) + ((b >> 2) & kQuads);
        // Each byte now holds at most 8 from either word, so their sum still fits a byte.
        const std::uint64_t bytes = ((a + (a >> 4)) & kBytes) + ((b + (b >> 4)) & kBytes);
        return static_cast<int>((bytes * 0x0101010101010101) >> 56);
    }
    bool contains(int number) const {
        return number >= 1 && number < 128 &&
               (words[static_cast<std::size_t>(number >> 6)] >> (number & 63) & 1) != 0;
    }
    bool shares_any(const NumberSet& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1])) != 0;
    }
};

// A ticket as the scoring reads it: the numbers the scan can find, and every number it holds
// (the bonus counts wherever it stands on the ticket).
struct SimulationTicket {
    NumberSet found_by_scan;
    NumberSet held;
};

struct SimulationDraw {
    NumberSet winning;
    NumberSet bonus;
};

SimulationTicket simulation_ticket(const Ticket& ticket);
SimulationDraw simulation_draw_set(const Draw& draw);

// The same count as simulation_scan_match_count, from the prepared sets.
inline int simulation_match_count(const SimulationTicket& ticket, const SimulationDraw& draw) {
    const int count = ticket.found_by_scan.common_count(draw.winning);
    return count == 5 && ticket.held.shares_any(draw.bonus) ? kSecondPrizeMatch : count;
}

// The prize classes in the order the screen shows their tallies.
enum PrizeClass { kThreeNumbers, kFourNumbers, kFiveNumbers, kSecondPrize, kJackPot };
inline constexpr int kPrizeClasses = 5;
inline constexpr int kNoPrize = -1;

// The class a match count wins, or kNoPrize for 0 to 2.
inline int prize_class_of(int match_count) {
    static constexpr std::array<int, 8> kClassOf{kNoPrize,      kNoPrize,     kNoPrize,
                                                 kThreeNumbers, kFourNumbers, kFiveNumbers,
                                                 kJackPot,      kSecondPrize};
    return match_count >= 0 && match_count <= kSecondPrizeMatch
               ? kClassOf[static_cast<std::size_t>(match_count)]
               : kNoPrize;
}

using PrizeAmounts = std::array<std::int64_t, kPrizeClasses>;

struct SimulationTotals {
    std::array<std::int64_t, kPrizeClasses> tallies{};
    std::int64_t winnings = 0;  // W
    std::int64_t played = 0;    // S: tickets scored in completed draws
};

// The whole part of W * 100 / S; 0 while no ticket was played (a group without tickets).
std::int64_t simulation_return(const SimulationTotals& totals);

// Scores every ticket against one draw: the ticket's class is tallied, and `on_prize(match_count,
// prize_class)` is told of each ticket that wins; then the winnings grow by the amounts of the
// new tallies and the tickets count as played. The tallies are counted apart from `totals`
// while the tickets are walked, so whatever `on_prize` does cannot slow the walk.
template <typename OnPrize>
void simulation_score_draw(SimulationTotals& totals, std::span<const SimulationTicket> tickets,
                           const SimulationDraw& draw, const PrizeAmounts& amounts,
                           OnPrize&& on_prize) {
    std::array<std::int64_t, kPrizeClasses> won{};
    for (const SimulationTicket& ticket : tickets) {
        const int match_count = simulation_match_count(ticket, draw);
        const int prize = prize_class_of(match_count);
        if (prize == kNoPrize) continue;
        ++won[static_cast<std::size_t>(prize)];
        on_prize(match_count, prize);
    }
    for (std::size_t k = 0; k < won.size(); ++k) {
        totals.tallies[k] += won[k];
        totals.winnings += won[k] * amounts[k];
    }
    totals.played += static_cast<std::int64_t>(tickets.size());
}

// `draws` draws of the game over the tickets, without a screen, from one run of numbers.
SimulationTotals simulation_run(RandomSource& random, int highest,
                                std::span<const SimulationTicket> tickets, long draws,
                                const PrizeAmounts& amounts);

std::vector<SimulationTicket> simulation_tickets(std::span<const Ticket> tickets);

}  // namespace varko
