// The program's text files: one value per line, lines ended by CR LF when written and by CR LF
// or LF when read. A value in double quotes keeps its inner blanks; others are trimmed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varko {

// The values of a file's lines, in order.
std::vector<std::string> split_values(std::string_view bytes);

// One line: a bare value.
std::string bare_line(std::string_view value);
// One line: a value inside double quotes.
std::string quoted_line(std::string_view value);

}  // namespace varko
