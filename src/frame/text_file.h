// The program's text files: one value per line, lines ended by CR LF when written and by CR LF
// or LF when read. A value in double quotes keeps its inner blanks; others are trimmed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

inline constexpr std::size_t kAllValues = std::numeric_limits<std::size_t>::max();

// The value one line holds (a CR before the line's end is no part of it).
std::string line_value(std::string_view line);

// The values of a file's lines, in order, up to `most` of them.
std::vector<std::string> split_values(std::string_view bytes, std::size_t most = kAllValues);

// The first `most` values of the file, read line by line so the rest of a huge file costs
// nothing; nothing when the file is missing. Throws FileError when it cannot be read.
std::optional<std::vector<std::string>> read_values(const std::filesystem::path& path,
                                                    std::size_t most);

// One line: a bare value.
std::string bare_line(std::string_view value);
// One line: a value inside double quotes.
std::string quoted_line(std::string_view value);

}  // namespace varko
