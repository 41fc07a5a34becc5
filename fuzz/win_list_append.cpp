// Fuzzes the walk over a win list of any bytes and an append to it: the walk by entries always
// ends, and an append either fails or adds its records after the counted ones, leaving those
// as they were.
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "records/win_list.h"

using namespace varko;
using varko::fuzz::require;

namespace {

Draw a_draw() {
    Draw draw;
    draw.numbers = {3, 11, 19, 25, 38, 44};
    draw.bonus = 7;
    return draw;
}

std::vector<WinnerEntry> winners_of(std::string_view file) {
    // The input's size picks none, one or two winners, so all three shapes of entry are made.
    std::vector<WinnerEntry> winners;
    for (std::size_t k = 0; k < file.size() % 3; ++k) {
        winners.push_back({" 3 11 19 25 38 45", " 3 11 19 25 38", 5, false, false});
    }
    return winners;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = fuzz::bytes_of(data, size);
    fuzz::FuzzSession fuzz;
    const std::string& name = fuzz.session.profile.win_list_file;
    fuzz.write_file(name, file);
    if (!fuzz.set_up()) return 0;

    int before = 0;
    std::vector<std::string> records;
    const bool walked = fuzz.run([&](Session& s) {
        WinListReader reader(s);
        before = reader.count();
        require(before >= 0 && static_cast<std::size_t>(before) <= file.size() / 83,
                "the count is held to the records on disk");
        int entries = 0;
        for (int r = 1; r <= reader.count(); r += entry_length(reader.record(r)))
            ++entries;
        require(entries <= before, "the walk ends within the records");
        for (int r = 1; r <= before; ++r)
            records.push_back(encode_record(reader.record(r)));
    });
    if (!walked) return 0;

    const std::vector<WinnerEntry> winners = winners_of(file);
    if (!fuzz.run([&](Session& s) { append_draw_entry(s, a_draw(), "SMITHS", winners); })) {
        require(fuzz.file(name) == std::string(file), "a refused append leaves the file alone");
        return 0;
    }
    fuzz.run([&](Session& s) {
        WinListReader reader(s);
        const int added = winners.empty() ? 1 : static_cast<int>(winners.size());
        require(reader.count() == before + added, "the append counts its records");
        for (int r = 2; r <= before; ++r) {
            require(encode_record(reader.record(r)) == records[static_cast<std::size_t>(r - 1)],
                    "the records before the append stay as they were");
        }
        for (int r = before + 1; r <= reader.count(); ++r)
            require(reader.record(r).group_name == "SMITHS ", "the new records name the group");
    });
    return 0;
}
