// The ticket list display, listing a group on the screen and printing it.
#include "groups/ticket_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "frame/prompts.h"
#include "groups/file_utilities.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"

namespace varko {
namespace {

std::string ticket_entry(const GroupTicket& row, int number) {
    return console_number(number) + ". " + ticket_text(row);
}

void show_page_break_prompt(Screen& screen) {
    write_coloured_prompt(screen, 24, 2,
                          {{"Press "},
                           {"<SPACE BAR>", kBlinking},
                           {" For More NUMBERS or Press "},
                           {"<ENTER KEY>", kReverse},
                           {" to Abort List  "}});
}

void show_menu_prompt(Screen& screen) {
    screen.put(23, 2, "Press <SPACE BAR> For Menu...", kReverse);
}

}  // namespace

// Seven tickets give 3 + 1 = 4 lines, so an odd count leaves its last line without a right-hand
// ticket; zero gives zero lines.
int half_count(int count) {
    return count / 2 + count % 2;
}

void write_ticket_line(Screen& screen, const TicketColumns& columns, int k, int row) {
    const int count = static_cast<int>(columns.tickets.size());
    const int half = half_count(count);
    // Ticket numbers start at 1 and the span at 0, so every lookup goes through this one
    // subtraction.
    const auto ticket = [&columns](int number) -> const GroupTicket& {
        return columns.tickets[static_cast<std::size_t>(number - 1)];
    };
    screen.put(row, columns.left_column, ticket_entry(ticket(k), k));
    if (k + half <= count) screen.put(row, 40, ticket_entry(ticket(k + half), k + half));
}

int draw_ticket_page(Screen& screen, const TicketColumns& columns, int first_line, int first_row,
                     int last_row) {
    const int lines = half_count(static_cast<int>(columns.tickets.size()));
    const int last_line = std::min(lines, first_line + last_row - first_row);
    for (int k = first_line; k <= last_line; ++k)
        write_ticket_line(screen, columns, k, first_row + k - first_line);
    return last_line;
}

ShowTicketList::ShowTicketList(Session& session, TicketListMode mode)
    : session_(session), mode_(mode) {}

// Pages through the lines, each page starting one past the last line drawn. 45 tickets make 23
// lines: 1 to 19 on the first page, 20 to 23 on the second. An empty group skips the loop and goes
// straight to the ending for its mode.
void ShowTicketList::run() {
    const std::vector<GroupTicket>& tickets = working_group(session_).tickets;
    const TicketColumns columns{tickets};
    const int half = half_count(static_cast<int>(tickets.size()));
    Screen& screen = session_.screen();
    for (int first = 1; first <= half;) {
        const int last = draw_ticket_page(screen, columns, first, 4, 22);
        // Leaving here before the prompt means a page break is offered only while lines remain.
        if (last == half) break;
        // Enter at a page break returns at once, in list mode too, without the menu prompt or its
        // wait.
        if (!next_page()) return;
        first = last + 1;
    }
    if (mode_ == TicketListMode::Confirmation) return;
    screen.blank(23, 2, 30);
    show_menu_prompt(screen);
    wait_space_bar(session_.console);
}

bool ShowTicketList::next_page() {
    Screen& screen = session_.screen();
    show_page_break_prompt(screen);
    const Key key = wait_space_or_enter(session_.console);
    if (key == kEnter) return false;
    // Row 24 is included to remove the prompt, and rows 1 to 3 are spared to keep the caller's
    // title. Without the blanking, a short last page would leave lines of the page before below
    // it.
    for (int row = 4; row <= 24; ++row)
        screen.blank(row, 1, 79);
    return true;
}

Next list_group_numbers(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    // The title needs the name that loading sets, so this comes first; the second clear then
    // removes what the choice left on the screen.
    load_group(session, "LIST", kMainMenu);
    screen.clear();
    screen.put(2, 27, "GROUP TICKETS LIST FOR " + working_group(session).name, kReverse);
    show_ticket_list(session, TicketListMode::List);
    return {};
}

std::string printout_bytes(std::span<const GroupTicket> tickets) {
    const int count = static_cast<int>(tickets.size());
    const int half = half_count(count);
    std::string bytes = "\r\n";
    for (int k = 1; k <= half; ++k) {
        const std::string left = ticket_text(tickets[static_cast<std::size_t>(k - 1)]);
        bytes += console_number(k) + ". " + left;
        if (k + half > count) continue;  // the last line of an odd count ends with the CR below
        // The right half begins at the 42nd character of every line.
        const long blanks =
            38 - static_cast<long>(left.size()) - static_cast<long>(number_text(k).size());
        // A ticket text of 22 characters and a number text of 2 leave 38 - 22 - 2 = 14 blanks. A
        // longer text could make the difference negative, which as an unsigned length would be
        // enormous, so it is held at 0 and the right half follows directly.
        bytes += std::string(static_cast<std::size_t>(std::max(0L, blanks)), ' ');
        bytes += console_number(k + half) + ". " +
                 ticket_text(tickets[static_cast<std::size_t>(k + half - 1)]) + "\r\n";
    }
    bytes += "\r\r\n";
    return bytes;
}

Next print_group_file(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    load_group(session, "PRINT", file_utilities_menu);
    screen.clear();
    screen.put(12, 20, "PRINTING GROUP TICKETS LIST FOR " + working_group(session).name, kBlinking);
    PrintResult result =
        session.platform.printer.print(printout_bytes(working_group(session).tickets));
    // The failure leaves by exception, so the menu prompt and its wait follow only a job that was
    // printed.
    if (!result.printed) {
        throw Failure{FailureKind::PrinterNotReady, std::string(kPrinterNotReady),
                      std::move(result.reason)};
    }
    show_menu_prompt(screen);
    wait_space_bar(session.console);
    return {};
}

}  // namespace varko
