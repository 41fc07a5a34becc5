// What the end-to-end tests share: the two editions as the player meets them, passing the
// start-up screen, and the data files of a test folder.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/data_files.h"
#include "support/pty_harness.h"

namespace varko::testing {

struct Edition {
    const char* name;  // "Lotto", "Lottario"
    std::string program;
    std::string other_program;
    const char* splash_title;
    int splash_column;
    const char* version;
    const char* menu_title;
    int menu_column;
    const char* item_7;
    const char* directory_file;
    const char* other_directory_file;
    const char* win_list_file;
    const char* saved_draw_file;
    const char* hot_list_file;
    const char* kept_draws_file;
    int maxnum;  // the highest playable number
    const char* prize_text_4;
    long payouts[5];  // 3, 4 and 5 numbers, the second prize and the jackpot
};

// Lotto first, then Lottario: written out here, apart from the programs' own values, so that a
// changed text or file name fails the journeys.
const std::vector<Edition>& editions();

// A test run with each edition's program, the runs named after the editions ("/Lotto",
// "/Lottario"):
//   class Suite : public EditionTest {};
//   INSTANTIATE_TEST_SUITE_P(Editions, Suite, ::testing::ValuesIn(editions()), edition_name);
using EditionTest = ::testing::TestWithParam<Edition>;
std::string edition_name(const ::testing::TestParamInfo<Edition>& info);
void PrintTo(const Edition& edition, std::ostream* out);

// Passes the start-up screen with a key and waits until the main menu is drawn.
void pass_start_up(PtyProgram& program);

// Sends `keys` and waits until `text` stands at row/column; a failure shows the screen.
::testing::AssertionResult send_and_wait_for(PtyProgram& program, std::string_view keys, int row,
                                             int column, std::string_view text);

// Types each number followed by Enter.
void type_numbers(PtyProgram& program, const std::vector<int>& numbers);

// Chooses item 8 of the main menu: the program ends with status 0.
::testing::AssertionResult quits_from_main_menu(PtyProgram& program);

// What a program run without a terminal left: its exit status (128 + signal when a signal ended
// it, -1 when it could not start or did not end within a minute: a command that hangs, since a
// sanitizer build on a loaded machine takes seconds over a large file) and both outputs.
struct Captured {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs `program` in `folder` without a terminal (standard input from /dev/null, both outputs
// captured), with `variables` added to the environment (VARKO_DATA_DIR of the test's own
// environment left out).
Captured run_captured(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder,
                      const std::vector<std::string>& variables = {});

// A stand-in `lp` first on the PATH that keeps each job it is handed, for the life of a test.
class StandInPrinter {
  public:
    explicit StandInPrinter(const std::filesystem::path& folder)
        : bin_(folder / "bin"), job_(folder / "lp.job") {
        start();
    }
    ~StandInPrinter();
    StandInPrinter(const StandInPrinter&) = delete;
    StandInPrinter& operator=(const StandInPrinter&) = delete;

    std::string job() const { return file_bytes(job_); }

  private:
    void start();

    std::filesystem::path bin_;
    std::filesystem::path job_;
    std::string old_path_;
};

}  // namespace varko::testing
