// Fuzzes the hot list file of both editions: read or refused, the counts read stay in their
// bounds and read back as written, and a draw logged into it counts once per winning number.
#include <string>
#include <vector>

#include "editions/profiles.h"
#include "fuzz_session.h"
#include "numbers/hot_list_rebuild.h"
#include "records/hot_list.h"

using namespace varko;
using varko::fuzz::require;

namespace {

void check(const GameProfile& profile, std::string_view bytes) {
    fuzz::FuzzSession fuzz(profile);
    fuzz.write_file(profile.hot_list_file, bytes);
    if (!fuzz.set_up()) return;
    // This refers to the session's own table, so each later read, write or logged draw shows
    // through it; the comparisons below therefore need a copy.
    std::vector<long>& counts = hot_counts(fuzz.session);
    const auto read_list = [](Session& s) { read_hot_list(s, IfMissing::Fails); };
    if (!fuzz.run(read_list)) return;
    // Numbers index the table directly and slot 0 belongs to none, so a maxnum of 49 takes 50
    // slots.
    require(counts.size() == static_cast<std::size_t>(profile.maxnum) + 1,
            "a count for every number");
    for (const long count : counts)
        require(count >= 0 && count <= 1000000000L, "counts are in their bounds");

    const std::vector<long> read = counts;
    require(fuzz.run(write_hot_list), "the hot list is written");
    // No valid count is -1, so a slot the second read failed to fill could not pass as equal. Slot
    // 0 is left as it was.
    std::fill(counts.begin() + 1, counts.end(), -1L);
    require(fuzz.run(read_list), "a written hot list reads back");
    require(counts == read, "the counts read back as written");

    Draw draw;
    // The draw touches both ends of the table, and the bonus 6 is a number whose count must stay
    // put.
    draw.numbers = {1, 2, 3, 4, 5, profile.maxnum};
    draw.bonus = 6;
    require(fuzz.run([&](Session& s) { log_draw_numbers(s, draw); }), "a draw is logged");
    for (std::size_t n = 1; n < read.size(); ++n) {
        const bool drawn = n <= 5 || n == static_cast<std::size_t>(profile.maxnum);
        // A drawn number's count of 7 becomes 8, while one already at 1000000000 stays there.
        const long expected = std::min(read[n] + (drawn ? 1 : 0), 1000000000L);
        require(counts[n] == expected, "each winning number counts once, the bonus not at all");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    check(lotto_profile(), bytes);
    check(lottario_profile(), bytes);
    return 0;
}
