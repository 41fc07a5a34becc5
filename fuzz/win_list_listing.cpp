// Fuzzes the WIN LIST screens of both editions over a win list of any bytes: the keys on the
// input's first line choose the listing (and the month), then Space pages on to the end.
#include <string>

#include "editions/profiles.h"
#include "fuzz_session.h"
#include "records/win_list.h"
#include "winners/win_list_screens.h"

using namespace varko;

namespace {

void list(const GameProfile& profile, const fuzz::KeysAndFile& input) {
    fuzz::FuzzSession fuzz(profile);
    fuzz.write_file(profile.win_list_file, input.file);
    if (!fuzz.set_up()) return;
    fuzz.console.type(input.keys);
    // Enough pages for the longest list an input holds.
    fuzz.console.type(std::string(input.file.size() / kWinListRecordBytes + 4, ' '));
    fuzz.run(list_win_list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::KeysAndFile input = fuzz::keys_and_file(fuzz::bytes_of(data, size));
    list(lotto_profile(), input);
    list(lottario_profile(), input);
    return 0;
}
