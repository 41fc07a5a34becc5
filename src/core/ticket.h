// A ticket and a draw as whole numbers, the texts the screens, files and printouts
// show them in, and the small rules every screen that takes six numbers shares. A group file's
// texts are read once into numbers for computing; the texts themselves are what is written back,
// so a hand-edited file round-trips unchanged.
#pragma once

#include <array>
#include <span>
#include <string>

namespace varko {

inline constexpr int kTicketNumbers = 6;

// The stored number texts of one ticket (" 7"), as its group file holds them.
using TicketRow = std::array<std::string, kTicketNumbers>;

// Six numbers of a ticket; ascending wherever the program made or edited the ticket.
using Ticket = std::array<int, kTicketNumbers>;

// Six winning numbers, ascending, and a bonus number apart from them.
struct Draw {
    Ticket numbers{};
    int bonus = 0;
    friend bool operator==(const Draw&, const Draw&) = default;
};

// The numbers of a ticket's stored texts. A text that is no whole number (empty, "7.5", "x")
// becomes 0, which no draw holds.
Ticket ticket_numbers(const TicketRow& row);
// The stored texts of a ticket: the string form of each number (" 7").
TicketRow ticket_row(const Ticket& ticket);

// " 3- 11- 19- 25- 38- 44" for the stored texts of 3 11 19 25 38 44; five hyphens when empty.
std::string ticket_text(const TicketRow& ticket);
std::string ticket_text(std::span<const int> numbers);

// True when entries[place] equals one of the entries before it.
bool is_duplicate_entry(std::span<const int> entries, int place);
void sort_six(Ticket& numbers);

// A whole number in 1..highest.
bool is_playable_number(double value, int highest);

}  // namespace varko
