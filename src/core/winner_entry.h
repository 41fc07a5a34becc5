// A winner found in a draw: what checking a group produces and the win list keeps.
#pragma once

#include <string>

namespace varko {

// One ticket with three or more winning numbers.
struct WinnerEntry {
    std::string winning_ticket_text;  // the ticket's number texts joined, leading blank kept
    std::string matched_text;         // matched numbers ascending, " B#" and bonus for 2nd prize
    int match_count = 0;              // 3 to 6
    bool second_prize = false;
    bool jackpot = false;
};

}  // namespace varko
