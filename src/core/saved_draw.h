// The saved draw file, which carries a draw across the reset before a re-check: the six winning
// numbers, then the bonus, one bare number per line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ticket.h"

namespace varko {

inline constexpr std::size_t kSavedDrawValues = 7;
std::string saved_draw_bytes(const Draw& draw);
// The draw the first values of a saved draw file hold; none when its first seven values are not
// a draw (whole numbers in range, six different, a bonus apart from them).
std::optional<Draw> saved_draw_of(const std::vector<std::string>& values, int highest);

}  // namespace varko
