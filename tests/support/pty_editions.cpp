#include "support/pty_editions.h"

#include <cstdlib>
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

::testing::AssertionResult send_and_wait_for(PtyProgram& program, std::string_view keys, int row,
                                             int column, std::string_view text) {
    program.send(keys);
    if (program.wait_for_text_at(row, column, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\" not at " << row << "," << column << " after \"" << keys << "\"\n"
           << program.screen_text();
}

void type_numbers(PtyProgram& program, const std::vector<int>& numbers) {
    for (const int n : numbers)
        program.send(std::to_string(n) + "\r");
}

::testing::AssertionResult quits_from_main_menu(PtyProgram& program) {
    program.send("8");
    const int status = program.wait_exit();
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit status " << status << "\n"
                                         << program.screen_text();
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

void StandInPrinter::start() {
    std::filesystem::create_directory(bin_);
    write_file(bin_ / "lp", "#!/bin/sh\ncat > '" + job_.string() + "'\n");
    std::filesystem::permissions(bin_ / "lp", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    old_path_ = path != nullptr ? path : "";
    ::setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
}

StandInPrinter::~StandInPrinter() {
    ::setenv("PATH", old_path_.c_str(), 1);
}

}  // namespace varko::testing
