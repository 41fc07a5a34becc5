// A ticket as the screens and the printout show it: its six number texts joined by "-".
#pragma once

#include <string>

#include "frame/session.h"

namespace varko {

// " 3- 11- 19- 25- 38- 44" for the stored texts of 3 11 19 25 38 44; five hyphens when empty.
std::string ticket_text(const TicketRow& ticket);

}  // namespace varko
