// Texts on their way into a page or a message: escaping for HTML, the one place a text from a
// data file passes before it reaches a page, and widths counted in characters rather than bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varko {

// `text` as HTML character data or a quoted attribute value: & < > " ' as references, a byte
// sequence that is no UTF-8 and any control character but tab and line end as U+FFFD, so a
// name from a file shows as written and can never open markup.
std::string html_escaped(std::string_view text);

// How many characters (code points) `text` holds; a byte that begins no UTF-8 sequence counts
// as one.
std::size_t character_count(std::string_view text);

// `text` and blanks after (left) or before (right) it to `width` characters.
std::string padded_right(std::string_view text, std::size_t width);
std::string padded_left(std::string_view text, std::size_t width);

}  // namespace varko
