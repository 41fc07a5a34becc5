// Fuzzes the hot list rebuild of both editions over a win list of any bytes: the keys on the
// input's first line choose the group; the rebuild never touches the win list, and the hot list
// it writes holds a count for every number.
#include <string>

#include "core/text_values.h"
#include "editions/profiles.h"
#include "fuzz_session.h"
#include "numbers/hot_list_rebuild.h"
#include "records/hot_list.h"
#include "records/win_list.h"

using namespace varko;
using varko::fuzz::require;

namespace {

void rebuild(const GameProfile& profile, const fuzz::KeysAndFile& input) {
    fuzz::FuzzSession fuzz(profile);
    fuzz.write_file(profile.win_list_file, input.file);
    std::string zeros;
    for (int n = 1; n <= profile.maxnum; ++n)
        zeros += bare_line("0");
    fuzz.write_file(profile.hot_list_file, zeros);
    if (!fuzz.set_up()) return;
    fuzz.console.type(input.keys);
    fuzz.run(rebuild_hot_list);
    // The win list file was created empty if the input had no bytes for it.
    require(fuzz.file(profile.win_list_file).value_or("") == input.file,
            "the rebuild leaves the win list alone");
    const std::optional<std::string> hot_list = fuzz.file(profile.hot_list_file);
    require(hot_list && split_values(*hot_list).size() == static_cast<std::size_t>(profile.maxnum),
            "the hot list holds a count for every number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::KeysAndFile input = fuzz::keys_and_file(fuzz::bytes_of(data, size));
    rebuild(lotto_profile(), input);
    rebuild(lottario_profile(), input);
    return 0;
}
