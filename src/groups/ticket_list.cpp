// The ticket list display, listing a group on the screen and printing it.
#include "groups/ticket_list.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"
#include "core/ticket.h"
#include "frame/prompts.h"
#include "groups/file_utilities.h"
#include "groups/group_selection.h"
#include "groups/screen_fit.h"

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
    screen.color(kReverse);
    screen.locate(23, 2);
    screen.write("Press <SPACE BAR> For Menu...");
    screen.line_end();
    screen.color(kNormal);
}

}  // namespace

int half_count(int count) {
    return count / 2 + count % 2;
}

void write_ticket_line(Screen& screen, const TicketColumns& columns, int k, int row) {
    const int half = half_count(columns.count);
    const auto ticket = [&columns](int number) -> const GroupTicket& {
        return columns.tickets[static_cast<std::size_t>(number)];
    };
    screen.locate(row, columns.left_column);
    screen.write(up_to_row_end(screen, ticket_entry(ticket(k), k)));
    screen.line_end();
    if (k + half <= columns.count) {
        screen.locate(row, 40);
        screen.write(up_to_row_end(screen, ticket_entry(ticket(k + half), k + half)));
        screen.line_end();
    }
}

bool write_ticket_lines(Screen& screen, const TicketColumns& columns, int first_row, int last_row,
                        const std::function<bool(int k)>& at_page_end) {
    const int half = half_count(columns.count);
    int row = first_row;
    for (int k = 1; k <= half; ++k, ++row) {
        if (row > last_row) row = first_row;
        write_ticket_line(screen, columns, k, row);
        if (row == last_row && !at_page_end(k)) return false;
    }
    return true;
}

ShowTicketList::ShowTicketList(Session& session, TicketListMode mode)
    : session_(session), mode_(mode) {}

void ShowTicketList::run() {
    const WorkingState& state = session_.state;
    const TicketColumns columns{state.tickets, state.ticket_count};
    const int half = half_count(state.ticket_count);
    const bool shown_whole =
        write_ticket_lines(session_.screen(), columns, 4, 22,
                           [this, half](int k) { return k == half || next_page(); });
    if (!shown_whole || mode_ == TicketListMode::Confirmation) return;
    Screen& screen = session_.screen();
    screen.blank(23, 2, 30);
    show_menu_prompt(screen);
    wait_space_bar(session_.console);
    return_to_main_menu();
}

bool ShowTicketList::next_page() {
    Screen& screen = session_.screen();
    show_page_break_prompt(screen);
    const Key key = wait_space_or_enter(session_.console);
    if (key == kEnter) {
        if (mode_ == TicketListMode::List) return_to_main_menu();
        return false;
    }
    for (int row = 4; row <= 24; ++row)
        screen.blank(row, 1, 79);
    return true;
}

void list_group_numbers(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    load_group(session, "LIST", kMainMenu);
    screen.clear();
    screen.color(kReverse);
    screen.locate(2, 27);
    screen.write(up_to_row_end(screen, "GROUP TICKETS LIST FOR " + session.state.group_name));
    screen.line_end();
    screen.color(kNormal);
    show_ticket_list(session, TicketListMode::List);
}

std::string printout_bytes(const std::vector<GroupTicket>& tickets, int count) {
    const int half = half_count(count);
    std::string bytes = "\r\n";
    for (int k = 1; k <= half; ++k) {
        const std::string left = ticket_text(tickets[static_cast<std::size_t>(k)]);
        bytes += console_number(k) + ". " + left;
        if (k + half > count) continue;  // the last line of an odd count ends with the CR below
        // The right half begins at the 42nd character of every line.
        const long blanks =
            38 - static_cast<long>(left.size()) - static_cast<long>(number_text(k).size());
        bytes += std::string(static_cast<std::size_t>(std::max(0L, blanks)), ' ');
        bytes += console_number(k + half) + ". " +
                 ticket_text(tickets[static_cast<std::size_t>(k + half)]) + "\r\n";
    }
    bytes += "\r\r\n";
    return bytes;
}

void print_group_file(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    load_group(session, "PRINT", file_utilities_menu);
    screen.clear();
    screen.color(kBlinking);
    screen.locate(12, 20);
    screen.write(
        up_to_row_end(screen, "PRINTING GROUP TICKETS LIST FOR " + session.state.group_name));
    screen.line_end();
    screen.color(kNormal);
    const WorkingState& state = session.state;
    PrintResult result =
        session.platform.printer.print(printout_bytes(state.tickets, state.ticket_count));
    if (!result.printed) {
        throw Failure{FailureKind::PrinterNotReady, std::string(kPrinterNotReady),
                      std::move(result.reason)};
    }
    show_menu_prompt(screen);
    wait_space_bar(session.console);
    return_to_main_menu();
}

}  // namespace varko
