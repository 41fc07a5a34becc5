#include "core/prizes.h"

#include <string>

namespace varko {

std::string_view prize_label(Prize prize) {
    static constexpr std::array<std::string_view, kPrizeCount> kLabels{"3", "4", "5", "5+bonus",
                                                                       "6"};
    return kLabels[prize_index(prize)];
}

std::int64_t whole_percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    // Split so that part * 100 never has to fit on its own.
    return part / whole * 100 + part % whole * 100 / whole;
}

std::string percent_hundredths_text(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return "0.00";
    // Split so that no product leaves 64 bits: the remainder is below `whole`.
    std::int64_t units = part * 100 / whole;
    const std::int64_t remainder = part * 100 % whole;
    std::int64_t hundredths = (remainder * 100 + whole / 2) / whole;
    if (hundredths == 100) {
        ++units;
        hundredths = 0;
    }
    return std::to_string(units) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

}  // namespace varko
