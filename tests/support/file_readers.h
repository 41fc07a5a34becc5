// Readers of whole data files that only the tests need: the program itself reads the win list a
// block at a time and never reads back the draw it saved.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/text_values.h"
#include "core/ticket.h"
#include "frame/session.h"
#include "records/win_list.h"

namespace varko {

// The record count kept in record 1, never more than the whole records on disk; 0 for an empty
// file or a count below 1.
inline int win_list_record_count(Session& session) {
    return WinListReader(session).count();
}

// The draw a saved draw file's bytes hold; none when its first seven lines are not a draw
// (whole numbers in range, six different, a bonus apart from them).
inline std::optional<Draw> parse_saved_draw(std::string_view bytes, int maxnum) {
    const std::vector<std::string> values = split_values(bytes, 7);
    if (values.size() < 7) return std::nullopt;
    std::array<double, 7> read{};
    for (std::size_t k = 0; k < read.size(); ++k) {
        read[k] = numeric_value(values[k]);
        if (!is_playable_number(read[k], maxnum)) return std::nullopt;
    }
    Draw draw;
    for (std::size_t k = 0; k < draw.numbers.size(); ++k)
        draw.numbers[k] = static_cast<int>(read[k]);
    draw.bonus = static_cast<int>(read[6]);
    for (int k = 1; k < numbers_per_ticket; ++k) {
        if (is_duplicate_entry(draw.numbers, k)) return std::nullopt;
    }
    if (std::find(draw.numbers.begin(), draw.numbers.end(), draw.bonus) != draw.numbers.end()) {
        return std::nullopt;
    }
    return draw;
}

}  // namespace varko
