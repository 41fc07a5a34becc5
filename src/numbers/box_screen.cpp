/*
 * Takes the player from two menu choices to a pool of 8 or 10 numbers, then turns the pool into
 * tickets that can be printed and saved. A random pool is drawn and shown once, while a typed one
 * goes round entry and confirmation until it is accepted. An empty pool is the signal between the
 * steps: Enter on the random pool, or a request to start typing again. The finished tickets are
 * put into the session's working group, which the print step reads, so they have to be shown
 * before printing is offered.
 */
#include "numbers/box_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/box.h"
#include "core/number_text.h"
#include "core/random.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "groups/working_group.h"
#include "numbers/print_or_save.h"
#include "numbers/quick_pick.h"

namespace varko {
namespace {

// One of two choices under the BOX NUMBERS title: true for item 1, none when Enter left.
std::optional<bool> box_menu_first(Session& session, std::string first, std::string second) {
    // Stays empty unless an item's handler runs, which is how leaving with Enter is told apart
    // from item 2. The handlers hold a reference to this local, so it is read only after the menu
    // has returned.
    std::optional<bool> chose_first;
    run_menu(session, {
                          .title = "BOX NUMBERS",
                          .title_column = 35,
                          .hint = MenuHint::AbortCentred,
                          .items =
                              {
                                  {std::move(first),
                                   [&chose_first](Session&) {
                                       chose_first = true;
                                       return Next{};
                                   }},
                                  {std::move(second),
                                   [&chose_first](Session&) {
                                       chose_first = false;
                                       return Next{};
                                   }},
                              },
                          .on_enter = [](Session&) { return Next{}; },
                      });
    return chose_first;
}

// 8 or 10; 0 when Enter left.
int choose_box_size(Session& session) {
    const std::optional<bool> eight =
        box_menu_first(session, "1. BOX 8 NUMBERS (16 dollars)", "2. BOX 10 NUMBERS (20 dollars)");
    // This tests for an answer, not for its value: item 2 holds false and still passes, giving 10
    // below.
    if (!eight) return 0;
    return *eight ? 8 : 10;
}

// True for a random pool, false for typed numbers, none when Enter left.
std::optional<bool> choose_random_pool(Session& session) {
    return box_menu_first(session, "1. RANDOM NUMBERS", "2. SELECT YOUR OWN NUMBERS");
}

// Draws the pool before asking, so Space accepts exactly the numbers shown. Enter returns an empty
// pool, which the caller takes as leaving the item.
std::vector<int> random_pool(Session& session, int n) {
    show_generating_notice(session.screen());
    const std::vector<int> pool =
        box_random_pool(session.platform.random, n, session.profile.maxnum);
    Screen& screen = session.screen();
    screen.clear();
    screen.put(10, 2, ticket_text(pool));
    write_coloured_prompt(screen, 23, 2,
                          {{"Press "},
                           {"<SPACE BAR>", kBlinking},
                           {" to Generate Number Sets or Press "},
                           {"<ENTER KEY>", kReverse},
                           {" to Abort"}});
    if (wait_space_or_enter(session.console) == kEnter) return {};
    return pool;
}

// Q abandons the item; R returns, and the caller starts the entries again from the first.
void quit_or_reenter_box(Session& session) {
    // The exception passes through all the entry loops, so none of them needs a result for
    // quitting.
    if (quit_chosen_at(session.console, 23)) throw GoTo{quick_pick_menu};
}

// The n entries from row 7 on, ascending; empty when R asked for the entry to start again.
std::vector<int> read_box_entries(Session& session, int n) {
    const NumberEntry entry{
        .count = n,
        .first_row = 7,
        .label = entry_label,
    };
    std::vector<int> pool;
    // An entry that ends early may have filled part of the pool; that part is dropped, and the
    // empty result makes the caller's loop start over.
    if (read_different_numbers(session.console, session.profile.maxnum, entry, pool) !=
        EntryEnd::Complete) {
        quit_or_reenter_box(session);
        return {};
    }
    // Sorting here means that the confirmation screen, the previous-entry line and the box tickets
    // all get the numbers in ascending order, whatever order they were typed in.
    std::sort(pool.begin(), pool.end());
    return pool;
}

std::vector<int> enter_pool(Session& session, int n) {
    // Each round clears and redraws the whole screen, so numbers from the abandoned attempt do not
    // stay under the new ones.
    for (;;) {
        Screen& screen = session.screen();
        screen.clear();
        show_abort_hint(screen);
        screen.put(4, 2, "ENTER " + console_number(n) + " NUMBERS FOR BOX (One Number at a Time)");
        std::vector<int> pool = read_box_entries(session, n);
        if (!pool.empty()) return pool;
    }
}

// The previous pool is the caller's own variable, assigned only once this returns, so it can still
// be shown on every retry.
std::vector<int> reenter_pool(Session& session, const std::vector<int>& previous) {
    for (;;) {
        Screen& screen = session.screen();
        screen.clear();
        screen.put(4, 2, "RE-ENTER NUMBERS TO BOX... Previous Entry ");
        screen.put(ticket_text(previous), kReverse);
        // Taking the size from the previous pool keeps a box of 8 at 8 numbers and a box of 10 at
        // 10.
        std::vector<int> pool = read_box_entries(session, static_cast<int>(previous.size()));
        if (!pool.empty()) return pool;
    }
}

bool pool_is_correct(Session& session, const std::vector<int>& pool) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(2, 2, ticket_text(pool));
    return ask_numbers_correct(session.console, 23);
}

// Repeats until the player confirms. Each correction replaces the whole pool, and the next one
// shows that latest entry as the previous one. The result is never empty, since both entry loops
// hold on until they have numbers.
std::vector<int> own_pool(Session& session, int n) {
    std::vector<int> pool = enter_pool(session, n);
    while (!pool_is_correct(session, pool))
        pool = reenter_pool(session, pool);
    return pool;
}

// The tickets on the screen, numbered from row 1, and into the ticket table.
void show_box_tickets(Session& session, const std::vector<Ticket>& tickets) {
    Screen& screen = session.screen();
    screen.clear();
    // Replaces whatever tickets the working group held; its name and directory are left alone. A
    // redraw runs this again with the same tickets.
    working_group(session).tickets = std::vector<GroupTicket>(tickets.begin(), tickets.end());
    for (int t = 1; t <= static_cast<int>(tickets.size()); ++t) {
        screen.put(t, 2, console_number(t) + ". ", kReverse);
        screen.put(ticket_text(tickets[static_cast<std::size_t>(t - 1)]));
    }
}

// One line a ticket, nothing else: no title, no numbers, no page eject.
std::string box_printout(const std::vector<GroupTicket>& tickets) {
    std::string job;
    for (const GroupTicket& ticket : tickets)
        job += ticket_text(ticket) + "\r\n";
    return job;
}

}  // namespace

Next box_numbers(Session& session) {
    const int n = choose_box_size(session);
    if (n == 0) return {quick_pick_menu};
    const std::optional<bool> random = choose_random_pool(session);
    if (!random) return {quick_pick_menu};
    // Only the random branch can come back empty; quitting the typed entry leaves by exception
    // before the check below.
    const std::vector<int> pool = *random ? random_pool(session, n) : own_pool(session, n);
    if (pool.empty()) return {quick_pick_menu};
    const std::vector<Ticket> tickets = box_tickets(pool);
    show_box_tickets(session, tickets);
    offer_print_then_save(
        session,
        [&session] {
            // The printout is built when printing is asked for, from the working group's table and
            // not from the local tickets.
            return session.platform.printer.print(box_printout(working_group(session).tickets));
        },
        [&] { show_box_tickets(session, tickets); },
        "Would you like to Save these numbers? (y,n)   ");
    return {quick_pick_menu};
}

}  // namespace varko
