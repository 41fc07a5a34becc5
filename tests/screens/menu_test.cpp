// The menu routine every menu is drawn and dispatched by, the ticket table that grows in place,
// and the two-column ticket layout the lists share.
#include <gtest/gtest.h>

#include "frame/menu.h"
#include "groups/ticket_list.h"
#include "screens/groups_fixture.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::shows;
using testing::text_at;

// Each wired action only appends a mark to a string, so a test can read off which actions ran and
// in what order.
class MenuRoutine : public testing::ScreenTest {
  protected:
    // The actions capture this, so the table must not outlive the fixture. With enter false,
    // on_enter is an empty action and the Enter key has nothing to run.
    MenuTable menu(MenuHint hint, bool enter) {
        return {
            .title = "QUICK PICK",
            .title_column = 35,
            .hint = hint,
            .items =
                {
                    {"1. HOT NUMBERS", [this](Session&) { return noted("1"); }},
                    {"2. COLD NUMBERS", {}},  // not built: its key does nothing
                    {"3. RANDOM", [this](Session&) { return noted("3"); }},
                },
            .on_enter =
                enter ? ScreenAction([this](Session&) { return noted("E"); }) : ScreenAction{},
        };
    }
    Next noted(const char* item) {
        ran += item;
        return {};
    }
    // Appended to and never overwritten, so an action run twice would show as "11". A test that
    // runs several menus must clear it between them.
    std::string ran;
};

// Each script ends with the one key that should answer, after keys that should not. In "2x9\r" the
// unwired 2 and the unknown x and 9 are passed over and Enter runs E; in "\r2q3" Enter has no
// action, so the menu waits for 3.
TEST_F(MenuRoutine, KeysComeFromTheLabelsAndOnlyWiredItemsAnswer) {
    struct Case {
        const char* keys;
        bool enter_allowed;
        const char* ran;
    } cases[] = {
        {"1", true, "1"},      {"3", false, "3"},   {"2x9\r", true, "E"},
        {"\r2q3", false, "3"}, {"Y 41", true, "1"},
    };
    for (const Case& c : cases) {
        ran.clear();
        console.type(c.keys);
        EXPECT_EQ(run([&](Session& s) { run_menu(s, menu(MenuHint::None, c.enter_allowed)); }),
                  "returned")
            << c.keys;
        EXPECT_EQ(ran, c.ran) << c.keys;
    }
    // Item 2 has no action, so its digit is missing from the keys; Enter comes last.
    EXPECT_EQ(menu_keys(menu(MenuHint::None, true)), "13\r");
}

TEST_F(MenuRoutine, DrawsTheSharedLayoutWithItsHint) {
    // The menu needs one answering key to return; what it drew is still on the screen afterwards.
    console.type("1");
    run([&](Session& s) { run_menu(s, menu(MenuHint::MainMenu, true)); });
    EXPECT_TRUE(shows(screen(), 2, 35, "QUICK PICK"));
    EXPECT_TRUE(shows(screen(), 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(colored(screen(), 4, 29, 22, kReverse));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. HOT NUMBERS"));
    // An item without an action is still drawn and keeps its place in the two-row spacing.
    EXPECT_TRUE(shows(screen(), 8, 2, "2. COLD NUMBERS"));
    EXPECT_TRUE(shows(screen(), 10, 2, "3. RANDOM"));
    EXPECT_TRUE(shows(screen(), 22, 27, "<<ENTER CHOICE BY NUMBER>>"));
    EXPECT_TRUE(shows(screen(), 23, 25, "Press <ENTER KEY> For Main Menu"));

    console.type("1");
    run([&](Session& s) { run_menu(s, menu(MenuHint::AbortCentred, true)); });
    EXPECT_TRUE(shows(screen(), 23, 27, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 27, 26, kNormal));
}

TEST_F(MenuRoutine, TicketColumnsPageAtTheLastRowAndTakeTheirLeftColumn) {
    const std::vector<GroupTicket> tickets = testing::numbered_tickets(41);
    Screen& screen = console.screen();
    // 41 tickets make 21 lines: a first page of 19; lines 20 and 21 start again at row 4.
    EXPECT_EQ(draw_ticket_page(screen, {tickets}, 1, 4, 22), 19);
    EXPECT_TRUE(shows(screen, 22, 2, " 19 . "));
    EXPECT_TRUE(shows(screen, 22, 40, " 40 . "));
    // Clears the first page, so that the blank row 6 checked below can't be hidden by its tickets.
    screen.clear();
    EXPECT_EQ(draw_ticket_page(screen, {tickets, 1}, 20, 4, 22), 21);
    EXPECT_EQ(text_at(screen, 4, 1).substr(0, 10), " 20 .  20-");
    EXPECT_EQ(text_at(screen, 4, 40).substr(0, 10), " 41 .  1- ");
    EXPECT_EQ(text_at(screen, 5, 1).substr(0, 10), " 21 .  21-");
    EXPECT_EQ(text_at(screen, 6, 1), "");
}

}  // namespace
}  // namespace varko
