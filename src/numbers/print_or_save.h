// The end the box and the wheel share: the tickets on the screen may be printed, then saved.
#pragma once

#include <functional>
#include <string_view>

#include "frame/session.h"

namespace varko {

// "Would you like to PRINT these numbers? (y,n)" at row 24; yes runs `print`, which sends the
// printout as one job.
// A printer that is not ready loses no tickets: after its message `show_tickets` shows them
// again. Then `save_question` in reverse video at row 24, where yes saves the ticket table as a
// group.
void offer_print_then_save(Session& session, const std::function<PrintResult()>& print,
                           const std::function<void()>& show_tickets,
                           std::string_view save_question);

}  // namespace varko
