// Main-menu item 3: the WIN LIST menu, the listing of every draw entry and the listing of one
// month's entries, with their paging, blinking matched numbers and prize wording.
#include "winners/win_list_screens.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "frame/menu.h"
#include "frame/prompts.h"
#include "records/win_list.h"

namespace varko {
namespace {

// What tells the two listings apart.
struct Listing {
    std::optional<MonthYear> month;  // only the entries of this month; all when empty
    void (*paging_prompt)(Screen&);
    std::string_view end_prompt;
};

void full_listing_paging_prompt(Screen& screen) {
    write_coloured_prompt(screen, 23, 2,
                          {{"Press "},
                           {"<SPACE BAR>", kBlinking},
                           {" For More...or Press "},
                           {"<ENTER KEY>", kReverse},
                           {" to Abort List"}});
    screen.line_end();
}

void month_listing_paging_prompt(Screen& screen) {
    screen.put(23, 2, "Press <SPACE BAR> For More...or Press <ENTER KEY> to Abort List", kReverse);
}

void draw_listing_heads(Screen& screen) {
    screen.color(kNormal);
    screen.clear();
    screen.put(2, 33, "WINNERS TO DATE", kReverse);
    screen.put(4, 1, " DATE     ", kReverse);
    screen.put("GROUP   ", kReverse);
    screen.put("    DRAW NUMBERS       ", kReverse);
    screen.put(" WINNING TICKET    ", kReverse);
    screen.put("   PRIZE            ", kReverse);
}

// The date, the group and the draw of an entry, on the entry's first line.
void write_entry_line(Screen& screen, int row, const WinListRecord& record) {
    const std::string& date = record.check_date;
    screen.put(row, 1, date.substr(0, 6) + date.substr(date.size() - 2));
    screen.put(" ");
    screen.put(record.group_name);
    screen.put(" ");
    screen.put(record.draw_text, kReverse);
}

// The ticket's six numbers from column 42, one blank apart; the winning ones blink.
void write_ticket_numbers(Screen& screen, int row, const WinListRecord& record) {
    const std::vector<double> numbers = split_number_text(record.winning_ticket_text);
    const std::vector<double> matched = matched_numbers(record);
    int column = 42;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) column += numbers[i - 1] < 10 ? 2 : 3;
        const bool won = std::find(matched.begin(), matched.end(), numbers[i]) != matched.end();
        screen.put(row, column, console_number(numbers[i]), won ? kBlinking : kNormal);
    }
}

// The prize after two blanks at column 60; a wording too long for the row starts further left
// so that it ends at column 80.
void write_prize(Screen& screen, const GameProfile& profile, int row, const WinListRecord& record) {
    const std::string prize = prize_text(profile, record);
    screen.put(row, 60, "  ");
    screen.put(row, std::min(62, kColumns + 1 - static_cast<int>(prize.size())), prize);
}

Next end_listing(Screen& screen, Console& console, std::string_view end_prompt) {
    screen.blank(23, 2, 79);
    screen.put(23, 2, end_prompt, kReverse);
    wait_space_bar(console);
    return {};
}

// Where the next page goes on: after a full page, or the rest of an entry's tickets.
WinListPlace place_after(int record, int ticket, int tickets, int lines) {
    if (ticket < tickets) return {record, ticket + 1, lines};
    return {record + tickets, 0, lines};
}

// Lists the entries from record `start` on, a page at a time; ends at the main menu.
Next list_entries(Session& session, WinListReader& reader, int start, const Listing& listing) {
    Screen& screen = session.screen();
    draw_listing_heads(screen);
    std::optional<WinListPlace> next = WinListPlace{start};
    while ((next = draw_win_list_page(screen, session.profile, reader, listing.month, *next))) {
        listing.paging_prompt(screen);
        if (wait_space_or_enter(session.console) == kEnter) return {};
        // The whole row: a prize wording may end at column 80.
        for (int row = 6; row <= 22; ++row)
            screen.blank(row, 1, kColumns);
    }
    return end_listing(screen, session.console, listing.end_prompt);
}

Next list_all_winners(Session& session, WinListReader& reader) {
    return list_entries(
        session, reader, 1,
        Listing{std::nullopt, full_listing_paging_prompt, "Press <SPACE BAR> for Menu"});
}

// Asks until the answer names a month 1-12 and a two-digit year; an empty answer leaves.
MonthYear ask_month_and_year(Session& session) {
    Screen& screen = session.screen();
    for (;;) {
        screen.color(kNormal);
        screen.clear();
        show_abort_hint(screen);
        screen.put(12, 2, "ENTER MONTH AND YEAR (mm/yy)...", kReverse);
        const std::string answer = read_typed_text(session.console);
        if (answer.empty()) return_to_main_menu();
        const MonthYear asked = month_year_of(answer);
        // Every year 00 to 99 is listable, so the entries of this century are too.
        const bool month_ok = is_whole(asked.month) && asked.month >= 1 && asked.month <= 12;
        const bool year_ok = is_whole(asked.year) && asked.year >= 0 && asked.year <= 99;
        if (month_ok && year_ok) return asked;
        session.bell();
    }
}

Next no_data_for_month(Session& session) {
    Screen& screen = session.screen();
    screen.color(kNormal);
    screen.clear();
    session.bell();
    screen.put(12, 2, "There is no data for that month and year....", kReverse);
    screen.color(kReverse);
    screen.blank(23, 2, 30);
    screen.color(kNormal);
    screen.put(23, 2, "Press <SPACE BAR> For Menu...", kReverse);
    wait_space_bar(session.console);
    return {};
}

Next list_by_month(Session& session, WinListReader& reader) {
    const MonthYear asked = ask_month_and_year(session);
    // Records read as stored: decoding each one puts the search at 18x a plain scan, past its 5x.
    for (int r = 1; r <= reader.count(); ++r) {
        if (check_month_year(reader.raw(r)) == asked) {
            return list_entries(
                session, reader, r,
                Listing{asked, month_listing_paging_prompt, "Press <SPACE BAR> For Menu"});
        }
    }
    return no_data_for_month(session);
}

}  // namespace

std::optional<WinListPlace> draw_win_list_page(Screen& screen, const GameProfile& profile,
                                               WinListReader& reader,
                                               const std::optional<MonthYear>& month,
                                               WinListPlace from) {
    const int last = reader.count();
    int r = from.record;
    int ticket = from.ticket;
    int lines = from.lines;
    // A page is full at 15 lines, but never while the entry at the last record is listed.
    const auto page_full = [&] { return r != last && lines > 14; };
    while (r <= last) {
        if (ticket == 0) {
            // Other months are passed over as the search reads them, as stored.
            if (month && check_month_year(reader.raw(r)) != *month) {
                ++r;
                continue;
            }
            ++lines;
            write_entry_line(screen, 5 + lines, reader.record(r));
            ticket = 1;
        }
        const int winners = reader.record(r).winner_count;
        if (winners <= 0) {
            if (r == last) break;
            if (page_full()) return WinListPlace{r + 1, 0, 1};
            ++r;
            ticket = 0;
            continue;
        }
        // A count running past the end of the file lists the tickets that are there.
        const int tickets = std::min(winners, last - r + 1);
        for (; ticket <= tickets; ++ticket) {
            const WinListRecord& won = reader.record(r + ticket - 1);
            write_ticket_numbers(screen, 5 + lines, won);
            write_prize(screen, profile, 5 + lines, won);
            // Full on a ticket's line: that line is still counted, so the next page starts lower.
            if (page_full()) return place_after(r, ticket, tickets, 2);
            ++lines;
            if (page_full()) return place_after(r, ticket, tickets, 1);
        }
        r += tickets;
        ticket = 0;
    }
    return std::nullopt;
}

void show_win_list_empty(Session& session) {
    Screen& screen = session.screen();
    screen.color(kNormal);
    screen.clear();
    screen.put(12, 2, "The Win List File is empty", kReverse);
    show_main_menu_hint(screen, session.profile);
    wait_enter(session.console);
}

Next list_win_list(Session& session) {
    WinListReader reader(session);
    if (reader.count() == 0) {
        show_win_list_empty(session);
        return {};
    }
    return run_menu(session,
                    {
                        .title = "WIN LIST",
                        .title_column = 36,
                        .hint = MenuHint::AbortCentred,
                        .items =
                            {
                                {"1. LIST ALL WINNERS",
                                 [&reader](Session& s) { return list_all_winners(s, reader); }},
                                {"2. LIST BY MONTH ONLY",
                                 [&reader](Session& s) { return list_by_month(s, reader); }},
                            },
                        .on_enter = [](Session&) { return Next{}; },
                    });
}

}  // namespace varko
