// Matching tickets against a draw, classifying the prizes and building the winners table; the
// saved draw file's text.
#include "winners/matching.h"

#include <algorithm>

#include "frame/number_text.h"
#include "frame/text_file.h"

namespace varko {
namespace {

std::array<double, 7> ticket_values(const TicketRow& ticket) {
    std::array<double, 7> values{};
    for (int j = 1; j <= 6; ++j)
        values[j] = numeric_value(ticket[j]);
    return values;
}

bool holds(const std::array<double, 7>& values, double number) {
    return std::find(values.begin() + 1, values.end(), number) != values.end();
}

}  // namespace

TicketMatch match_ticket(const TicketRow& ticket, const Draw& draw) {
    const std::array<double, 7> values = ticket_values(ticket);
    TicketMatch match;
    for (int k = 1; k <= 6; ++k) {
        // A number written twice on a hand-edited ticket still counts once.
        if (holds(values, draw.numbers[k])) match.matched[++match.match_count] = draw.numbers[k];
    }
    match.second_prize = match.match_count == 5 && holds(values, draw.bonus);
    match.jackpot = match.match_count == 6;
    return match;
}

std::optional<WinnerEntry> winner_entry(const TicketRow& ticket, const TicketMatch& match,
                                        const Draw& draw) {
    if (match.match_count < 3) return std::nullopt;
    WinnerEntry entry;
    for (int j = 1; j <= 6; ++j)
        entry.winning_ticket_text += ticket[j];
    for (int k = 1; k <= match.match_count; ++k) {
        entry.matched_text += number_text(match.matched[k]);
    }
    if (match.second_prize) entry.matched_text += " B#" + number_text(draw.bonus);
    entry.match_count = match.match_count;
    entry.second_prize = match.second_prize;
    entry.jackpot = match.jackpot;
    return entry;
}

GroupCheck check_tickets(const std::vector<TicketRow>& tickets, int count, const Draw& draw) {
    GroupCheck check;
    const int last = std::min(count, static_cast<int>(tickets.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const TicketMatch match = match_ticket(tickets[i], draw);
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

bool is_playable_number(double value, int highest) {
    return value >= 1 && value <= highest && is_whole(value);
}

std::string saved_draw_bytes(const Draw& draw) {
    std::string bytes;
    for (int k = 1; k <= 6; ++k)
        bytes += bare_line(number_text(draw.numbers[k]).substr(1));
    bytes += bare_line(number_text(draw.bonus).substr(1));
    return bytes;
}

std::optional<Draw> parse_saved_draw(std::string_view bytes, int highest) {
    const std::vector<std::string> values = split_values(bytes);
    if (values.size() < 7) return std::nullopt;
    Draw draw;
    for (int k = 1; k <= 6; ++k)
        draw.numbers[k] = numeric_value(values[k - 1]);
    draw.bonus = numeric_value(values[6]);
    for (int k = 1; k <= 6; ++k) {
        if (!is_playable_number(draw.numbers[k], highest)) return std::nullopt;
        for (int j = 1; j < k; ++j) {
            if (draw.numbers[j] == draw.numbers[k]) return std::nullopt;
        }
    }
    if (!is_playable_number(draw.bonus, highest) || holds(draw.numbers, draw.bonus)) {
        return std::nullopt;
    }
    return draw;
}

}  // namespace varko
