// Texts of the group screens that come from files (names, number texts) are cut where the row
// ends, so a hand-edited file never wraps a line over the rows below it.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/screen.h"

namespace varko {

// The part of `text` that fits between the cursor and column 80.
inline std::string_view up_to_row_end(const Screen& screen, std::string_view text) {
    const int room = std::max(0, kColumns + 1 - screen.column());
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(room)));
}

}  // namespace varko
