// What a small simulation run costs a plain ncurses program in a pseudo-terminal: it asks for
// Enter, then plays 10000 draws over TICKETS random tickets of six numbers from 1 to HIGHEST
// (an AND and a population count per ticket), reads the clock after every draw and redraws the
// counter and the tallies at most 60 times a second, looking for a key each time; then it
// writes the end prompt on row 23 and waits for a key. The end-to-end test times it from the
// Enter to the prompt, as it times the program.
//
// usage: varko_ncurses_reference TICKETS HIGHEST
#include <curses.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kDraws = 10000;
constexpr auto kRedrawInterval = std::chrono::microseconds(16667);

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("popcnt", "default")]]
#endif
void
score(const std::vector<std::uint64_t>& tickets, std::uint64_t drawn,
      std::array<long, 7>& tallies) {
    for (const std::uint64_t ticket : tickets)
        ++tallies[static_cast<std::size_t>(std::popcount(ticket & drawn))];
}

void show(int draw, const std::array<long, 7>& tallies) {
    mvprintw(3, 1, " %ld  %ld  %ld  %ld ", tallies[3], tallies[4], tallies[5], tallies[6]);
    mvprintw(11, 48, " %d ", draw);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int ticket_count = std::atoi(argv[1]);
    const int maxnum = std::atoi(argv[2]);
    if (ticket_count < 1 || maxnum < 7 || maxnum > 63) return 2;

    std::mt19937_64 generator(7);
    std::vector<std::uint64_t> tickets;
    for (int t = 0; t < ticket_count; ++t) {
        std::uint64_t ticket = 0;
        while (std::popcount(ticket) < 6)
            ticket |= std::uint64_t{1} << (generator() % static_cast<unsigned>(maxnum) + 1);
        tickets.push_back(ticket);
    }

    initscr();
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    mvaddstr(3, 1, "Enter the number of DRAWS to simulate (1-10000)...");
    refresh();
    while (getch() != '\r') {
    }
    nodelay(stdscr, TRUE);
    erase();
    mvaddstr(11, 30, "Simulating Draw # ");

    std::array<long, 7> tallies{};
    auto last_redraw = std::chrono::steady_clock::now() - kRedrawInterval;
    for (int draw = 1; draw <= kDraws; ++draw) {
        std::uint64_t drawn = 0;
        while (std::popcount(drawn) < 6)
            drawn |= std::uint64_t{1} << (generator() % static_cast<unsigned>(maxnum) + 1);
        score(tickets, drawn, tallies);
        const auto now = std::chrono::steady_clock::now();
        if (now - last_redraw >= kRedrawInterval) {
            show(draw, tallies);
            refresh();
            last_redraw = now;
            if (getch() == '\r') break;
        }
    }
    show(kDraws, tallies);
    mvaddstr(22, 1, "Press <SPACE BAR> For Menu");
    refresh();
    nodelay(stdscr, FALSE);
    getch();
    endwin();
    return 0;
}
