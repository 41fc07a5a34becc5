// Fuzzes editing a group: a group file of any bytes, edited by the keys of the input's first
// line. Whatever the keys, the group file is left as it was, deleted together with its entry,
// or replaced by a well-formed file: its count, then six values for every ticket, none empty.
#include <string>

#include "core/text_values.h"
#include "core/ticket.h"
#include "fuzz_session.h"
#include "groups/edit_group.h"
#include "groups/group_files.h"
#include "groups/working_group.h"

using namespace varko;
using varko::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::KeysAndFile input = fuzz::keys_and_file(fuzz::bytes_of(data, size));
    fuzz::FuzzSession fuzz;
    fuzz.write_file("lotlist", "1\r\n\"SMITHS\"\r\n");
    fuzz.write_file("SMITHS", input.file);
    if (!fuzz.set_up()) return 0;
    fuzz.console.type(input.keys);
    fuzz.run(edit_group_file);

    const std::optional<std::string> saved = fuzz.file("SMITHS");
    if (!saved) {
        require(fuzz.file("lotlist") == "0\r\n", "a deleted group leaves the directory");
        return 0;
    }
    if (*saved == input.file) return 0;
    const std::vector<std::string> values = split_values(*saved);
    require(fuzz.run([](Session& s) { read_group_file(s, "SMITHS"); }),
            "a saved group file reads back");
    const WorkingGroup& group = working_group(fuzz.session);
    require(values.size() == 6 * group.tickets.size() + 1,
            "a saved group file holds six values for every ticket it counts");
    for (const GroupTicket& ticket : group.tickets) {
        bool empty = true;
        for (const std::string& text : ticket.texts())
            empty = empty && text.empty();
        require(!empty, "a saved group file holds no empty ticket");
    }
    return 0;
}
