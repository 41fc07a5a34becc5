// The arithmetic of the draw simulation, apart from its screen: drawing one draw of the game,
// the match count of a ticket, the prize tallies and the winnings. Money and counts are exact
// 64-bit integers, so a long run over a large group never loses a dollar.
//
// The match count follows the simulation's scan: each winning number, in ascending order, is
// looked for in the ticket's numbers in their stored order, and the look stops at the first
// larger number. A ticket stored out of order can therefore score fewer than it holds. The scan
// finds a winning number exactly when that number is one of the ticket's running maxima (larger
// than every number before it), so the tickets are prepared once as the sets of those numbers,
// sliced by number, and each draw is scored over 64 tickets at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/prizes.h"
#include "core/random.h"
#include "core/ticket.h"

namespace varko {

// Five winning numbers and the bonus.
inline constexpr int kSecondPrizeMatch = 7;

// The editions' games go to 49; a draw's numbers fit one 64-bit set.
inline constexpr int kHighestDrawable = 63;

// Numbers from 1 to `maxnum` (7 to 63), every one equally likely, cut out of the random
// source's values: each value in [0, 1) gives its leading 48 bits as eight numbers of six bits
// (sixteen of three bits for a game of 8), the leading ones first, and one above `maxnum` is
// passed over. The simulation's draws take about one value each this way instead of fourteen.
class DrawNumbers {
  public:
    DrawNumbers(RandomSource& random, int maxnum);

    int next() {
        for (;;) {
            if (left_ == 0) refill();
            --left_;
            const int number = static_cast<int>((bits_ >> (width_ * left_)) & mask_) + 1;
            if (number <= maxnum_) return number;
        }
    }

    // Six different numbers as a set of bits, returned, and a seventh apart from them, the
    // bonus: what next() gives, the numbers drawn already passed over. Taken a draw at a time,
    // a number costs no branch whose way depends on it.
    std::uint64_t next_draw(int& bonus);

  private:
    void refill();

    RandomSource& random_;
    int maxnum_;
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
// One draw from fresh numbers of `maxnum`.
Draw simulation_draw(RandomSource& random, int maxnum);

// The scan itself, number by number: 0 to 6 winning numbers, or 7 for five and the bonus.
int simulation_scan_match_count(const Ticket& ticket, const Draw& draw);

// A set of the numbers 1 to 63, one bit each: every number a draw can hold.
struct NumberSet {
    std::uint64_t bits = 0;

    void add(int number) {
        if (number >= 1 && number <= kHighestDrawable) bits |= std::uint64_t{1} << number;
    }
    bool contains(int number) const {
        return number >= 1 && number <= kHighestDrawable && (bits >> number & 1) != 0;
    }
};

struct SimulationDraw {
    NumberSet winning;
    NumberSet bonus;
};

SimulationDraw simulation_draw_set(const Draw& draw);
// The same draw as simulation_draw takes from `numbers`, as sets: the form the scoring takes,
// so a run shows a draw's numbers only when its screen is looked at.
SimulationDraw simulation_next_draw(DrawNumbers& numbers);
// The numbers of a draw held as sets, the winning ones ascending.
Draw simulation_draw_numbers(const SimulationDraw& draw);

// The tickets sliced by number: for each number a row of bits, one bit per ticket, set where
// the scan finds that number. Adding up the six rows of a draw's winning numbers bit by bit
// gives every ticket's match count at once, 64 tickets to a word. The bonus counts wherever
// it stands on a ticket, so tickets stored out of order keep a second set of rows, of the
// numbers they hold; for tickets in order the two are the same and only one is kept.
class SimulationTickets {
  public:
    SimulationTickets() = default;
    explicit SimulationTickets(std::span<const Ticket> tickets);

    std::size_t size() const { return count_; }
    std::size_t words() const { return words_; }
    // Row `number` (0 to 63; row 0 is always empty): a word for each 64 tickets.
    const std::uint64_t* found_row(int number) const {
        return found_.data() + static_cast<std::size_t>(number) * words_;
    }
    const std::uint64_t* held_row(int number) const {
        const std::vector<std::uint64_t>& rows = held_.empty() ? found_ : held_;
        return rows.data() + static_cast<std::size_t>(number) * words_;
    }

  private:
    std::size_t count_ = 0;
    std::size_t words_ = 0;
    std::vector<std::uint64_t> found_;
    std::vector<std::uint64_t> held_;  // empty while every ticket is in order
};

// The class a match count wins; none for 0 to 2.
constexpr std::optional<Prize> simulation_prize_of(int match_count) {
    return match_count == kSecondPrizeMatch ? prize_of(5, true) : prize_of(match_count, false);
}

// The tally a match count adds to, the prize_index of its class, or kNoTally for 0 to 2: plain
// indexes for the scoring loops, which ask for every ticket of every draw.
inline constexpr int kNoTally = -1;
inline constexpr std::array<int, kSecondPrizeMatch + 1> kSimulationTallyOf = [] {
    std::array<int, kSecondPrizeMatch + 1> tally_of{};
    for (int match_count = 0; match_count <= kSecondPrizeMatch; ++match_count) {
        const std::optional<Prize> prize = simulation_prize_of(match_count);
        tally_of[static_cast<std::size_t>(match_count)] =
            prize ? static_cast<int>(prize_index(*prize)) : kNoTally;
    }
    return tally_of;
}();

struct SimulationTotals {
    PrizeTallies tallies{};
    std::int64_t winnings = 0;  // W
    std::int64_t played = 0;    // S: tickets scored in completed draws
};

// Scores every ticket against one draw: each ticket's class is tallied, the winnings grow by
// the amounts won and the tickets count as played. Returns the tallies of this draw alone.
PrizeTallies simulation_score_draw(SimulationTotals& totals, const SimulationTickets& tickets,
                                   const SimulationDraw& draw, const Payouts& payouts);

// `draws` draws of the game over the tickets, without a screen, from one run of numbers.
SimulationTotals simulation_run(RandomSource& random, int maxnum, const SimulationTickets& tickets,
                                long draws, const Payouts& payouts);

}  // namespace varko
