/*
 * Asks two yes/no questions in a fixed order; the save question follows whether the first answer
 * is no, the printout succeeds or the printer is not ready.
 */
#include "numbers/print_or_save.h"

#include <utility>

#include "frame/prompts.h"
#include "frame/recovery.h"
#include "groups/save_as_group.h"

namespace varko {

void offer_print_then_save(Session& session, const std::function<PrintResult()>& print,
                           const std::function<void()>& show_tickets,
                           std::string_view save_question) {
    Screen& screen = session.screen();
    screen.color(kNormal);
    screen.put(24, 2, "Would you like to PRINT these numbers? (y,n)");
    if (wait_yes_no(session.console)) {
        PrintResult result = print();
        if (!result.printed) {
            // Passing the failure to recover here, not throwing it, lets this function carry on to
            // the save question afterwards.
            recover(Failure{FailureKind::PrinterNotReady, std::string(kPrinterNotReady),
                            std::move(result.reason)},
                    session);
            show_tickets();
        }
    }
    screen.put(24, 2, save_question, kReverse);
    if (wait_yes_no(session.console)) save_as_group(session);
}

}  // namespace varko
