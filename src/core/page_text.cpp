/*
 * Escapes text for HTML and pads it to a width in characters. Escaping and counting both walk the
 * text with sequence_length, which tells how many bytes the next character takes or returns 0 for
 * a byte that begins none. In both, such a byte is passed over alone, so the walk moves forward on
 * any input. The padding functions rest on character_count.
 */
#include "core/page_text.h"

#include <cstdint>

namespace varko {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at `at`, or 0 when there is none.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    // Plain char may be signed, so bytes from 0x80 up must become unsigned before the range
    // checks.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return 0;
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    const std::uint32_t least = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
    if (code < least || (code >= 0xD800u && code <= 0xDFFFu) || code > 0x10FFFFu) return 0;
    // C1 controls have no place in a page either.
    if (code >= 0x80u && code <= 0x9Fu) return 0;
    return length;
}

}  // namespace

std::string html_escaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_length(text, at);
        if (length == 0) {
            // Skipping one byte, not the presumed length, keeps what follows: E2 82 before "<"
            // gives two replacements and then "&lt;".
            out += kReplacement;
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        const char c = text[at++];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // A carriage return is replaced as well; only tab and line feed pass among the
                // controls.
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
                    out += kReplacement;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const std::size_t length = sequence_length(text, at);
        at += length == 0 ? 1 : length;
    }
    return count;
}

std::string padded_right(std::string_view text, std::size_t width) {
    const std::size_t count = character_count(text);
    std::string out(text);
    // The check keeps the unsigned difference from wrapping; a text already at or over the width
    // comes back whole, not cut.
    if (count < width) out.append(width - count, ' ');
    return out;
}

std::string padded_left(std::string_view text, std::size_t width) {
    const std::size_t count = character_count(text);
    std::string out = count < width ? std::string(width - count, ' ') : std::string();
    return out.append(text);
}

}  // namespace varko
