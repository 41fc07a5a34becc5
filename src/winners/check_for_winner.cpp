// Main-menu item 1: the player chooses a group, types the draw and confirms it; every ticket is
// checked, big winners are announced, the WINNERS screen lists the prizes and the draw goes to
// the win list. Further groups can be checked against the same draw, which crosses the reset
// between them in the saved draw file, and the draw can be logged into the hot list.
#include "winners/check_for_winner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/matching.h"
#include "core/number_text.h"
#include "core/saved_draw.h"
#include "core/text_values.h"
#include "core/ticket.h"
#include "frame/prompts.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"
#include "records/hot_list.h"
#include "records/win_list.h"

namespace varko {
namespace {

constexpr std::string_view kPurpose = "CHECK FOR WINNER";
constexpr std::size_t kWinnersPerPage = 10;

Draw enter_draw(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(4, 2, "ENTER SIX WINNING NUMBERS FOR GROUP...");
    screen.put(working_group(session).name);
    screen.put(" (one number at a time)");
    show_abort_hint(screen);
    // The bonus number is asked at row 13, after the six, and differs from them all; 0 (an
    // empty line) abandons the whole item.
    const NumberEntry entry{
        .count = numbers_per_ticket + 1,
        .first_row = 7,
        .label = [](int k) { return k <= numbers_per_ticket ? entry_label(k) : "BONUS #    "; },
    };
    std::vector<int> typed;
    if (read_different_numbers(session.console, session.profile.maxnum, entry, typed) ==
        EntryEnd::Abandoned) {
        return_to_main_menu();
    }
    Draw draw;
    std::copy(typed.begin(), typed.begin() + numbers_per_ticket, draw.numbers.begin());
    draw.bonus = typed.back();
    return draw;
}

// Shows the sorted draw; true when the player says it is right.
bool confirm_draw(Session& session, Draw& draw) {
    Screen& screen = session.screen();
    screen.clear();
    sort_six(draw.numbers);
    // The hint stays from the entry screen, although Enter does nothing at the question.
    show_abort_hint(screen);
    screen.locate(5, 2);
    for (int k = 0; k < 5; ++k) {
        screen.put(console_number(draw.numbers[static_cast<std::size_t>(k)]));
        screen.put("-");
    }
    screen.put(console_number(draw.numbers[5]));
    screen.put(" ");
    screen.put("Bonus #", kReverse);
    screen.put(" ");
    screen.put(console_number(draw.bonus));
    screen.blank(23, 2, 30);
    return ask_numbers_correct(session.console, 24);
}

// The Space-bar prompts of the check all stand alone on row 24.
void wait_space_bar_on_row_24(Session& session, std::string_view prompt) {
    Screen& screen = session.screen();
    screen.blank(24, 1, 79);
    screen.put(24, 2, prompt);
    wait_space_bar(session.console);
}

// No pause before the prompt: the screen is shown while the Space bar is awaited, and a timed
// poll would swallow a key typed ahead.
void show_big_winner_alert(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(12, 35, "Big Winner", kBigWinner);
    screen.put(20, 2, "you have 5 or more numbers...check tickets");
    wait_space_bar_on_row_24(session, "Press <SPACE BAR> to Continue");
}

void show_next_winners_page(Session& session) {
    Screen& screen = session.screen();
    wait_space_bar_on_row_24(session, "Press <SPACE BAR> For More");
    for (int row = 6; row <= 15; ++row)
        screen.blank(row, 2, 79);
}

}  // namespace

void draw_winners_page(Screen& screen, const std::vector<WinnerEntry>& winners, std::size_t first) {
    const std::size_t end = std::min(winners.size(), first + kWinnersPerPage);
    for (std::size_t w = first; w < end; ++w) {
        const WinnerEntry& entry = winners[w];
        const int row = 6 + static_cast<int>(w - first);
        // A hand-edited ticket's texts may be long: they never run into the next column.
        screen.put(row, 2, entry.winning_ticket_text.substr(0, 20));
        screen.put(row, 22, entry.matched_text);
        screen.put(row, 45, winners_row_prize(entry));
    }
}

namespace {

// Ten winners to a page, however many pages there are.
void show_winners(Session& session, const std::vector<WinnerEntry>& winners) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(2, 35, "WINNERS");
    screen.put(4, 2, "  Winning Ticket");
    screen.put("     Winning Numbers");
    for (std::size_t first = 0; first < winners.size(); first += kWinnersPerPage) {
        if (first > 0) show_next_winners_page(session);
        draw_winners_page(screen, winners, first);
    }
}

void show_no_winners(Session& session, const Draw& draw) {
    Screen& screen = session.screen();
    session.bell();
    screen.put(12, 2, " Sorry no winning tickets this time!!!");
    screen.put(22, 2, "Would you like to save the winning numbers? (y,n)");
    if (wait_yes_no(session.console)) {
        append_draw_entry(session, draw, working_group(session).name, {});
    }
}

// Checks the loaded group against the draw, shows the result and records it in the win list.
void check_group(Session& session, const Draw& draw) {
    Screen& screen = session.screen();
    screen.clear();
    const GroupCheck check = check_tickets(working_group(session).tickets, draw);
    for (std::size_t i = 0; i < check.big_winners.size(); ++i)
        show_big_winner_alert(session);
    if (check.winners.empty()) {
        show_no_winners(session, draw);
        return;
    }
    show_winners(session, check.winners);
    append_draw_entry(session, draw, working_group(session).name, check.winners);
    wait_space_bar_on_row_24(session, "Press <SPACE BAR> For Menu");
}

bool ask_check_another_group(Session& session) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(22, 2,
               "Would you like to check another group against the same winning number? (y,n)");
    return wait_yes_no(session.console);
}

// The draw goes to the saved draw file before the reset; the re-check itself goes on with the
// draw in hand, so another program saving its own draw there meanwhile cannot change it.
void save_draw(Session& session, const Draw& draw) {
    replace_file(session.path_of(session.profile.saved_draw_file), saved_draw_bytes(draw));
}

void offer_hot_list_logging(Session& session, const Draw& draw) {
    Screen& screen = session.screen();
    screen.clear();
    screen.put(22, 2, "Would you like to Log the winning numbers into the hot list? (y,n)",
               kReverse);
    if (wait_yes_no(session.console)) log_draw_numbers(session, draw);
}

}  // namespace

Next check_for_winner(Session& session) {
    Draw draw;
    do {
        load_group(session, kPurpose, kMainMenu);
        draw = enter_draw(session);
    } while (!confirm_draw(session, draw));
    check_group(session, draw);
    while (ask_check_another_group(session)) {
        save_draw(session, draw);
        session.reset_working_state();
        load_group(session, kPurpose, kMainMenu);
        check_group(session, draw);
    }
    offer_hot_list_logging(session, draw);
    return {};
}

}  // namespace varko
