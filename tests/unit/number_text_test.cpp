// Number texts, numeric values of texts and typed lines, and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/number_text.h"

namespace varko {
namespace {

// The first column is for the sign, a blank when the value is not negative, and negative zero
// counts as zero. Plain digits go up to 999999999999999, and from 1e15 on the exponent form takes
// over. A third is cut to seven decimals, yet a whole number such as 123456789 keeps all its
// digits.
TEST(NumberText, StringAndConsoleForms) {
    struct Case {
        double value;
        const char* string_form;
    } cases[] = {
        {7, " 7"},
        {45, " 45"},
        {0, " 0"},
        {-2, "-2"},
        {7.5, " 7.5"},
        {2000000, " 2000000"},
        {1.0 / 3.0, " 0.3333333"},
        {-0.25, "-0.25"},
        {123456789, " 123456789"},
        {-0.0, " 0"},
        {-40, "-40"},
        {999999999999999, " 999999999999999"},
        {1e15, " 1e+15"},
        {1e20, " 1e+20"},
        {1e52, " 1e+52"},
        {-1.5e300, "-1.5e+300"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number_text(c.value), c.string_form) << c.value;
        // The console form is the string form plus one blank behind it.
        EXPECT_EQ(console_number(c.value), std::string(c.string_form) + " ") << c.value;
    }
}

// Reading stops at the first character that cannot continue the number, and an exponent is not
// part of it: "1.5e1" gives 1.5 here but 15 as a typed line. A text that opens with no number
// gives 0, not a failure.
TEST(NumberText, NumericValueTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"7", 7},  {" 7", 7},  {"3 tickets", 3}, {"-2", -2},     {"1.5e1", 1.5},
        {"", 0},   {"abc", 0}, {"2A", 2},        {"SMITHS", 0},  {"  .5x", 0.5},
        {"+4", 4}, {"-", 0},   {".", 0},         {"03-1995", 3}, {"1995", 1995},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

// The whole line must be used up, apart from blanks around the number. An empty or blank line
// counts as 0, while a line that is no number, or one too large for a double such as 1e400, gives
// no value.
TEST(NumberText, TypedNumberMustBeOneNumber) {
    struct Case {
        const char* line;
        std::optional<double> value;
    } cases[] = {
        {"7", 7},      {" 7 ", 7},   {"", 0},     {"   ", 0},        {"-2", -2},
        {"1.5e1", 15}, {"7.5", 7.5}, {"abc", {}}, {"3 tickets", {}}, {"1e", {}},
        {"1e400", {}}, {"--1", {}},  {"1 2", {}}, {".", {}},         {"+.5", 0.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed_number_value(c.line), c.value) << '"' << c.line << '"';
}

TEST(NumberText, RoundingGoesHalfToEven) {
    struct Case {
        double value;
        long rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2},   {3.5, 4},
                 {2.4, 2}, {2.6, 3}, {-1.5, -2}, {1e30, 1000000000}};
    for (const Case& c : cases)
        EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
    // Not-a-number has no nearest whole number, so it comes back as 0, just as 1e30 above is held
    // at 1000000000.
    EXPECT_EQ(round_half_even(std::nan("")), 0);
}

}  // namespace
}  // namespace varko
