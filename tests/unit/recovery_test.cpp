// What the error recovery does for the player, per kind of failure: the message on a cleared
// screen with a beep (for the printer, the spooler's reason below it), or the failed screen kept
// with one line saying what failed and why and no beep; then the continue prompt alone, and
// Enter back to the main menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editions/edition.h"
#include "frame/program.h"
#include "frame/prompts.h"
#include "frame/recovery.h"
#include "groups/delete_group.h"
#include "groups/group_files.h"
#include "records/hot_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::render;
using testing::shows;
using testing::text_at;

class Recovery : public testing::ScreenTest {};

TEST_F(Recovery, EachFailureShowsItsMessageOrItsCauseThenTheMainMenu) {
    using K = FailureKind;
    struct Case {
        const char* name;
        const char* item;  // the main menu item whose screen fails
        Failure failure;
        const char* line;         // row 12 from column 2
        bool message;             // a message on a cleared screen with a beep, or the cause alone
        std::string row_14 = "";  // from column 2
    } cases[] = {
        {"group directory missing",
         "4",
         {K::FileNotFound, std::string(kNoGroupFiles), "lotlist"},
         "No Group Files Exist",
         true},
        {"group file missing",
         "1",
         {K::FileNotFound, std::string(kNoGroupFiles), "SMITHS"},
         "No Group Files Exist",
         true},
        {"hot list missing",
         "5",
         {K::FileNotFound, std::string(kHotListNotSetUp), "hotlist"},
         "Hot List has not been set up yet",
         true},
        {"printer not ready",
         "5",
         {K::PrinterNotReady, std::string(kPrinterNotReady), ""},
         "Printer is not ready...",
         true},
        // The spooler's reason below, cut to the row and without control characters.
        {"printer not ready, with the spooler's reason",
         "5",
         {K::PrinterNotReady, std::string(kPrinterNotReady),
          "lp: Error - No default destination.\x1b[2J" + std::string(80, 'x')},
         "Printer is not ready...",
         true,
         "lp: Error - No default destination.?[2J" + std::string(40, 'x')},
        {"nothing to delete",
         "6",
         {K::Other, std::string(kGroupListEmpty), ""},
         "Group File List is Empty...",
         true},
        {"an empty list elsewhere",
         "6",
         {K::Other, "", "Nothing to list"},
         "Nothing to list",
         false},
        {"another file missing",
         "1",
         {K::FileNotFound, "", "Cannot open cklist: gone"},
         "Cannot open cklist: gone",
         false},
        {"the directory unreadable",
         "4",
         {K::Other, "", "Cannot read lotlist: no usable group count"},
         "Cannot read lotlist: no usable group count",
         false},
        {"the hot list unreadable",
         "5",
         {K::Other, "", "Cannot read hotlist: it is empty"},
         "Cannot read hotlist: it is empty",
         false},
        {"the other program missing",
         "1",
         {K::Other, "", "Cannot start rvarko: No such file or directory"},
         "Cannot start rvarko: No such file or directory",
         false},
        {"no cause given", "2", {K::Other, "", ""}, "a row of the failed screen", false},
    };
    for (const Case& c : cases) {
        const ScreenAction failing = [&c](Session& s) -> Next {
            Screen& screen = s.screen();
            screen.locate(5, 2);
            screen.write("what the failed screen drew");
            screen.locate(12, 2);
            screen.write("a row of the failed screen");
            show_abort_hint(screen);
            screen.locate(24, 2);
            screen.write("ARE THE NUMBERS CORRECT (Y,N)?");
            throw c.failure;
        };
        const Features features{failing, failing, failing, failing, failing, failing};
        std::optional<Screen> at_prompt;
        int bells_at_prompt = -1;
        console.bells = 0;
        console.type(" ");  // past the start-up screen
        console.type(c.item);
        console.meanwhile([&] {
            at_prompt = screen();
            bells_at_prompt = console.bells;
        });
        console.type("y \r");  // only Enter leaves the prompt
        EXPECT_EQ(run([&](Session& s) { run_program(s, main_menu_table(s.profile, features)); }),
                  "script ended")
            << c.name;
        ASSERT_TRUE(at_prompt.has_value()) << c.name << "\n" << render(screen());

        EXPECT_EQ(text_at(*at_prompt, 12, 2), c.line) << c.name << "\n" << render(*at_prompt);
        if (c.message) {
            EXPECT_EQ(text_at(*at_prompt, 14, 2), c.row_14) << c.name << "\n" << render(*at_prompt);
            // Below the spooler's reason, how to tell no scheduler from no printer chosen.
            EXPECT_EQ(text_at(*at_prompt, 15, 2).find("lpstat -r") != std::string::npos,
                      !c.row_14.empty())
                << c.name << "\n"
                << render(*at_prompt);
        }
        EXPECT_EQ(text_at(*at_prompt, 5, 2), c.message ? "" : "what the failed screen drew")
            << c.name << ": " << (c.message ? "a cleared screen" : "the failed screen stays");
        EXPECT_EQ(bells_at_prompt, c.message ? 1 : 0) << c.name;
        // No prompt of the failed screen stands beside or below the continue prompt.
        EXPECT_EQ(text_at(*at_prompt, 23), " Press <ENTER KEY> to Continue...") << c.name;
        EXPECT_TRUE(colored(*at_prompt, 23, 2, 32, kReverse)) << c.name;
        EXPECT_EQ(text_at(*at_prompt, 24), "") << c.name;

        // Enter leads to the main menu, whichever menu the failed screen was reached from.
        EXPECT_TRUE(shows(screen(), 4, 29, "CHOOSE OPTION BELOW...")) << c.name;
        EXPECT_TRUE(console.script_empty()) << c.name;
        EXPECT_EQ(console.bells, bells_at_prompt) << c.name;
    }
}

}  // namespace
}  // namespace varko
