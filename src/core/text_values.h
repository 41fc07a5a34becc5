// The text format of the program's files: one value per line, lines ended by CR LF when written and
// by CR LF or LF when read. A value in double quotes keeps its inner blanks; others are trimmed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varko {

inline constexpr std::size_t kAllValues = std::numeric_limits<std::size_t>::max();

// The value one line holds (a CR before the line's end is no part of it).
std::string line_value(std::string_view line);
// The same as a piece of `line`. (Inline: it is called for every line of a group's file.)
inline std::string_view value_in_line(std::string_view line) {
    const char* const text = line.data();
    std::size_t begin = 0;
    std::size_t end = line.size();
    if (end > 0 && text[end - 1] == '\r') --end;
    while (begin < end && text[begin] == ' ')
        ++begin;
    if (begin < end && text[begin] == '"') {
        const std::size_t first = ++begin;
        while (begin < end && text[begin] != '"')
            ++begin;
        return {text + first, begin - first};
    }
    while (end > begin && text[end - 1] == ' ')
        --end;
    return {text + begin, end - begin};
}

// The first line of `bytes`, taken off them with its LF, without the CRs before the LF (a file
// passed through two conversions has more than one).
inline std::string_view take_line(std::string_view& bytes) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// The values of a file's lines, in order, up to `most` of them.
std::vector<std::string> split_values(std::string_view bytes, std::size_t most = kAllValues);

// A file's lines one at a time, each without its LF (a CR before it stays); the platform's
// file reader is one. Reading only as far as needed lets the rest of a huge file cost nothing.
// The whole lines a source has read ahead are given from here, without a call into the source
// for each: a group file is tens of thousands of lines of a few characters.
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, or nothing at the end; it stays valid until the next call.
    std::optional<std::string_view> next_line() {
        const std::size_t end = held_line_end();
        if (end == held_.size()) return read_line();
        const std::string_view line = held_.substr(0, end);
        held_.remove_prefix(end + 1);
        return line;
    }

  protected:
    LineSource() = default;
    LineSource(const LineSource&) = default;
    LineSource& operator=(const LineSource&) = default;
    // Lines the source has read, each ending with its LF, given before it is asked again; they
    // stay where they are until then.
    void hold(std::string_view whole_lines) { held_ = whole_lines; }
    std::string_view held() const { return held_; }

  private:
    // Where the first held line's LF is; held_.size() when none is held. The lines are a few
    // characters long: eight are looked at in one word (the lowest byte the subtraction flags
    // is the first LF; a borrow only flags bytes above it).
    std::size_t held_line_end() const {
        std::size_t at = 0;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t ones = 0x0101010101010101;
            for (; held_.size() - at >= 8; at += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, held_.data() + at, 8);
                word ^= ones * '\n';
                const std::uint64_t found = (word - ones) & ~word & (ones << 7);
                if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found) / 8);
            }
        }
        while (at < held_.size() && held_[at] != '\n')
            ++at;
        return at;
    }
    // The line after the held ones, or nothing at the end.
    virtual std::optional<std::string_view> read_line() = 0;

    std::string_view held_;
};

// The values of the next lines, up to `most` of them.
std::vector<std::string> read_values(LineSource& lines, std::size_t most);

// Why a file gives no value the program can use. The caller names the file; `reason` is what
// follows its name ("no usable group count").
enum class ReadProblem { Missing, Unusable, TooManyTickets };
struct ReadError {
    ReadProblem problem = ReadProblem::Unusable;
    std::string reason;
    long count = 0;  // the tickets a file claims (TooManyTickets), the groups a directory counts
};
template <typename T>
using ReadResult = std::variant<T, ReadError>;

// What a reader makes of a missing file: a failure, or the empty value that file would hold.
enum class IfMissing { Fails, ReadsEmpty };

// The text with its letters A..Z made small: names are told apart without regard to case.
std::string lower_case(std::string_view text);

// One line: a bare value.
std::string bare_line(std::string_view value);
// One line: a value inside double quotes.
std::string quoted_line(std::string_view value);

}  // namespace varko
