#include "core/saved_draw.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "core/text_values.h"

namespace varko {

std::string saved_draw_bytes(const Draw& draw) {
    std::string bytes;
    for (const int number : draw.numbers)
        bytes += bare_line(number_text(number).substr(1));
    bytes += bare_line(number_text(draw.bonus).substr(1));
    return bytes;
}

std::optional<Draw> saved_draw_of(const std::vector<std::string>& values, int highest) {
    if (values.size() < kSavedDrawValues) return std::nullopt;
    std::array<double, 7> read{};
    for (std::size_t k = 0; k < read.size(); ++k) {
        read[k] = numeric_value(values[k]);
        if (!is_playable_number(read[k], highest)) return std::nullopt;
    }
    Draw draw;
    for (std::size_t k = 0; k < draw.numbers.size(); ++k)
        draw.numbers[k] = static_cast<int>(read[k]);
    draw.bonus = static_cast<int>(read[6]);
    for (int k = 1; k < kTicketNumbers; ++k) {
        if (is_duplicate_entry(draw.numbers, k)) return std::nullopt;
    }
    if (std::find(draw.numbers.begin(), draw.numbers.end(), draw.bonus) != draw.numbers.end()) {
        return std::nullopt;
    }
    return draw;
}

}  // namespace varko
