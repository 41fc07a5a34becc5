// Reading and writing the program's one-value-per-line text files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_values.h"

namespace varko {
namespace {

// Trimming applies to unquoted text alone, so an opening quote keeps the blank in " 45" even when
// it is never closed. A final line end adds no value, but a blank line between others counts as an
// empty one.
TEST(TextFile, ValuesOfLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> values;
    } cases[] = {
        {"CR LF", "2\r\n\"SMITHS\"\r\n\" 7\"\r\n", {"2", "SMITHS", " 7"}},
        {"LF only", "2\n\"SMITHS\"\n", {"2", "SMITHS"}},
        {"no final line end", "1\r\n\"A B\"", {"1", "A B"}},
        {"unquoted trimmed", "  12  \r\n", {"12"}},
        {"blank line", "3\r\n\r\n\"X\"\r\n", {"3", "", "X"}},
        {"quote never closed", "\" 45\r\n", {" 45"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split_values(c.bytes), c.values) << c.name;
}

TEST(TextFile, LinesEndWithCrLf) {
    EXPECT_EQ(bare_line("13"), "13\r\n");
    EXPECT_EQ(quoted_line(" 7"), "\" 7\"\r\n");
    // Written lines must read back unchanged; the quotes are what keep the leading blank of " 7",
    // which a bare line would lose.
    EXPECT_EQ(split_values(bare_line("13") + quoted_line(" 7")),
              (std::vector<std::string>{"13", " 7"}));
}

}  // namespace
}  // namespace varko
