// A draw and the winners found in it: what checking a group produces and the win list keeps.
#pragma once

#include <array>
#include <string>

namespace varko {

struct Draw {
    std::array<double, 7> numbers{};  // the six winning numbers in 1..6, ascending
    double bonus = 0;
};

// One ticket with three or more winning numbers.
struct WinnerEntry {
    std::string winning_ticket_text;  // the ticket's number texts joined, leading blank kept
    std::string matched_text;         // matched numbers ascending, " B#" and bonus for 2nd prize
    int match_count = 0;              // 3 to 6
    bool second_prize = false;
    bool jackpot = false;
};

}  // namespace varko
