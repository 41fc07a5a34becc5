/*
 * Asks for a key count and then the keys, builds tickets around them and offers to print and save
 * the result. The tickets pass between the steps through the session's working group: generation
 * fills it, and the screen and the printout both read it back. Showing or printing therefore has
 * to come after generation.
 */
#include "numbers/wheel_screen.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/wheel.h"
#include "frame/prompts.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"
#include "numbers/print_or_save.h"
#include "numbers/quick_pick.h"

namespace varko {
namespace {

// The key count typed as one key, 0 when the wheel is abandoned (0, Enter or a non-digit); 6 to 9
// show the question again without a sound.
int read_key_count(Session& session) {
    Screen& screen = session.screen();
    for (;;) {
        screen.clear();
        show_abort_hint(screen);
        screen.put(12, 2, "ENTER # of KEYS to Wheel (1-5)", kReverse);
        const Key key = session.console.wait_key();
        const int value = key >= '0' && key <= '9' ? key - '0' : 0;
        // '3' gives 3 and ends the loop; Enter becomes 0, which also passes the limit, while 7
        // exceeds it and asks again.
        if (value <= kMostWheelKeys) return value;
    }
}

// The keys typed; none when the wheel is abandoned.
std::vector<int> read_keys(Session& session, int key_count) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    const NumberEntry entry{
        .count = key_count,
        .first_row = 9,
        .label = [](int k) { return "ENTER NUMBER " + console_number(k) + " :"; },
    };
    std::vector<int> keys;
    if (read_different_numbers(session.console, session.profile.maxnum, entry, keys) ==
        EntryEnd::Abandoned) {
        // Keys entered before the abandonment are dropped, because the caller recognises it by an
        // empty list alone.
        return {};
    }
    return keys;
}

void generate_tickets(Session& session, const std::vector<int>& keys) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(12, 25, "generating number>", kBlinking);
    const std::vector<Ticket> tickets =
        wheel_tickets(keys, session.profile.maxnum, session.platform.random,
                      [&screen](int t) { screen.put(12, 45, console_number(t), kReverse); });
    // Replaces the working group's whole ticket list, so its earlier tickets are gone before the
    // player is asked about saving.
    working_group(session).tickets = std::vector<GroupTicket>(tickets.begin(), tickets.end());
}

}  // namespace

Next run_wheel(Session& session) {
    const int key_count = read_key_count(session);
    if (key_count == 0) return {quick_pick_menu};
    const std::vector<int> keys = read_keys(session, key_count);
    // The count is at least 1 here, so an empty list can only mean abandonment.
    if (keys.empty()) return {quick_pick_menu};
    generate_tickets(session, keys);
    show_wheel_tickets(session);
    offer_print_then_save(
        session, [&session] { return print_wheel_tickets(session); },
        [&session] { show_wheel_tickets(session); },
        "Would you like to Save these numbers? (y,n) ");
    return {quick_pick_menu};
}

void show_wheel_tickets(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    const std::vector<GroupTicket>& tickets = working_group(session).tickets;
    const TicketColumns columns{tickets, 1};
    // k is both the row and the left ticket's number, so half the count suffices: with 10 tickets,
    // row 1 holds tickets 1 and 6.
    for (int k = 1; k <= half_count(static_cast<int>(tickets.size())); ++k)
        write_ticket_line(screen, columns, k, k);
}

PrintResult print_wheel_tickets(Session& session) {
    return session.platform.printer.print(printout_bytes(working_group(session).tickets));
}

}  // namespace varko
