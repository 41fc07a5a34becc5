/*
 * Joins elements 1 to 6 of a ticket row with hyphens; element 0 is not read.
 */
#include "groups/ticket_text.h"

namespace varko {

std::string ticket_text(const TicketRow& ticket) {
    std::string text = ticket[1];
    for (int j = 2; j <= 6; ++j)
        text += "-" + ticket[j];
    return text;
}

}  // namespace varko
