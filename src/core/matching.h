// Checking tickets against a draw: which winning numbers each ticket holds, its prize class, the
// winners table the WINNERS screen and the win list are built from.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/prizes.h"
#include "core/ticket.h"
#include "core/winner_entry.h"

namespace varko {

// What one ticket holds of a draw.
struct TicketMatch {
    int match_count = 0;
    Ticket matched{};           // the winning numbers held, ascending, in 0..match_count - 1
    bool second_prize = false;  // exactly five winning numbers and the bonus
    bool jackpot = false;       // all six winning numbers
};

// The ticket's numbers from 0 to 63 as a set of bits, a number written twice once: every number
// a draw of the games holds is looked up in one test instead of six comparisons.
inline std::uint64_t ticket_number_bits(const Ticket& numbers) {
    std::uint64_t bits = 0;
    for (const int number : numbers) {
        if (number >= 0 && number < 64) bits |= std::uint64_t{1} << number;
    }
    return bits;
}

// True when the ticket of `numbers`, whose set of bits is `bits`, holds `number`.
inline bool ticket_holds(const Ticket& numbers, std::uint64_t bits, int number) {
    if (number >= 0 && number < 64) return (bits >> number & 1) != 0;
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// True when the ticket holds three or more of `drawn`, the six different numbers of a draw, all
// within 0..63, as a set of bits (ticket_number_bits): a ticket holding fewer wins nothing, so a
// check of many tickets matches only the others.
inline bool holds_three_of(const Ticket& ticket, std::uint64_t drawn) {
    std::uint64_t held = ticket_number_bits(ticket) & drawn;
    held &= held - 1;  // the lowest two taken away, a third is left
    held &= held - 1;
    return held != 0;
}

// The winning numbers are taken in the draw's order (ascending), so the matched ones come out
// ascending; the bonus counts only with five matches. (Inline: a check of all the groups
// matches hundreds of thousands of tickets.)
inline TicketMatch match_ticket(const Ticket& ticket, const Draw& draw) {
    TicketMatch match;
    const std::uint64_t bits = ticket_number_bits(ticket);
    // A number written twice on a hand-edited ticket still counts once. Each number is written
    // to the next free place and kept there only when held: whether a ticket holds a drawn
    // number is a guess no processor gets right.
    for (const int number : draw.numbers) {
        match.matched[static_cast<std::size_t>(match.match_count)] = number;
        match.match_count += ticket_holds(ticket, bits, number) ? 1 : 0;
    }
    if (match.match_count < numbers_per_ticket)
        match.matched[static_cast<std::size_t>(match.match_count)] = 0;
    match.second_prize = match.match_count == 5 && ticket_holds(ticket, bits, draw.bonus);
    match.jackpot = match.match_count == 6;
    return match;
}

// The prize class of what the ticket holds; none below three.
inline std::optional<Prize> prize_of(const TicketMatch& match) {
    return prize_of(match.match_count, match.second_prize);
}

// Five or more winning numbers: announced with a Big Winner alert before the WINNERS screen.
inline bool is_big_winner(const TicketMatch& match) {
    return match.match_count >= 5;
}

// The winners-table entry of a ticket with three or more winning numbers; none below three.
std::optional<WinnerEntry> winner_entry(const GroupTicket& ticket, const TicketMatch& match,
                                        const Draw& draw);

// The outcome of checking a group's tickets, in ticket order.
struct GroupCheck {
    std::vector<int> big_winners;  // ticket numbers (from 1) with five or more
    std::vector<WinnerEntry> winners;
};

// Every ticket is checked, however many the group holds.
GroupCheck check_tickets(std::span<const GroupTicket> tickets, const Draw& draw);

// The prize wording of a WINNERS row: "2nd Prize", "Jack Pot" or " 3  numbers".
std::string winners_row_prize(const WinnerEntry& entry);

}  // namespace varko
