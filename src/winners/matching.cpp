// Matching tickets against a draw, classifying the prizes and building the winners table; the
// saved draw file's text.
#include "winners/matching.h"

#include <algorithm>

#include "frame/number_text.h"
#include "frame/text_file.h"

namespace varko {
namespace {

bool holds(const Ticket& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

// Walks the draw instead of the ticket, so the matches keep the draw's order. With draw 3 9 14 22
// 31 40 and bonus 7, ticket 3 7 9 14 22 31 gives a count of 5 and a second prize.
TicketMatch match_ticket(const Ticket& ticket, const Draw& draw) {
    TicketMatch match;
    for (const int number : draw.numbers) {
        // A number written twice on a hand-edited ticket still counts once.
        if (holds(ticket, number))
            match.matched[static_cast<std::size_t>(match.match_count++)] = number;
    }
    match.second_prize = match.match_count == 5 && holds(ticket, draw.bonus);
    match.jackpot = match.match_count == 6;
    return match;
}

std::optional<WinnerEntry> winner_entry(const TicketRow& ticket, const TicketMatch& match,
                                        const Draw& draw) {
    if (match.match_count < 3) return std::nullopt;
    WinnerEntry entry;
    for (const std::string& text : ticket)
        entry.winning_ticket_text += text;
    // Slots from match_count on still hold 0 and must stay out of the text.
    for (int k = 0; k < match.match_count; ++k) {
        entry.matched_text += number_text(match.matched[static_cast<std::size_t>(k)]);
    }
    // The "B" must stay: prize_text looks for it in the stored record to tell a second prize from
    // a plain five.
    if (match.second_prize) entry.matched_text += " B#" + number_text(draw.bonus);
    entry.match_count = match.match_count;
    entry.second_prize = match.second_prize;
    entry.jackpot = match.jackpot;
    return entry;
}

GroupCheck check_tickets(const std::vector<TicketRow>& tickets, int count, const Draw& draw) {
    GroupCheck check;
    // Slot 0 of the table is no ticket, so a table of 11 rows ends at ticket 10 even when count
    // says 12. The cast comes before the subtraction, so an empty table gives -1 and the loop does
    // not run.
    const int last = std::min(count, static_cast<int>(tickets.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const TicketMatch match = match_ticket(ticket_numbers(tickets[i]), draw);
        // A ticket with five or more goes into both lists, as it also passes the three-number
        // limit of winner_entry.
        if (is_big_winner(match)) check.big_winners.push_back(i);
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

std::string saved_draw_bytes(const Draw& draw) {
    std::string bytes;
    // The first character of each number text is dropped. The six come before the bonus because
    // saved_draw_of tells them apart by position alone.
    for (const int number : draw.numbers)
        bytes += bare_line(number_text(number).substr(1));
    bytes += bare_line(number_text(draw.bonus).substr(1));
    return bytes;
}

std::optional<Draw> parse_saved_draw(std::string_view bytes, int highest) {
    return saved_draw_of(split_values(bytes, kSavedDrawValues), highest);
}

std::optional<Draw> saved_draw_of(const std::vector<std::string>& values, int highest) {
    if (values.size() < kSavedDrawValues) return std::nullopt;
    std::array<double, 7> read{};
    for (std::size_t k = 0; k < read.size(); ++k) {
        read[k] = numeric_value(values[k]);
        // Checked before the casts to int below, which would cut off a fraction unnoticed.
        if (!is_playable_number(read[k], highest)) return std::nullopt;
    }
    Draw draw;
    for (std::size_t k = 0; k < draw.numbers.size(); ++k)
        draw.numbers[k] = static_cast<int>(read[k]);
    draw.bonus = static_cast<int>(read[6]);
    for (int k = 1; k < kTicketNumbers; ++k) {
        if (is_duplicate_entry(draw.numbers, k)) return std::nullopt;
    }
    // A bonus equal to one of the six could turn a plain five into a second prize in match_ticket.
    if (holds(draw.numbers, draw.bonus)) return std::nullopt;
    return draw;
}

}  // namespace varko
