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
#include "winners/draw.h"

namespace varko {

// What one ticket holds of a draw.
struct TicketMatch {
    int match_count = 0;
    std::array<double, 7> matched{};  // the winning numbers held, ascending, in 1..match_count
    bool second_prize = false;        // exactly five winning numbers and the bonus
    bool jackpot = false;             // all six winning numbers
};

// The winning numbers are taken in the draw's order (ascending), so the matched ones come out
// ascending; the bonus counts only with five matches.
TicketMatch match_ticket(const TicketRow& ticket, const Draw& draw);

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

// A winning number or bonus the draw entry takes: a whole number from 1 to `highest`.
bool is_playable_number(double value, int highest);

// The saved draw file: the six winning numbers, then the bonus, one bare number per line.
std::string saved_draw_bytes(const Draw& draw);
// The draw a saved draw file holds; none when its first seven lines are not a draw (whole
// numbers in range, six different, a bonus apart from them).
std::optional<Draw> parse_saved_draw(std::string_view bytes, int highest);

}  // namespace varko
