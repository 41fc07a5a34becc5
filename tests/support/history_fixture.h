// A made-up draw history of twelve draws in the forms exports come in (ISO dates, slashes,
// month names before and after the day, quoted fields, commas, semicolons, tabs, blanks, a
// header and empty lines), with the draws written out apart from any reader. Every number is
// at most 45, so both editions read it.
#pragma once

#include <array>
#include <string_view>

namespace varko::testing {

struct FixtureDraw {
    const char* date;  // YYYY-MM-DD
    std::array<int, 6> numbers;
    int bonus;
};

inline constexpr std::string_view kHistoryFixture =
    "\xEF\xBB\xBF"
    "Made-up lottery, all draws\r\n"
    "Draw,Date,N1,N2,N3,N4,N5,N6,Bonus,Jackpot\r\n"
    "1001,1982-06-12,3,11,19,25,38,44,7,\"1,000,000\"\r\n"
    "1002,1982/06/19,5,12,23,30,41,45,1,\"1,200,000\"\r\n"
    "\r\n"
    "1003,\"June 26, 1982\",1,2,3,4,5,6,7\r\n"
    "1004;Jul 3 1982;10;20;30;40;41;42;43\r\n"
    "1005\t10 July 1982\t8\t9\t10\t11\t12\t13\t14\n"
    "1006 JUL 17 1982 44 38 25 19 11 2 3\n"
    "\"1007\",\"1982-07-24\",\"3\",\"11\",\"19\",\"25\",\"38\",\"45\",\"44\"\n"
    "   \n"
    "1008, 31 Jul 1982, 3, 11, 19, 25, 1, 2, 38\n"
    "Sat 1982-08-07 5 12 23 30 41 44 45\n"
    "1010,August 14 1982,6,7,8,9,10,11,12,extra,fields\n"
    "1011,\"Aug. 21, 1982\",21,22,23,24,25,26,27\n"
    "1012,1982-08-28,3,11,19,30,31,32,33";  // no line end after the last

inline constexpr std::array<FixtureDraw, 12> kFixtureDraws{{
    {"1982-06-12", {3, 11, 19, 25, 38, 44}, 7},
    {"1982-06-19", {5, 12, 23, 30, 41, 45}, 1},
    {"1982-06-26", {1, 2, 3, 4, 5, 6}, 7},
    {"1982-07-03", {10, 20, 30, 40, 41, 42}, 43},
    {"1982-07-10", {8, 9, 10, 11, 12, 13}, 14},
    {"1982-07-17", {44, 38, 25, 19, 11, 2}, 3},
    {"1982-07-24", {3, 11, 19, 25, 38, 45}, 44},
    {"1982-07-31", {3, 11, 19, 25, 1, 2}, 38},
    {"1982-08-07", {5, 12, 23, 30, 41, 44}, 45},
    {"1982-08-14", {6, 7, 8, 9, 10, 11}, 12},
    {"1982-08-21", {21, 22, 23, 24, 25, 26}, 27},
    {"1982-08-28", {3, 11, 19, 30, 31, 32}, 33},
}};

}  // namespace varko::testing
