// Matching tickets against a draw, classifying the prizes and building the winners table.
#include "core/matching.h"

#include <algorithm>

#include "core/number_text.h"

namespace varko {
std::optional<WinnerEntry> winner_entry(const GroupTicket& ticket, const TicketMatch& match,
                                        const Draw& draw) {
    // Fewer than three matches win nothing.
    if (match.match_count < 3) return std::nullopt;
    WinnerEntry entry;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j)
        entry.winning_ticket_text += ticket.text(j);
    // Only the first match_count places of `matched` hold winning numbers. number_text puts a
    // blank before each, so 5 and 12 give " 5 12".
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
        // Ticket numbers count from 1, the index from 0. A ticket with five or more matches lands
        // in both lists, since winner_entry takes it as well.
        if (is_big_winner(match)) check.big_winners.push_back(static_cast<int>(i) + 1);
        if (auto entry = winner_entry(tickets[i], match, draw)) {
            check.winners.push_back(std::move(*entry));
        }
    }
    return check;
}

std::string winners_row_prize(const WinnerEntry& entry) {
    // Five matches with the bonus must be caught before the count is used, or the row would read
    // as a plain five.
    if (entry.second_prize) return "2nd Prize";
    if (entry.jackpot) return "Jack Pot";
    return console_number(entry.match_count) + " numbers";
}

}  // namespace varko
