// Fuzzes the saved draw file of both editions: a draw read from it is always a playable draw,
// and written back it reads as the same draw.
#include <optional>

#include "core/matching.h"
#include "core/saved_draw.h"
#include "editions/profiles.h"
#include "frame/profile.h"
#include "fuzz_session.h"
#include "support/file_readers.h"

using namespace varko;
using varko::fuzz::require;

namespace {

void check(std::string_view bytes, int maxnum) {
    const std::optional<Draw> draw = parse_saved_draw(bytes, maxnum);
    if (!draw) return;
    for (std::size_t k = 0; k < draw->numbers.size(); ++k) {
        require(is_playable_number(draw->numbers[k], maxnum), "winning numbers are playable");
        for (std::size_t j = 0; j < k; ++j)
            require(draw->numbers[j] != draw->numbers[k], "winning numbers differ");
        require(draw->numbers[k] != draw->bonus, "the bonus is apart from the winning numbers");
    }
    require(is_playable_number(draw->bonus, maxnum), "the bonus is playable");
    const std::optional<Draw> again = parse_saved_draw(saved_draw_bytes(*draw), maxnum);
    require(again && again->numbers == draw->numbers && again->bonus == draw->bonus,
            "a saved draw reads back as the same draw");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    check(bytes, lotto_profile().maxnum);
    check(bytes, lottario_profile().maxnum);
    return 0;
}
