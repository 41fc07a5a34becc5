#include "commands/command_output.h"

#include <optional>

#include "core/number_text.h"

namespace varko {
namespace {

// A stored number text as the output shows it: the number the check counts it as, its leading
// decimal number (" 7.5" is 7.5, "1e3" is 1, " 3x" is 3), or nothing for a text with none.
std::string number_field(const std::string& stored) {
    if (!has_numeric_value(stored)) return "";
    const std::string text = number_text(numeric_value(stored));
    return text.starts_with(' ') ? text.substr(1) : text;
}

// The field of text j of a ticket: for a text the program wrote, its number's figures, read
// straight from the number (up to seven figures, which a single-precision value holds exactly).
std::string ticket_field(const GroupTicket& ticket, std::size_t j) {
    const int number = ticket.numbers()[j];
    if (ticket.keeps_own_texts() || ticket.is_empty() || number < -9999999 || number > 9999999)
        return number_field(ticket.text(j));
    return std::to_string(number);
}

std::string number_column(const std::string& field) {
    return field.size() >= 3 ? " " + field : pad_left(field, 3);
}

}  // namespace

std::string pad_left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string pad_right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string numbers_columns(const Ticket& numbers) {
    std::string text;
    for (const int number : numbers)
        text += pad_left(std::to_string(number), 3);
    return text;
}

std::string numbers_columns(const GroupTicket& ticket) {
    std::string text;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j)
        text += number_column(ticket_field(ticket, j));
    return text;
}

std::string numbers_csv(const GroupTicket& ticket) {
    std::string text;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j) {
        text += ',';
        text += ticket_field(ticket, j);
    }
    return text;
}

std::string csv_field(const std::string& text) {
    const bool plain = text.find_first_of(",\"") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string counted(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace varko
