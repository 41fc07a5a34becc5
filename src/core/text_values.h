// The text format of the program's files: one value per line, lines ended by CR LF when written and
// by CR LF or LF when read. A value in double quotes keeps its inner blanks; others are trimmed.
#pragma once

#include <cstddef>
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
// The same as a piece of `line`.
std::string_view value_in_line(std::string_view line);

// The values of a file's lines, in order, up to `most` of them.
std::vector<std::string> split_values(std::string_view bytes, std::size_t most = kAllValues);

// A file's lines one at a time, each without its LF (a CR before it stays); the platform's
// file reader is one. Reading only as far as needed lets the rest of a huge file cost nothing.
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, or nothing at the end; it stays valid until the next call.
    virtual std::optional<std::string_view> next_line() = 0;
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
