#include "support/pty_editions.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace varko::testing {

const std::vector<Edition>& editions() {
    static const std::vector<Edition> all{
        {"Lotto", VARKO_LVARKO, VARKO_RVARKO, " LOTTO VARKO ", 34, "Version 2.0", "LOTTO VARKO", 35,
         "7. LOAD LOTTARIO VARKO", "lotlist", "lorlist", "winlst", "cklist", "hotlist", 49,
         "4#'s ($50-$100)"},
        {"Lottario", VARKO_RVARKO, VARKO_LVARKO, " LOTTARIO VARKO ", 33, "Version 2.1",
         "LOTTARIO VARKO", 33, "7. LOAD LOTTO VARKO", "lorlist", "lotlist", "Rinlst", "rklist",
         "rotlist", 45, "4#'s ($30-$75)"},
    };
    return all;
}

void pass_start_up(PtyProgram& program) {
    ASSERT_TRUE(program.wait_for_text_at(10, 35, "Version")) << program.screen_text();
    program.send(" ");
    ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW...")) << program.screen_text();
    program.settle();
}

std::string file_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace varko::testing
