// A ticket and a draw as whole numbers, the texts the screens, files and printouts show them
// in, and the small rules every screen that takes six numbers shares. A group's tickets are
// numbers in memory; a file's own texts are kept only for a ticket whose texts differ from what
// the program writes for its numbers, so a hand-edited file round-trips unchanged.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

inline constexpr int numbers_per_ticket = 6;

// The stored number texts of one ticket (" 7"), as its group file holds them.
using TicketRow = std::array<std::string, numbers_per_ticket>;

// Six numbers of a ticket; ascending wherever the program made or edited the ticket.
using Ticket = std::array<int, numbers_per_ticket>;

// Six winning numbers, ascending, and a bonus number apart from them.
struct Draw {
    Ticket numbers{};
    int bonus = 0;
    friend bool operator==(const Draw&, const Draw&) = default;
};

// A ticket of a group's table: its six numbers, and the texts it is shown and stored in. Those
// are the program's own (" 7" for 7; six empty texts for a ticket without a single number)
// unless the ticket came from a file whose texts differ, which it then keeps.
class GroupTicket {
  public:
    // A ticket without a single number.
    GroupTicket() = default;
    explicit GroupTicket(const Ticket& numbers) : numbers_(numbers) {}
    // A ticket as its file's texts give it.
    GroupTicket(const TicketRow& texts);  // NOLINT: a file's texts are a ticket

    const Ticket& numbers() const { return numbers_; }
    std::string text(std::size_t j) const;
    TicketRow texts() const;
    // True when no text holds anything: a ticket added and never typed, or one a file lacked.
    bool is_empty() const;
    // True when its texts are not those the program writes for its numbers.
    bool keeps_own_texts() const { return !own_texts_.empty(); }
    friend bool operator==(const GroupTicket&, const GroupTicket&) = default;

  private:
    Ticket numbers_{};
    std::vector<std::string> own_texts_;  // empty unless the texts differ from the program's
};

// The number of a text exactly as the program writes a whole number of up to nine digits
// (" 7", "-2", " 0") into `number`; false for any other text. (A plain flag, and inline: it is
// called for every text of a group's file.)
inline bool number_as_written(std::string_view text, int& number) {
    const std::size_t size = text.size();
    if (size < 2 || size > 10 || (text[0] != ' ' && text[0] != '-')) return false;
    if (text[1] == '0' && size > 2) return false;
    int value = 0;
    for (std::size_t k = 1; k < size; ++k) {
        const unsigned digit = static_cast<unsigned char>(text[k]) - unsigned{'0'};
        if (digit > 9) return false;
        value = value * 10 + static_cast<int>(digit);
    }
    if (text[0] == '-') {
        if (value == 0) return false;
        value = -value;
    }
    number = value;
    return true;
}

// The numbers of a ticket's stored texts. A text that is no whole number (empty, "7.5", "x")
// becomes 0, which no draw holds.
Ticket ticket_numbers(const TicketRow& row);

// " 3- 11- 19- 25- 38- 44" for the stored texts of 3 11 19 25 38 44; five hyphens when empty.
std::string ticket_text(const TicketRow& ticket);
std::string ticket_text(const GroupTicket& ticket);
std::string ticket_text(std::span<const int> numbers);

// True when entries[place] equals one of the entries before it.
bool is_duplicate_entry(std::span<const int> entries, int place);
void sort_six(Ticket& numbers);

// A whole number in 1..maxnum.
bool is_playable_number(double value, int maxnum);

}  // namespace varko
