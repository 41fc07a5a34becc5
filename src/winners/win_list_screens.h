// Main-menu item 3: the WIN LIST menu, the listing of every draw entry and the listing of one
// month's entries.
#pragma once

#include <optional>

#include "core/win_list_record.h"
#include "frame/session.h"
#include "records/win_list.h"

namespace varko {

// Where a page of a listing starts: the entry's first record, the entry's next ticket (0 while
// its own line is still to come) and the lines of the page already counted.
struct WinListPlace {
    int record = 1;
    int ticket = 0;
    int lines = 0;
    friend bool operator==(const WinListPlace&, const WinListPlace&) = default;
};

// Draws rows 6 to 20 of a listing page from `from` on, the entries of `month` only when one is
// given; returns where the next page starts, or nothing when the listing ended on this page.
std::optional<WinListPlace> draw_win_list_page(Screen& screen, const GameProfile& profile,
                                               WinListReader& reader,
                                               const std::optional<MonthYear>& month,
                                               WinListPlace from);

// "The Win List File is empty" and the main-menu hint, until Enter is pressed; the caller
// then goes back to its menu.
void show_win_list_empty(Session& session);

// Main-menu item 3.
Next list_win_list(Session& session);

}  // namespace varko
