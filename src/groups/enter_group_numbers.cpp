// Entering the tickets of a new group: the ticket count, the choice of typed or random
// tickets, the entry of each ticket, the review with its corrections, and the naming.
#include "groups/enter_group_numbers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "groups/group_files.h"
#include "groups/number_entry.h"
#include "groups/save_as_group.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"

namespace varko {
namespace {

// The typed number that asks for a random ticket.
constexpr int kRandomTicket = 99;

// Ticket i of the new group, numbered from 1.
GroupTicket& ticket(Session& session, int i) {
    return working_group(session).tickets[static_cast<std::size_t>(i - 1)];
}

void store_ticket(Session& session, int i, Ticket entries) {
    sort_six(entries);
    ticket(session, i) = GroupTicket(entries);
}

void show_entry_heading(Session& session, int i, EntryScreen kind) {
    Screen& screen = session.screen();
    screen.clear();
    if (kind == EntryScreen::Entry) {
        show_abort_hint(screen);
        screen.put(4, 2,
                   "ENTER NUMBERS OF TICKET # " + console_number(i) + " (One Number at a Time)");
        screen.put(5, 1, " Enter <99> for Random Generation ");
        return;
    }
    screen.put(4, 2, "RE-ENTER NUMBERS OF TICKET # " + console_number(i) + "  ");
    screen.put(ticket_text(ticket(session, i)), kReverse);
    screen.put(5, 1, " Enter 99 for Random Generation");
}

// Fills the six entries; false when the player chose to enter the ticket again.
bool take_six_numbers(Session& session, int i, Ticket& entries) {
    Screen& screen = session.screen();
    const NumberEntry entry{
        .count = numbers_per_ticket,
        .first_row = 7,
        .label = entry_label,
        .shown_before_each =
            [&] {
                const GroupTicket previous = i > 1 ? ticket(session, i - 1) : GroupTicket{};
                screen.put(20, 2, "Previous entry... " + ticket_text(previous));
            },
        .random_request = kRandomTicket,
    };
    std::vector<int> typed;
    switch (read_different_numbers(session.console, session.profile.maxnum, entry, typed)) {
        case EntryEnd::Abandoned:
            ask_quit_or_reenter(session.console);
            return false;
        case EntryEnd::RandomRequested:
            entries = generate_random_ticket(session);
            return true;
        case EntryEnd::Complete:
            break;
    }
    std::copy(typed.begin(), typed.end(), entries.begin());
    return true;
}

// The count of the new group: a whole number not below 0 (0 or no number abandons).
long read_ticket_count(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    screen.put(12, 2, "ENTER # OF TICKETS IN GROUP >>>", kReverse);
    for (;;) {
        const double count = numeric_value(read_typed_line(session.console));
        if (count >= 0 && is_whole(count)) return round_half_even(count);
        session.bell();
        screen.blank(12, 33, kColumns - 32);
        screen.locate(12, 33);
    }
}

// Typed (true) or random tickets; Enter leaves for the main menu.
bool choose_typed_tickets(Session& session) {
    bool typed = false;
    run_menu(session,
             {
                 .title = "ENTER GROUP NUMBERS",
                 .title_column = 30,
                 .hint = MenuHint::MainMenu,
                 .items =
                     {
                         {"1. Enter Your Lucky Numbers",
                          [&typed](Session&) {
                              typed = true;
                              return Next{};
                          }},
                         {"2. Generate All Random Numbers", [](Session&) { return Next{}; }},
                     },
                 .on_enter = [](Session&) -> Next { return_to_main_menu(); },
             });
    return typed;
}

bool numbers_are_correct(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_ticket_list(session, TicketListMode::Confirmation);
    return ask_numbers_correct(session.console, 24);
}

// The ticket the player wants to correct; Q leaves for the main menu without saving.
int ticket_to_correct(Session& session) {
    Screen& screen = session.screen();
    const std::string& prompt = session.profile.edit_ticket_prompt;
    const int column = 2 + static_cast<int>(prompt.size());
    // The question just answered stays on row 24 under the prompt.
    screen.blank(23, 2, 79);
    screen.put(23, 2, prompt, kReverse);
    for (;;) {
        screen.blank(23, column, kColumns + 1 - column);
        screen.locate(23, column);
        const std::string answer = read_typed_text(session.console);
        const double value = numeric_value(answer);
        if (value >= 1) {
            if (value <= static_cast<double>(working_group(session).tickets.size())) {
                return static_cast<int>(round_half_even(value));
            }
        } else if (answer == "Q" || answer == "q") {
            return_to_main_menu();
        }
        session.bell();
    }
}

}  // namespace

void enter_ticket_numbers(Session& session, int i, EntryScreen kind) {
    Ticket entries{};
    for (;;) {
        show_entry_heading(session, i, kind);
        if (take_six_numbers(session, i, entries)) break;
    }
    store_ticket(session, i, entries);
}

Next enter_group_numbers(Session& session) {
    const long count = read_ticket_count(session);
    if (count == 0) return {};
    resize_tickets(working_group(session).tickets, count);
    const int tickets = static_cast<int>(count);

    if (choose_typed_tickets(session)) {
        for (int i = 1; i <= tickets; ++i) {
            enter_ticket_numbers(session, i, EntryScreen::Entry);
        }
    } else {
        for (int i = 1; i <= tickets; ++i) {
            store_ticket(session, i, generate_random_ticket(session));
        }
    }

    while (!numbers_are_correct(session)) {
        enter_ticket_numbers(session, ticket_to_correct(session), EntryScreen::Reentry);
    }
    save_as_group(session);
    return {};
}

}  // namespace varko
