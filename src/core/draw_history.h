// Draw histories as a lottery's site or a spreadsheet exports them: one draw a line, a date and
// then the six drawn numbers and the bonus. Read whole or not at all: the first line that is no
// draw is the error, named by file and line, and no draw of the file is given out.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/date.h"
#include "core/ticket.h"

namespace varko {

struct HistoryDraw {
    Date date;
    Ticket numbers{};  // as the line gives them
    int bonus = 0;
    long line = 0;  // of the file, for a refusal that comes after the reading
    // The same draw of the same date, wherever it stands.
    friend bool operator==(const HistoryDraw& a, const HistoryDraw& b) {
        return a.date == b.date && a.numbers == b.numbers && a.bonus == b.bonus;
    }
};

// "FILE:LINE: what is wrong".
struct HistoryError {
    std::string message;
};

using HistoryResult = std::variant<std::vector<HistoryDraw>, HistoryError>;

// Reads every draw of `bytes`, numbers in 1..maxnum. Empty lines, and lines before the first
// draw that hold fewer than six numbers besides their first field (headers), are passed over;
// any other line that is no valid draw is an error. `file_name` only names the file in the
// error.
HistoryResult read_draw_history(std::string_view bytes, std::string_view file_name, int maxnum);

// The fields of one line, separated and quoted as a history's fields are: other files of
// numbers typed or exported the same way (a list of tickets) are read with the same rules.
std::vector<std::string> history_fields(std::string_view line);
// A field written as a number of any kind: a sign, a fraction or an exponent allowed ("-1",
// "+5", "5.0", "1e3").
bool is_number_like_field(std::string_view field);

}  // namespace varko
