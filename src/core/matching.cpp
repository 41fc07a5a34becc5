// Matching tickets against a draw, classifying the prizes and building the winners table.
#include "core/matching.h"

#include <algorithm>
#include <cstdint>

#include "core/number_text.h"

namespace varko {
namespace {

bool holds(const Ticket& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The ticket's numbers from 0 to 63 as a set of bits, a number written twice once: every number
// a draw of the games holds is looked up in one test instead of six comparisons.
std::uint64_t number_bits(const Ticket& numbers) {
    std::uint64_t bits = 0;
    for (const int number : numbers) {
        if (number >= 0 && number < 64) bits |= std::uint64_t{1} << number;
    }
    return bits;
}

bool holds(const Ticket& numbers, std::uint64_t bits, int number) {
    if (number >= 0 && number < 64) return (bits >> number & 1) != 0;
    return holds(numbers, number);
}

}  // namespace

TicketMatch match_ticket(const Ticket& ticket, const Draw& draw) {
    TicketMatch match;
    const std::uint64_t bits = number_bits(ticket);
    // A number written twice on a hand-edited ticket still counts once. Each number is written
    // to the next free place and kept there only when held: whether a ticket holds a drawn
    // number is a guess no processor gets right.
    for (const int number : draw.numbers) {
        match.matched[static_cast<std::size_t>(match.match_count)] = number;
        match.match_count += holds(ticket, bits, number) ? 1 : 0;
    }
    if (match.match_count < numbers_per_ticket)
        match.matched[static_cast<std::size_t>(match.match_count)] = 0;
    match.second_prize = match.match_count == 5 && holds(ticket, bits, draw.bonus);
    match.jackpot = match.match_count == 6;
    return match;
}

std::optional<WinnerEntry> winner_entry(const GroupTicket& ticket, const TicketMatch& match,
                                        const Draw& draw) {
    if (match.match_count < 3) return std::nullopt;
    WinnerEntry entry;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j)
        entry.winning_ticket_text += ticket.text(j);
    for (int k = 0; k < match.match_count; ++k) {
        entry.matched_text += number_text(match.matched[static_cast<std::size_t>(k)]);
    }
    if (match.second_prize) entry.matched_text += " B#" + number_text(draw.bonus);
    entry.match_count = match.match_count;
    entry.second_prize = match.second_prize;
    entry.jackpot = match.jackpot;
    return entry;
}

GroupCheck check_tickets(std::span<const GroupTicket> tickets, const Draw& draw) {
    GroupCheck check;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const TicketMatch match = match_ticket(tickets[i].numbers(), draw);
        if (is_big_winner(match)) check.big_winners.push_back(static_cast<int>(i) + 1);
        if (auto entry = winner_entry(tickets[i], match, draw)) {
            check.winners.push_back(std::move(*entry));
        }
    }
    return check;
}

std::string winners_row_prize(const WinnerEntry& entry) {
    if (entry.second_prize) return "2nd Prize";
    if (entry.jackpot) return "Jack Pot";
    return console_number(entry.match_count) + " numbers";
}

}  // namespace varko
