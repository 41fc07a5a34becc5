/*
 * Splits a file's bytes into one value per line and turns single values back into lines, keeping
 * no state between calls.
 */
#include "frame/text_file.h"

namespace varko {
namespace {

std::string value_of(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first);
    if (line.front() == '"') {
        line.remove_prefix(1);
        const auto close = line.find('"');
        // Without a closing quote the rest of the line is the value; anything after a closing
        // quote is dropped.
        return std::string(line.substr(0, close));
    }
    const auto last = line.find_last_not_of(' ');
    return std::string(line.substr(0, last + 1));
}

}  // namespace

std::vector<std::string> split_values(std::string_view bytes) {
    std::vector<std::string> values;
    // A final line end adds no value, but a blank line keeps its place: "a\r\n\r\nb" gives "a", ""
    // and "b".
    while (!bytes.empty()) {
        auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        values.push_back(value_of(line));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return values;
}

std::string bare_line(std::string_view value) {
    return std::string(value) + "\r\n";
}

std::string quoted_line(std::string_view value) {
    return "\"" + std::string(value) + "\"\r\n";
}

}  // namespace varko
