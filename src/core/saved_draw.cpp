/*
 * Turns a draw into lines of text, cutting the leading blank that number_text puts before each
 * number.
 */
#include "core/saved_draw.h"

#include "core/number_text.h"
#include "core/text_values.h"

namespace varko {

std::string saved_draw_bytes(const Draw& draw) {
    std::string bytes;
    for (const int number : draw.numbers)
        bytes += bare_line(number_text(number).substr(1));
    bytes += bare_line(number_text(draw.bonus).substr(1));
    return bytes;
}

}  // namespace varko
