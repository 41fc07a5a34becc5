// Fuzzes the group directory file of both editions: read or refused, a directory read keeps
// its bounds and survives being written back, and the group selection and ticket listing run
// over it with the keys on the input's first line.
#include <string>

#include "editions/profiles.h"
#include "fuzz_session.h"
#include "groups/group_files.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"

using namespace varko;
using varko::fuzz::require;

namespace {

// One real group, so a choice of it goes on to the ticket listing.
constexpr std::string_view kSmiths =
    "1\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n";

void read_and_write_back(const GameProfile& profile, std::string_view bytes, IfMissing if_missing) {
    fuzz::FuzzSession fuzz(profile);
    fuzz.write_file(profile.directory_file, bytes);
    if (!fuzz.set_up()) return;
    WorkingGroup& state = working_group(fuzz.session);
    const auto read_directory = [if_missing](Session& s) { read_group_directory(s, if_missing); };
    if (!fuzz.run(read_directory)) return;
    const GroupDirectory read = state.directory;
    require(read.count >= 0 && read.count <= max_groups, "the count fits the names table");
    require(read.names.size() == max_groups + 1, "the names table keeps its size");

    if (!fuzz.run(write_group_directory)) return;
    state.directory = GroupDirectory{};
    require(fuzz.run(read_directory), "a written directory reads back");
    require(state.directory.count == read.count, "the count reads back");
    for (int k = 1; k <= read.count; ++k) {
        // A quote inside a bare hand-edited name ends it once it is written quoted.
        if (read.names[k].find('"') != std::string::npos) continue;
        require(state.directory.names[k] == read.names[k], "every name reads back");
    }
}

void list_groups(const GameProfile& profile, const fuzz::KeysAndFile& input) {
    fuzz::FuzzSession fuzz(profile);
    fuzz.write_file(profile.directory_file, input.file);
    fuzz.write_file("SMITHS", kSmiths);
    if (!fuzz.set_up()) return;
    fuzz.console.type(input.keys);
    fuzz.run(list_group_numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::KeysAndFile input = fuzz::keys_and_file(fuzz::bytes_of(data, size));
    for (const GameProfile* profile : {&lotto_profile(), &lottario_profile()}) {
        read_and_write_back(*profile, input.file, IfMissing::Fails);
        read_and_write_back(*profile, input.file, IfMissing::ReadsEmpty);
        list_groups(*profile, input);
    }
    return 0;
}
