// Checking tickets against a draw: which winning numbers each ticket holds, its prize class, the
// winners table the WINNERS screen and the win list are built from, and the saved draw file that
// carries a draw across the reset before a re-check.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/session.h"
#include "game/ticket.h"
#include "winners/winner_entry.h"

namespace varko {

// What one ticket holds of a draw.
struct TicketMatch {
    int match_count = 0;
    Ticket matched{};           // the winning numbers held, ascending, in 0..match_count - 1
    bool second_prize = false;  // exactly five winning numbers and the bonus
    bool jackpot = false;       // all six winning numbers
};

// The winning numbers are taken in the draw's order (ascending), so the matched ones come out
// ascending; the bonus counts only with five matches.
TicketMatch match_ticket(const Ticket& ticket, const Draw& draw);

// Five or more winning numbers: announced with a Big Winner alert before the WINNERS screen.
inline bool is_big_winner(const TicketMatch& match) {
    return match.match_count >= 5;
}

// The winners-table entry of a ticket with three or more winning numbers; none below three.
std::optional<WinnerEntry> winner_entry(const TicketRow& ticket, const TicketMatch& match,
                                        const Draw& draw);

// The outcome of checking tickets 1..count of a ticket table, in ticket order.
struct GroupCheck {
    std::vector<int> big_winners;  // ticket numbers with five or more
    std::vector<WinnerEntry> winners;
};

// Every ticket is checked, however many the group holds.
GroupCheck check_tickets(const std::vector<TicketRow>& tickets, int count, const Draw& draw);

// The prize wording of a WINNERS row: "2nd Prize", "Jack Pot" or " 3  numbers".
std::string winners_row_prize(const WinnerEntry& entry);

// The saved draw file: the six winning numbers, then the bonus, one bare number per line.
inline constexpr std::size_t kSavedDrawValues = 7;
std::string saved_draw_bytes(const Draw& draw);
// The draw a saved draw file holds; none when its first seven lines are not a draw (whole
// numbers in range, six different, a bonus apart from them).
std::optional<Draw> parse_saved_draw(std::string_view bytes, int highest);
// The same for the file's values, read already.
std::optional<Draw> saved_draw_of(const std::vector<std::string>& values, int highest);

}  // namespace varko
