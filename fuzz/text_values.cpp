// Fuzzes the reading of the text files' values: any bytes split into one value per line, and
// values the program writes quoted read back as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "core/text_values.h"
#include "fuzz_session.h"

using namespace varko;
using varko::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    const std::vector<std::string> values = split_values(bytes);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    require(values.size() <= lines + 1, "no more values than lines");
    for (const std::string& value : values)
        require(value.find('\n') == std::string::npos, "a value holds no line feed");

    // Every value without a double quote is one the program may write; written quoted, it
    // must come back unchanged, blanks and all.
    std::vector<std::string> writable;
    std::string written;
    for (const std::string& value : values) {
        if (value.find('"') != std::string::npos) continue;
        writable.push_back(value);
        written += quoted_line(value);
    }
    require(split_values(written) == writable, "quoted values read back unchanged");
    return 0;
}
