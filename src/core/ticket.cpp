/*
 * Converts a ticket between its stored texts and six ints, and joins either form with hyphens for
 * display. A GroupTicket parses its texts once, on construction, and compares them with what the
 * numbers would be written as; later text requests are answered from the numbers unless the texts
 * differed.
 */
#include "core/ticket.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/number_text.h"

namespace varko {

Ticket ticket_numbers(const TicketRow& row) {
    Ticket numbers{};
    for (int j = 0; j < numbers_per_ticket; ++j) {
        const double value = numeric_value(row[static_cast<std::size_t>(j)]);
        // The range test must come before the cast, since converting a double outside int's range
        // is undefined behaviour.
        const bool fits = is_whole(value) && value >= std::numeric_limits<int>::min() &&
                          value <= std::numeric_limits<int>::max();
        numbers[static_cast<std::size_t>(j)] = fits ? static_cast<int>(value) : 0;
    }
    return numbers;
}

namespace {

bool has_no_number(const Ticket& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](int n) { return n == 0; });
}

// The texts the program writes for the numbers.
std::string own_text(const Ticket& numbers, std::size_t j) {
    // A 0 beside other numbers is written as a number; six zeros together give empty texts.
    return has_no_number(numbers) ? std::string() : number_text(numbers[j]);
}

}  // namespace

GroupTicket::GroupTicket(const TicketRow& texts) {
    numbers_ = ticket_numbers(texts);
    for (std::size_t j = 0; j < texts.size(); ++j) {
        // One differing text keeps all six, so own_texts_ holds either nothing or a full row that
        // text() can index. For example, "7" without its blank differs from " 7".
        if (texts[j] != own_text(numbers_, j)) {
            own_texts_.assign(texts.begin(), texts.end());
            return;
        }
    }
}

std::string GroupTicket::text(std::size_t j) const {
    return own_texts_.empty() ? own_text(numbers_, j) : own_texts_[j];
}

TicketRow GroupTicket::texts() const {
    TicketRow row;
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = text(j);
    return row;
}

bool GroupTicket::is_empty() const {
    // Texts of its own are never all empty: those are the program's texts of no number.
    return own_texts_.empty() && has_no_number(numbers_);
}

std::string ticket_text(const GroupTicket& ticket) {
    if (ticket.is_empty()) return std::string(numbers_per_ticket - 1, '-');
    std::string text = ticket.text(0);
    for (std::size_t j = 1; j < numbers_per_ticket; ++j)
        text += "-" + ticket.text(j);
    return text;
}

std::string ticket_text(const TicketRow& ticket) {
    std::string text = ticket[0];
    for (int j = 1; j < numbers_per_ticket; ++j)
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
    // The search stops before `place`, so an entry never matches itself and later entries are
    // ignored; place 0 searches nothing and gives false.
    return std::find(entries.begin(), end, entries[static_cast<std::size_t>(place)]) != end;
}

void sort_six(Ticket& numbers) {
    std::sort(numbers.begin(), numbers.end());
}

bool is_playable_number(double value, int maxnum) {
    return value >= 1 && value <= maxnum && is_whole(value);
}

}  // namespace varko
