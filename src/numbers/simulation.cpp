// The TEST MENU and its screens: lucky numbers or a group, the number of draws, and the run,
// which shows the tallies as they stand after every ticket and offers the keyboard a look
// between draws so that Enter stops a long run; the real console takes that look about once a
// screen update, and the rows that change with a draw are written for the draws it looks after
// and for the last. The scoring itself is in simulation_core.
#include "numbers/simulation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/simulation_core.h"
#include "core/ticket.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"
#include "numbers/quick_pick.h"

namespace varko {
namespace {

constexpr long kMostDraws = 10000;

// The console form of a count or an amount, every digit shown: " 42 ". Counts and amounts are
// never negative.
std::string count_text(std::int64_t value) {
    return " " + std::to_string(value) + " ";
}

// "$" and the string form of W.
std::string winnings_text(std::int64_t value) {
    return "$ " + std::to_string(value);
}

std::string percent_text(std::int64_t value) {
    return count_text(value) + "%";
}

void show_headings(Screen& screen) {
    screen.put(2, 2, "3 numbers", kReverse);
    screen.put(2, 15, "4 numbers", kReverse);
    screen.put(2, 30, "5 numbers", kReverse);
    screen.put(2, 45, "Second Prize", kReverse);
    screen.put(2, 60, "Jack Pot", kReverse);
    screen.put(2, 70, "Winnings", kReverse);
}

// Row 14 from column 28: the draw, padded with blanks over the 44 columns of the last one.
void show_draw(Screen& screen, const Draw& draw) {
    std::string text;
    for (const int number : draw.numbers)
        text += count_text(number) + "-";
    text += "Bonus # " + count_text(draw.bonus);
    if (text.size() < 44) text.resize(44, ' ');
    screen.put(14, 28, text);
}

// "$" and W at column 70. Winnings of more than nine digits would run off the row, so they end
// at the last column instead, over the blank columns before 70; a trailing blank that has no
// room is left out.
void show_winnings(Screen& screen, std::string_view text) {
    screen.blank(4, 70, 9);
    screen.put(4, std::min(70, kColumns + 1 - static_cast<int>(text.size())), text);
    screen.put(" ");
}

// Row 4: the tallies and the winnings.
void show_tallies(Screen& screen, const SimulationTotals& totals) {
    constexpr std::array<int, kPrizeCount> kTallyColumns{2, 15, 30, 45, 60};
    for (std::size_t k = 0; k < kPrizeCount; ++k)
        screen.put(4, kTallyColumns[k], count_text(totals.tallies[k]));
    show_winnings(screen, winnings_text(totals.winnings));
}

// Row 22: the return, its label, which never changes, only `with_label`; the percent over 10
// blanked columns.
void show_return(Screen& screen, std::int64_t percent, bool with_label) {
    if (with_label) screen.put(22, 2, "RETURN = ", kReverse);
    std::string padded = percent_text(percent);
    if (padded.size() < 10) padded.resize(10, ' ');
    screen.put(22, 10, padded);
}

// Row 22 from column 20 on. A return of eight digits or more runs past the ten columns blanked
// for it, and a smaller one written after it leaves that tail standing; the run notes what the
// return of each draw leaves there, so a look shows the row as writing every one would have.
class ReturnTail {
  public:
    void note(const SimulationTotals& totals) {
        // Below ten million percent, winnings under 100000 times the stake, the text fits.
        if (totals.played <= 0 || totals.winnings < kLongReturnStake * totals.played) return;
        const std::string text = percent_text(whole_percent(totals.winnings, totals.played));
        const std::string_view past = std::string_view(text).substr(kBlanked);
        if (tail_.size() < past.size()) tail_.resize(past.size());
        std::copy(past.begin(), past.end(), tail_.begin());
    }

    void show(Screen& screen) const {
        if (!tail_.empty()) screen.put(22, 10 + static_cast<int>(kBlanked), tail_);
    }

  private:
    static constexpr std::int64_t kLongReturnStake = 100000;
    static constexpr std::size_t kBlanked = 10;
    std::string tail_;
};

SimulationTickets loaded_tickets(const std::vector<GroupTicket>& loaded) {
    std::vector<Ticket> tickets;
    tickets.reserve(loaded.size());
    for (const GroupTicket& ticket : loaded)
        tickets.push_back(ticket.numbers());
    return SimulationTickets(tickets);
}

// The draw counter on row 12, after its blinking label.
void show_counter(Screen& screen, long counter) {
    screen.put(12, 49, count_text(counter));
    screen.line_end();  // where the cursor rests at every look at the keyboard
}

// Plays the loaded tickets against `draws` draws, or fewer when Enter stops the run.
void run_simulation(Session& session, long draws) {
    Screen& screen = session.screen();
    const SimulationTickets tickets = loaded_tickets(working_group(session).tickets);
    screen.clear();
    show_abort_hint(screen);
    show_headings(screen);

    SimulationTotals totals;
    long counter = 1;
    screen.put(12, 31, "Simulating Draw # ", kBlinking);
    screen.put(count_text(counter), kBlinking);
    DrawNumbers numbers(session.platform.random, session.profile.maxnum);
    // The screen is shown between draws alone, when the console looks at the keyboard, and at
    // the end: the rows that change with a draw are written for those draws, as a rewrite after
    // every ticket would leave them. The results appear with the first ticket.
    bool return_shown = false;
    ReturnTail return_tail;
    const Payouts payouts = session.profile.payouts;
    for (;;) {
        const SimulationDraw draw = simulation_next_draw(numbers);
        const bool last = counter >= draws;
        const bool look = !last && session.console.step_ends_with_look();
        const PrizeTallies won = simulation_score_draw(totals, tickets, draw, payouts);
        // Three beeps for each ticket with five or more.
        const std::int64_t big_tickets = won[prize_index(Prize::Five)] +
                                         won[prize_index(Prize::FivePlusBonus)] +
                                         won[prize_index(Prize::Six)];
        for (std::int64_t beep = 0; beep < 3 * big_tickets; ++beep)
            session.bell();
        return_tail.note(totals);
        if (look || last) {
            // The last draw finds the counter as the draw before it left it.
            if (last && draws > 1) show_counter(screen, counter);
            show_draw(screen, simulation_draw_numbers(draw));
            if (tickets.size() != 0) show_tallies(screen, totals);
            show_return(screen, whole_percent(totals.winnings, totals.played), !return_shown);
            return_tail.show(screen);
            return_shown = true;
        }
        ++counter;
        if (last) break;
        if (!look) continue;
        // The counter names the next draw, so a run stopped here shows the draw not run.
        show_counter(screen, counter);
        const auto key = session.console.poll_key_between_steps();
        if (key && *key == kEnter) break;
    }

    screen.put(23, 2, "Press <SPACE BAR> For Menu", kReverse);
    // Blanks past the row's end, on to the start of row 24, as the screen has always done.
    screen.write(std::string(55, ' '));
    wait_space_bar(session.console);
}

// 0 (or an empty line) is 0, which leaves for the QUICK PICK menu. A count with a fraction would
// never reach the end of the run, so it is refused like one out of range.
long read_draw_count(Session& session) {
    Screen& screen = session.screen();
    for (;;) {
        screen.clear();
        show_abort_hint(screen);
        screen.put(4, 2, "Enter the number of DRAWS to simulate (1-10000)...");
        const double value = read_typed_number(session.console);
        if (value == 0) return 0;
        if (value >= 1 && value <= kMostDraws && is_whole(value)) return static_cast<long>(value);
        session.bell();
    }
}

Next simulate_loaded_tickets(Session& session) {
    const long draws = read_draw_count(session);
    if (draws > 0) run_simulation(session, draws);
    return {quick_pick_menu};
}

Next test_lucky_numbers(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    screen.put(4, 2, "ENTER YOUR SIX LUCKY NUMBERS (one number at a time)");
    // 0 (an empty line) goes back to the TEST MENU.
    const NumberEntry entry{
        .count = numbers_per_ticket,
        .first_row = 7,
        .label = entry_label,
    };
    std::vector<int> typed;
    if (read_different_numbers(session.console, session.profile.maxnum, entry, typed) ==
        EntryEnd::Abandoned) {
        return {test_menu};
    }
    Ticket lucky{};
    std::copy(typed.begin(), typed.end(), lucky.begin());

    screen.clear();
    sort_six(lucky);
    working_group(session).tickets = {GroupTicket(lucky)};
    screen.locate(5, 2);
    for (int k = 0; k < numbers_per_ticket; ++k) {
        if (k > 0) screen.put("-");
        screen.put(console_number(lucky[static_cast<std::size_t>(k)]));
    }
    screen.blank(23, 2, 30);
    if (!ask_numbers_correct(session.console, 24)) return {test_menu};
    return simulate_loaded_tickets(session);
}

Next test_group_numbers(Session& session) {
    load_group(session, "TEST", test_menu);
    return simulate_loaded_tickets(session);
}

}  // namespace

Next test_menu(Session& session) {
    return run_menu(session, {
                                 .title = "TEST MENU",
                                 .title_column = 35,
                                 .hint = MenuHint::AbortCentred,
                                 .items =
                                     {
                                         {"1. Your Lucky NUMBERS", test_lucky_numbers},
                                         {"2. Group NUMBERS", test_group_numbers},
                                     },
                                 .on_enter = [](Session&) { return Next{quick_pick_menu}; },
                             });
}

}  // namespace varko
