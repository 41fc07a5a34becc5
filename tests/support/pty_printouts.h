// The printouts the end-to-end tests share: the bytes each printout must reach the spooler with,
// through a stand-in `lp` or the real one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varko::testing {

using Numbers = std::vector<int>;

// A ticket as the screens and printouts show it: " 3- 11- 19- 25- 38- 44".
std::string ticket_text(const Numbers& ticket);

// The printout of a group of two tickets: an empty line, both tickets on one line with the
// right half at its 42nd character, and the closing carriage return.
std::string two_ticket_printout(const Numbers& first, const Numbers& second);

// The wheel's printout made from its two-column ticket screen (rows 1 to half of `tickets`,
// the right column at column 40): the same lines with the right half at the 42nd character.
std::string wheel_printout_of_screen(const std::vector<std::string>& rows, int tickets);

// A box typed by hand, with the screen and printout it gives.
struct TypedBox {
    const char* edition;   // "Lotto", "Lottario"
    const char* size_key;  // "1": a box of 8, "2": a box of 10
    std::string typed;     // the pool, each number followed by Enter
    const char* pool_text;
    std::string job;
};

// Each edition boxes its own size and numbers: 8 of Lotto, 10 of Lottario up to its highest.
const TypedBox& typed_box(std::string_view edition);

}  // namespace varko::testing
