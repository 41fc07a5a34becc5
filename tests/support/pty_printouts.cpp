/*
 * Builds the text expected of printouts from tickets, from the rows of a screen or from a fixed
 * table. ticket_text joins the numbers, and two_ticket_printout sets two such texts side by side.
 * The wheel's printout is cut from screen rows instead, so it follows whatever the screen showed.
 * Nothing is shared between calls but the constant table in typed_box.
 */
#include "support/pty_printouts.h"

#include <cstddef>

namespace varko::testing {

// The first number gets a blank and later ones a dash and a blank, so 3, 11 gives " 3- 11"; no
// numbers give an empty text.
std::string ticket_text(const Numbers& ticket) {
    std::string text;
    for (const int n : ticket)
        text += (text.empty() ? " " : "- ") + std::to_string(n);
    return text;
}

std::string two_ticket_printout(const Numbers& first, const Numbers& second) {
    const std::string left = " 1 . " + ticket_text(first);
    // The left half must not pass 41 characters, or the unsigned subtraction wraps to a huge
    // count. Six two-digit numbers make 28, leaving 13 blanks.
    return "\r\n" + left + std::string(41 - left.size(), ' ') + " 2 . " + ticket_text(second) +
           "\r\n\r\r\n";
}

namespace {

std::string without_trailing_blanks(std::string text) {
    // For an all-blank text the search gives npos, and npos + 1 is 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

std::string wheel_printout_of_screen(const std::vector<std::string>& rows, int tickets) {
    // The left column takes the extra ticket: 5 tickets give 3 rows, and row 3 stops after its
    // left half because 3 + 3 is over 5.
    const int half = (tickets + 1) / 2;
    std::string job = "\r\n";
    for (int k = 1; k <= half; ++k) {
        const std::string& row = rows[static_cast<std::size_t>(k - 1)];
        const std::string left = without_trailing_blanks(row.substr(0, 39));
        job += left;
        // An odd count leaves the last line to the closing carriage return.
        if (k + half > tickets) break;
        // Index 39 is screen column 40. A row shorter than 39 characters would make substr throw.
        job +=
            std::string(41 - left.size(), ' ') + without_trailing_blanks(row.substr(39)) + "\r\n";
    }
    return job + "\r\r\n";
}

const TypedBox& typed_box(std::string_view edition) {
    static const std::vector<TypedBox> boxes{
        {"Lotto", "1", "40\r3\r17\r9\r22\r31\r5\r12\r", " 3- 5- 9- 12- 17- 22- 31- 40",
         " 3- 5- 9- 12- 17- 22\r\n 3- 5- 9- 12- 22- 31\r\n 3- 5- 9- 12- 22- 40\r\n"
         " 3- 5- 9- 17- 31- 40\r\n 3- 5- 9- 22- 31- 40\r\n 3- 5- 12- 17- 22- 31\r\n"
         " 3- 5- 12- 17- 31- 40\r\n 3- 5- 17- 22- 31- 40\r\n 3- 9- 12- 17- 22- 31\r\n"
         " 3- 9- 12- 17- 22- 40\r\n 3- 9- 12- 17- 31- 40\r\n 3- 12- 17- 22- 31- 40\r\n"
         " 5- 9- 12- 17- 22- 40\r\n 5- 9- 12- 17- 31- 40\r\n 5- 9- 12- 22- 31- 40\r\n"
         " 5- 9- 17- 22- 31- 40\r\n"},
        {"Lottario", "2", "45\r44\r43\r42\r41\r40\r39\r38\r37\r36\r",
         " 36- 37- 38- 39- 40- 41- 42- 43- 44- 45",
         " 36- 37- 38- 39- 40- 41\r\n 36- 37- 38- 40- 43- 45\r\n 36- 37- 38- 41- 42- 45\r\n"
         " 36- 37- 38- 42- 43- 44\r\n 36- 37- 39- 40- 42- 45\r\n 36- 37- 39- 40- 43- 44\r\n"
         " 36- 37- 41- 43- 44- 45\r\n 36- 38- 39- 41- 42- 44\r\n 36- 38- 39- 41- 43- 45\r\n"
         " 36- 38- 40- 42- 44- 45\r\n 36- 39- 40- 41- 42- 43\r\n 36- 39- 40- 41- 44- 45\r\n"
         " 37- 38- 39- 40- 42- 44\r\n 37- 38- 39- 41- 43- 44\r\n 37- 38- 39- 42- 43- 45\r\n"
         " 37- 38- 40- 41- 42- 43\r\n 37- 38- 40- 41- 44- 45\r\n 37- 39- 41- 42- 44- 45\r\n"
         " 38- 39- 40- 43- 44- 45\r\n 40- 41- 42- 43- 44- 45\r\n"},
    };
    // An edition that matches no entry gets the first one, Lotto. The table is static, so the
    // returned reference stays valid after the call.
    for (const TypedBox& box : boxes) {
        if (edition == box.edition) return box;
    }
    return boxes.front();
}

}  // namespace varko::testing
