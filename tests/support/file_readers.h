// Readers of whole data files that only the tests need: the program itself reads the win list a
// block at a time and never reads back the draw it saved.
#pragma once

#include <optional>
#include <string_view>

#include "core/saved_draw.h"
#include "core/text_values.h"
#include "frame/session.h"
#include "winners/win_list.h"

namespace varko {

// The record count kept in record 1, never more than the whole records on disk; 0 for an empty
// file or a count below 1.
inline int win_list_record_count(Session& session) {
    return WinListReader(session).count();
}

// The draw a saved draw file's bytes hold; none when its first seven lines are not a draw.
inline std::optional<Draw> parse_saved_draw(std::string_view bytes, int highest) {
    return saved_draw_of(split_values(bytes, kSavedDrawValues), highest);
}

}  // namespace varko
