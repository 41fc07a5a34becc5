// The TEST MENU and its screens: lucky numbers or a group, the number of draws, and the run,
// which rewrites the tallies after every ticket and polls the keyboard once between draws so
// that Enter stops a long run. The scoring itself is in simulation_core.
#include "numbers/simulation.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/simulation_core.h"
#include "core/ticket.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "groups/group_selection.h"
#include "numbers/quick_pick.h"

namespace varko {
namespace {

constexpr long kMostDraws = 10000;

// An exact count or amount (never negative) in the string form and the console number format,
// every digit shown.
std::string number_count(std::int64_t value) {
    return " " + std::to_string(value);
}

std::string console_count(std::int64_t value) {
    return number_count(value) + " ";
}

// The texts of the tallies, W and R, made again only when their value changes: the screen is
// rewritten after every ticket, and most tickets change nothing.
struct ResultTexts {
    std::array<std::string, kPrizeClasses> tallies;
    std::string winnings = "$" + number_count(0);
    std::string percent = console_count(0) + "%";

    ResultTexts() { tallies.fill(console_count(0)); }
};

void show_headings(Screen& screen) {
    screen.color(kReverse);
    screen.locate(2, 2);
    screen.write("3 numbers");
    screen.locate(2, 15);
    screen.write("4 numbers");
    screen.locate(2, 30);
    screen.write("5 numbers");
    screen.locate(2, 45);
    screen.write("Second Prize");
    screen.locate(2, 60);
    screen.write("Jack Pot");
    screen.locate(2, 70);
    screen.write("Winnings");
    screen.color(kNormal);
}

void show_draw(Screen& screen, const Draw& draw) {
    screen.blank(14, 28, 44);
    screen.locate(14, 28);
    for (const int number : draw.numbers) {
        screen.write(console_count(number));
        screen.write("-");
    }
    screen.write("Bonus # ");
    screen.write(console_count(draw.bonus));
    screen.line_end();
}

// "$" and W at column 70. Winnings of more than nine digits would run off the row, so they end
// at the last column instead, over the blank columns before 70; a trailing blank that has no
// room is left out.
void show_winnings(Screen& screen, const std::string& text) {
    screen.blank(4, 70, 9);
    screen.locate(4, std::min(70, kColumns + 1 - static_cast<int>(text.size())));
    screen.write(text);
    if (screen.column() <= kColumns) screen.write(" ");
    screen.line_end();
}

void show_return(Screen& screen, const ResultTexts& texts) {
    screen.color(kReverse);
    screen.locate(22, 2);
    screen.write("RETURN = ");
    screen.line_end();
    screen.color(kNormal);
    screen.blank(22, 10, 10);
    screen.locate(22, 10);
    screen.write(texts.percent);
    screen.line_end();
}

void show_results(Screen& screen, const ResultTexts& texts) {
    constexpr std::array<int, kPrizeClasses> kTallyColumns{2, 15, 30, 45, 60};
    for (int prize = 0; prize < kPrizeClasses; ++prize) {
        screen.locate(4, kTallyColumns[static_cast<std::size_t>(prize)]);
        screen.write(texts.tallies[static_cast<std::size_t>(prize)]);
    }
    screen.line_end();
    show_winnings(screen, texts.winnings);
    show_return(screen, texts);
}

std::vector<SimulationTicket> loaded_tickets(const WorkingState& state) {
    std::vector<Ticket> tickets;
    for (int i = 1; i <= state.ticket_count && i < static_cast<int>(state.tickets.size()); ++i) {
        tickets.push_back(state.tickets[static_cast<std::size_t>(i)].numbers());
    }
    return simulation_tickets(tickets);
}

// Plays the loaded tickets against `draws` draws, or fewer when Enter stops the run.
void run_simulation(Session& session, long draws) {
    Screen& screen = session.screen();
    const std::vector<SimulationTicket> tickets = loaded_tickets(session.state);
    const PrizeAmounts amounts = simulation_prize_amounts(session.profile);
    screen.clear();
    show_abort_hint(screen);
    show_headings(screen);

    SimulationTotals totals;
    ResultTexts texts;
    long counter = 1;
    screen.color(kBlinking);
    screen.locate(12, 31);
    screen.write("Simulating Draw # ");
    screen.write(console_count(counter));
    screen.line_end();
    screen.color(kNormal);
    for (;;) {
        const Draw draw = simulation_draw(session.platform.random, session.profile.maxnum);
        show_draw(screen, draw);
        simulation_score_draw(totals, tickets, simulation_draw_set(draw), amounts,
                              [&](int match_count, int prize) {
                                  if (prize != kNoPrize) {
                                      const auto k = static_cast<std::size_t>(prize);
                                      texts.tallies[k] = console_count(totals.tallies[k]);
                                      texts.winnings = "$" + number_count(totals.winnings);
                                  }
                                  show_results(screen, texts);
                                  if (match_count >= 5) {
                                      for (int beep = 0; beep < 3; ++beep)
                                          session.bell();
                                  }
                              });
        texts.percent = console_count(simulation_return(totals)) + "%";
        show_return(screen, texts);
        ++counter;
        if (counter > draws) break;
        // The counter names the next draw, so a run stopped here shows the draw not run.
        screen.locate(12, 49);
        screen.write(console_count(counter));
        screen.line_end();
        const auto key = session.console.poll_key(std::chrono::milliseconds(0));
        if (key && *key == kEnter) break;
    }

    screen.color(kReverse);
    screen.locate(23, 2);
    screen.write("Press <SPACE BAR> For Menu");
    screen.color(kNormal);
    screen.write(std::string(55, ' '));
    wait_space_bar(session.console);
}

// 0 (or an empty line) leaves for the QUICK PICK menu. A count with a fraction would never
// reach the end of the run, so it is refused like one out of range.
long read_draw_count(Session& session) {
    Screen& screen = session.screen();
    for (;;) {
        screen.clear();
        show_abort_hint(screen);
        screen.locate(4, 2);
        screen.write("Enter the number of DRAWS to simulate (1-10000)...");
        const double value = read_typed_number(session.console);
        if (value == 0) throw GoTo{quick_pick_menu};
        if (value >= 1 && value <= kMostDraws && is_whole(value)) return static_cast<long>(value);
        session.bell();
    }
}

void simulate_loaded_tickets(Session& session) {
    run_simulation(session, read_draw_count(session));
    throw GoTo{quick_pick_menu};
}

void test_lucky_numbers(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    show_abort_hint(screen);
    screen.locate(4, 2);
    screen.write("ENTER YOUR SIX LUCKY NUMBERS (one number at a time)");
    // 0 (an empty line) goes back to the TEST MENU.
    const NumberEntry entry{
        .count = kTicketNumbers,
        .first_row = 7,
        .label = entry_label,
        .on_zero = [] { throw GoTo{test_menu}; },
    };
    std::vector<int> typed;
    read_different_numbers(session.console, session.profile.maxnum, entry, typed);
    Ticket lucky{};
    std::copy(typed.begin(), typed.end(), lucky.begin());

    screen.clear();
    sort_six(lucky);
    session.state.tickets[1] = GroupTicket(lucky);
    session.state.ticket_count = 1;
    screen.locate(5, 2);
    for (int k = 0; k < kTicketNumbers; ++k) {
        if (k > 0) screen.write("-");
        screen.write(console_number(lucky[static_cast<std::size_t>(k)]));
    }
    screen.line_end();
    screen.blank(23, 2, 30);
    if (!ask_numbers_correct(session.console, 24)) throw GoTo{test_menu};
    simulate_loaded_tickets(session);
}

void test_group_numbers(Session& session) {
    load_group(session, "TEST", test_menu);
    simulate_loaded_tickets(session);
}

}  // namespace

void test_menu(Session& session) {
    run_menu(session, {
                          .title = "TEST MENU",
                          .title_column = 35,
                          .hint = MenuHint::AbortCentred,
                          .items =
                              {
                                  {"1. Your Lucky NUMBERS", test_lucky_numbers},
                                  {"2. Group NUMBERS", test_group_numbers},
                              },
                          .on_enter = [](Session&) { throw GoTo{quick_pick_menu}; },
                      });
    throw GoTo{quick_pick_menu};
}

PrizeAmounts simulation_prize_amounts(const GameProfile& profile) {
    PrizeAmounts amounts{};
    amounts[kThreeNumbers] = profile.payout_3;
    amounts[kFourNumbers] = profile.payout_4;
    amounts[kFiveNumbers] = profile.payout_5;
    amounts[kSecondPrize] = profile.payout_second;
    amounts[kJackPot] = profile.payout_jackpot;
    return amounts;
}

}  // namespace varko
