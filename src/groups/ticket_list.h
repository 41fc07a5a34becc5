// Showing a group's tickets: the ticket list display (19 lines of two tickets a page, ticket k
// on the left and ticket k + H on the right, H the half count), main-menu item 4 that lists a
// chosen group with it, and the printout of a group.
#pragma once

#include <span>
#include <string>

#include "core/ticket.h"
#include "frame/session.h"

namespace varko {

// List mode ends with the menu prompt; confirmation mode returns to the entry screens.
enum class TicketListMode { List, Confirmation };

// Half the ticket count, rounded up: the lines of the two-column arrangement.
int half_count(int count);

// Tickets numbered from 1 in two columns: line k holds ticket k at the left column and, when it
// exists, ticket k + H at column 40, H = half_count(count). The ticket list, the edit list and
// the wheel lay their tickets out this way.
struct TicketColumns {
    std::span<const GroupTicket> tickets;
    int left_column = 2;
};

// Line k of the arrangement at `row`; each entry reads "k . " and the ticket text.
void write_ticket_line(Screen& screen, const TicketColumns& columns, int k, int row);

// One page of the arrangement: lines `first_line` on, from `first_row` down to `last_row` at most
// (fewer when the lines run out). Returns the last line drawn; the caller pages between calls.
int draw_ticket_page(Screen& screen, const TicketColumns& columns, int first_line, int first_row,
                     int last_row);

// The ticket list display of the working group's tickets from row 4 on. It keeps its page state
// while it runs, and returns when Enter ends it at a page break or every line is shown; in list
// mode the menu prompt and the Space bar come after the last line.
class ShowTicketList {
  public:
    ShowTicketList(Session& session, TicketListMode mode);
    void run();

  private:
    // The page-break prompt; false when Enter ended the display.
    bool next_page();

    Session& session_;
    TicketListMode mode_;
};

inline void show_ticket_list(Session& session, TicketListMode mode) {
    ShowTicketList(session, mode).run();
}

// Main-menu item 4: choose a group and list its tickets page by page.
Next list_group_numbers(Session& session);

// The printer's bytes for the tickets: an empty line, the lines of two tickets with the
// right half at the 42nd character, and a closing carriage return; every line ends CR LF.
std::string printout_bytes(std::span<const GroupTicket> tickets);

// Choose a group and print its tickets as one job; a printer that is not ready fails to the
// recovery ("Printer is not ready...").
Next print_group_file(Session& session);

}  // namespace varko
