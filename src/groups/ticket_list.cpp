// The ticket list display, listing a group on the screen and printing it.
#include "groups/ticket_list.h"

#include <algorithm>

#include "frame/number_text.h"
#include "frame/prompts.h"
#include "game/ticket.h"
#include "groups/group_selection.h"
#include "groups/screen_fit.h"

namespace varko {
namespace {

// Line k of page p stands at row 3 + k - 19p: every page uses rows 4 to 22.
constexpr int kLinesPerPage = 19;

const TicketRow& ticket(const Session& session, int number) {
    return session.state.tickets[static_cast<std::size_t>(number)];
}

std::string ticket_entry(const TicketRow& row, int number) {
    return console_number(number) + ". " + ticket_text(row);
}

void show_page_break_prompt(Screen& screen) {
    screen.locate(24, 2);
    screen.color(kNormal);
    screen.write("Press ");
    screen.color(kBlinking);
    screen.write("<SPACE BAR>");
    screen.color(kNormal);
    screen.write(" For More NUMBERS or Press ");
    screen.color(kReverse);
    screen.write("<ENTER KEY>");
    screen.color(kNormal);
    screen.write(" to Abort List  ");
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

void write_ticket_line(Session& session, int k, int half, int row) {
    Screen& screen = session.screen();
    screen.locate(row, 2);
    screen.write(up_to_row_end(screen, ticket_entry(ticket(session, k), k)));
    screen.line_end();
    if (k + half <= session.state.ticket_count) {
        screen.locate(row, 40);
        screen.write(up_to_row_end(screen, ticket_entry(ticket(session, k + half), k + half)));
        screen.line_end();
    }
}

ShowTicketList::ShowTicketList(Session& session, TicketListMode mode)
    : session_(session), mode_(mode) {}

void ShowTicketList::run() {
    const int half = half_count(session_.state.ticket_count);
    for (int k = 1; k <= half; ++k) {
        const int row = 3 + k - kLinesPerPage * page_;
        write_ticket_line(session_, k, half, row);
        if (row == 22 && k < half && !next_page()) return;
    }
    if (mode_ == TicketListMode::Confirmation) return;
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
    ++page_;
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
    load_group(session, "LIST");
    screen.clear();
    screen.color(kReverse);
    screen.locate(2, 27);
    screen.write(up_to_row_end(screen, "GROUP TICKETS LIST FOR " + session.state.group_name));
    screen.line_end();
    screen.color(kNormal);
    show_ticket_list(session, TicketListMode::List);
}

std::string printout_bytes(const std::vector<TicketRow>& tickets, int count) {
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
    load_group(session, "PRINT");
    screen.clear();
    screen.color(kBlinking);
    screen.locate(12, 20);
    screen.write(
        up_to_row_end(screen, "PRINTING GROUP TICKETS LIST FOR " + session.state.group_name));
    screen.line_end();
    screen.color(kNormal);
    const WorkingState& state = session.state;
    if (!session.platform.printer.print(printout_bytes(state.tickets, state.ticket_count))) {
        throw Failure{FailureKind::PrinterNotReady, Operation::Printing, "printer not ready"};
    }
    show_menu_prompt(screen);
    wait_space_bar(session.console);
    return_to_main_menu();
}

}  // namespace varko
