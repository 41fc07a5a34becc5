// A file of tickets as an organiser types or exports it: one ticket a line, six numbers
// separated as a draw history's fields are. Read whole or not at all: the first line that is no
// ticket is the error, named by file and line.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ticket.h"

namespace varko {

// "FILE:LINE: what is wrong".
struct TicketFileError {
    std::string message;
};

using TicketFileResult = std::variant<std::vector<Ticket>, TicketFileError>;

// Every ticket of `bytes`, each six different whole numbers in 1..maxnum, sorted ascending as
// the entry screen stores a ticket; at most `most` tickets. Empty lines, and lines before the
// first ticket that hold fewer than six numbers (headers), are passed over; a line of six
// numbers or more is a ticket line wherever it stands and any other line after the first ticket
// is an error. `file_name` only names the file in the error.
TicketFileResult read_ticket_file(std::string_view bytes, std::string_view file_name, int maxnum,
                                  std::size_t most);

}  // namespace varko
