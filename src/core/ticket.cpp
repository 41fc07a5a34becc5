#include "core/ticket.h"

#include <algorithm>
#include <limits>

#include "core/number_text.h"

namespace varko {

Ticket ticket_numbers(const TicketRow& row) {
    Ticket numbers{};
    for (int j = 0; j < kTicketNumbers; ++j) {
        const double value = numeric_value(row[static_cast<std::size_t>(j)]);
        const bool fits = is_whole(value) && value >= std::numeric_limits<int>::min() &&
                          value <= std::numeric_limits<int>::max();
        numbers[static_cast<std::size_t>(j)] = fits ? static_cast<int>(value) : 0;
    }
    return numbers;
}

TicketRow ticket_row(const Ticket& ticket) {
    TicketRow row;
    for (int j = 0; j < kTicketNumbers; ++j)
        row[static_cast<std::size_t>(j)] = number_text(ticket[static_cast<std::size_t>(j)]);
    return row;
}

std::string ticket_text(const TicketRow& ticket) {
    std::string text = ticket[0];
    for (int j = 1; j < kTicketNumbers; ++j)
        text += "-" + ticket[static_cast<std::size_t>(j)];
    return text;
}

std::string ticket_text(std::span<const int> numbers) {
    std::string text;
    for (std::size_t j = 0; j < numbers.size(); ++j) {
        if (j > 0) text += "-";
        text += number_text(numbers[j]);
    }
    return text;
}

bool is_duplicate_entry(std::span<const int> entries, int place) {
    const auto end = entries.begin() + place;
    return std::find(entries.begin(), end, entries[static_cast<std::size_t>(place)]) != end;
}

void sort_six(Ticket& numbers) {
    std::sort(numbers.begin(), numbers.end());
}

bool is_playable_number(double value, int highest) {
    return value >= 1 && value <= highest && is_whole(value);
}

}  // namespace varko
