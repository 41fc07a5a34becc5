// Fuzzes the reading of numbers: a typed line that must be one number, the leading number of a
// stored text, and the number texts the program writes, which must read back as numbers.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "fuzz_session.h"

using namespace varko;
using varko::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::bytes_of(data, size);
    const double leading = numeric_value(line);
    require(!std::isnan(leading), "a leading number is never NaN");
    (void)round_half_even(leading);

    const std::optional<double> typed = typed_number_value(line);
    if (!typed) return 0;
    require(std::isfinite(*typed), "a typed number is finite");
    // Without an exponent the whole line is the leading number.
    if (line.find_first_of("eE") == std::string_view::npos) {
        require(leading == *typed, "a typed line without exponent reads as its leading number");
    }
    // What the program shows or stores of a typed number reads back as a number near it.
    const std::string text = number_text(*typed);
    const std::optional<double> again = typed_number_value(text);
    require(again.has_value(), "a number text reads back as a number");
    if (is_whole(*typed) && std::fabs(*typed) < 1e15) {
        require(*again == *typed, "a whole number text reads back exactly");
    } else {
        // Single precision: seven significant digits, and nothing below its smallest normal.
        const double tolerance =
            1e-6 * std::fabs(*typed) + static_cast<double>(std::numeric_limits<float>::min());
        require(std::fabs(*again - *typed) <= tolerance,
                "a number text keeps seven significant digits");
    }
    require(console_number(*typed) == text + " ", "the console form adds one blank");
    (void)round_half_even(*typed);
    return 0;
}
