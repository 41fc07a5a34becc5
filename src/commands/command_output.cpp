#include "commands/command_output.h"

#include <algorithm>
#include <charconv>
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

// True when a ticket's fields can be written straight from its numbers: texts the program
// wrote for them, of up to seven figures each, which a single-precision value holds exactly.
bool fields_from_numbers(const GroupTicket& ticket) {
    if (ticket.keeps_own_texts() || ticket.is_empty()) return false;
    const Ticket& numbers = ticket.numbers();
    return std::all_of(numbers.begin(), numbers.end(),
                       [](int number) { return number >= -9999999 && number <= 9999999; });
}

// Adds the field of text j of a ticket.
void append_ticket_field(std::string& out, const GroupTicket& ticket, std::size_t j,
                         bool from_numbers) {
    if (from_numbers) {
        append_number(out, ticket.numbers()[j]);
    } else {
        out += number_field(ticket.text(j));
    }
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

void append_numbers_columns(std::string& out, const GroupTicket& ticket) {
    const bool from_numbers = fields_from_numbers(ticket);
    for (std::size_t j = 0; j < numbers_per_ticket; ++j) {
        // A column of three, and a blank before a wider field.
        const std::size_t start = out.size();
        append_ticket_field(out, ticket, j, from_numbers);
        const std::size_t width = out.size() - start;
        out.insert(start, width >= 2 ? 1 : 3 - width, ' ');
    }
}

void append_numbers_csv(std::string& out, const GroupTicket& ticket) {
    const bool from_numbers = fields_from_numbers(ticket);
    for (std::size_t j = 0; j < numbers_per_ticket; ++j) {
        out += ',';
        append_ticket_field(out, ticket, j, from_numbers);
    }
}

void append_number(std::string& out, long long number) {
    char figures[24];
    const std::to_chars_result end = std::to_chars(figures, figures + sizeof figures, number);
    out.append(figures, end.ptr);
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
