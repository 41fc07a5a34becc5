/*
 * Turns lines into owned strings and back: both readers pass their lines through line_value, so
 * text in memory and a line source follow the same rules for quotes and blanks.
 */
#include "core/text_values.h"

namespace varko {

std::string line_value(std::string_view line) {
    return std::string(value_in_line(line));
}

std::vector<std::string> split_values(std::string_view bytes, std::size_t most) {
    std::vector<std::string> values;
    while (!bytes.empty() && values.size() < most) {
        auto end = bytes.find('\n');
        values.push_back(line_value(bytes.substr(0, end)));
        // A last line without LF still counts, while a closing LF adds no empty value: "a\nb\n"
        // gives two.
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return values;
}

std::vector<std::string> read_values(LineSource& lines, std::size_t most) {
    std::vector<std::string> values;
    // The count is tested before a line is asked for, so the source keeps the line after the last
    // one wanted.
    while (values.size() < most) {
        const std::optional<std::string_view> line = lines.next_line();
        if (!line) break;
        values.push_back(line_value(*line));
    }
    return values;
}

std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string bare_line(std::string_view value) {
    return std::string(value) + "\r\n";
}

std::string quoted_line(std::string_view value) {
    return "\"" + std::string(value) + "\"\r\n";
}

}  // namespace varko
