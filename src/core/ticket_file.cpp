/*
 * Parses a typed or exported list of tickets in one pass over the bytes, returning either the
 * whole list or the first error. Each line is split into fields, skipped if blank or a header, and
 * otherwise checked and sorted by read_ticket, whose complaint gets the file name and line number
 * put before it.
 */
#include "core/ticket_file.h"

#include <algorithm>
#include <optional>

#include "core/draw_history.h"
#include "core/text_values.h"

namespace varko {
namespace {

std::optional<int> whole_number(const std::string& field) {
    // Six digits at most keeps std::stoi within int's range, and the digit test refuses signs and
    // decimal points.
    if (field.empty() || field.size() > 6 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(field);
}

// What is wrong with the fields as a ticket, or nothing when `ticket` holds them.
std::optional<std::string> read_ticket(const std::vector<std::string>& fields, int maxnum,
                                       Ticket& ticket) {
    for (const std::string& field : fields) {
        if (!is_number_like_field(field)) return "'" + field + "' is no number";
        if (!whole_number(field)) return "'" + field + "' is no whole number";
    }
    // The count is checked after the fields, so a stray word is reported before a wrong count, and
    // before the loop below, which indexes six fields.
    if (fields.size() != ticket.size()) {
        return std::to_string(fields.size()) + " numbers: a ticket holds " +
               std::to_string(ticket.size());
    }
    for (std::size_t k = 0; k < ticket.size(); ++k) {
        ticket[k] = *whole_number(fields[k]);
        if (ticket[k] < 1 || ticket[k] > maxnum) {
            return "number " + fields[k] + " is out of 1.." + std::to_string(maxnum);
        }
        // Places after k still hold 0 here, so the check looks back only; sorting waits until the
        // loop ends because it would mix those zeros in.
        if (is_duplicate_entry(ticket, static_cast<int>(k))) {
            return "number " + std::to_string(ticket[k]) + " is on the ticket twice";
        }
    }
    sort_six(ticket);
    return std::nullopt;
}

}  // namespace

TicketFileResult read_ticket_file(std::string_view bytes, std::string_view file_name, int maxnum,
                                  std::size_t most) {
    // A UTF-8 byte order mark would otherwise become part of the first field.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<Ticket> tickets;
    long line_number = 0;
    const auto error = [&](const std::string& what) {
        return TicketFileError{std::string(file_name) + ":" + std::to_string(line_number) + ": " +
                               what};
    };
    while (!bytes.empty()) {
        const std::string_view line = take_line(bytes);
        ++line_number;
        const std::vector<std::string> fields = history_fields(line);
        if (fields.empty()) continue;
        const auto numbers = std::count_if(fields.begin(), fields.end(), [](const std::string& f) {
            return is_number_like_field(f);
        });
        // Five numbers on a line are passed over before the first ticket, but after it they reach
        // read_ticket and are an error.
        if (tickets.empty() && numbers < 6) continue;  // a header
        Ticket ticket{};
        if (const std::optional<std::string> wrong = read_ticket(fields, maxnum, ticket)) {
            return error(*wrong);
        }
        // Tested once a further ticket has been read, so blank lines after a full list do no harm.
        if (tickets.size() == most) {
            return error("more than " + std::to_string(most) + " tickets, the most a group holds");
        }
        tickets.push_back(ticket);
    }
    if (tickets.empty()) return TicketFileError{std::string(file_name) + ": no ticket in the file"};
    return tickets;
}

}  // namespace varko
