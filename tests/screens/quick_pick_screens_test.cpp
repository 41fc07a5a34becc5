// The QUICK PICK menu and its hot, cold and random sets on the test console: the menu and its
// keys, the set screen, and a hot list that is missing or empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/profiles.h"
#include "frame/menu.h"
#include "frame/recovery.h"
#include "numbers/quick_pick.h"
#include "records/hot_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::colored;
using testing::draws;
using testing::hot_list_bytes;
using testing::shows;
using testing::text_at;

class QuickPickScreens : public testing::ScreenTest {
  protected:
    using ScreenTest::ScreenTest;
};

class QuickPickInEachEdition : public testing::InEachEdition<QuickPickScreens> {};
INSTANTIATE_TEST_SUITE_P(Editions, QuickPickInEachEdition, testing::each_edition(),
                         testing::edition_name);

TEST_F(QuickPickScreens, MenuLayoutAndEnterToTheMainMenu) {
    EXPECT_EQ(run(quick_pick_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "QUICK PICK"));
    const char* items[] = {"1. HOT NUMBERS",
                           "2. COLD NUMBERS",
                           "3. RANDOM",
                           "4. WHEEL",
                           "5. BOX NUMBERS",
                           "6. TEST YOUR LUCKY NUMBERS",
                           "7. RE-GENERATE HOT LIST"};
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(shows(screen(), 6 + 2 * k, 2, items[k])) << k + 1;
    EXPECT_TRUE(shows(screen(), 23, 25, session.profile.main_menu_hint));

    // Keys outside the menu do nothing and make no sound.
    console.type("890x ");
    console.type("\r");
    EXPECT_EQ(run(quick_pick_menu), "main");
    EXPECT_EQ(console.bells, 0);
    EXPECT_TRUE(console.script_empty());
}

TEST_F(QuickPickScreens, EachItemStartsItsScreen) {
    struct Case {
        const char* key;
        int row;
        int column;
        const char* text;
    } cases[] = {
        {"3", 23, 2, "Press <SPACE BAR> For Menu"},
        {"4", 12, 2, "ENTER # of KEYS to Wheel (1-5)"},
        {"5", 2, 35, "BOX NUMBERS"},
        {"6", 2, 35, "TEST MENU"},
    };
    for (const Case& c : cases) {
        console.type(c.key);
        EXPECT_EQ(run(quick_pick_menu), "script ended") << c.key;
        EXPECT_TRUE(shows(screen(), c.row, c.column, c.text)) << c.key;
    }
    // Items 1, 2 and 7 read the hot list, which is missing here.
    for (const char* key : {"1", "2", "7"}) {
        console.type(key);
        EXPECT_EQ(run(quick_pick_menu), "failure") << key;
        EXPECT_EQ(failure->notice, kHotListNotSetUp) << key;
    }
    EXPECT_EQ(read_file("hotlist"), "<missing>") << "the sets never create the hot list";
}

TEST_F(QuickPickScreens, SetScreenShowsTheSortedSetUntilTheSpaceBar) {
    write_file(
        "hotlist",
        hot_list_bytes(
            49, {{7, 1}, {12, 3}, {40, 2}, {44, 9}, {3, 4}, {19, 5}, {25, 1}, {11, 2}, {38, 2}}));
    struct Case {
        const char* name;
        ScreenAction item;
        std::vector<double> random;
        const char* set;
    } cases[] = {
        // 44, 19, 3 and 12 by their counts, then two of the three numbers of count 2 (the level
        // 40, 38, 11) at positions 3 and 1.
        {"hot", show_hot_numbers, {draws(3), draws(1)}, " 3- 11- 12- 19- 40- 44"},
        // The 40 numbers of count 0, from 49 down, without the nine counted: positions 1 to 6.
        {"cold",
         show_cold_numbers,
         {draws(1), draws(2), draws(3), draws(4), draws(5), draws(6)},
         " 43- 45- 46- 47- 48- 49"},
        {"random",
         show_random_numbers,
         {draws(44), draws(3), draws(3), draws(25), draws(11), draws(38), draws(19)},
         " 3- 11- 19- 25- 38- 44"},
    };
    for (const Case& c : cases) {
        random.values = c.random;
        session.reset_working_state();
        console.type("x\r1 ");  // only the space bar leaves
        EXPECT_EQ(run(c.item), "quick pick") << c.name;
        EXPECT_TRUE(console.script_empty()) << c.name;
        EXPECT_EQ(text_at(screen(), 10), std::string(" ") + c.set) << c.name;
        EXPECT_TRUE(shows(screen(), 10, 2, c.set)) << c.name;
        EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu")) << c.name;
        EXPECT_TRUE(colored(screen(), 10, 2, std::string(c.set).size(), kNormal)) << c.name;
        EXPECT_EQ(text_at(screen(), 12), "") << c.name << ": the notice is gone";
    }
    EXPECT_EQ(console.bells, 0);
}

TEST_F(QuickPickScreens, HotListThatIsShortDamagedOrEmpty) {
    struct Case {
        const char* name;
        const char* hot_list;
        const char* went;
        const char* set;  // nullptr: no set shown
    } cases[] = {
        {"fewer than six drawn", "0\r\n7\r\n0\r\n5\r\n", "quick pick", " 0- 0- 0- 0- 2- 4"},
        {"not numeric and negative", "abc\r\n-5\r\n3\r\n", "quick pick", " 0- 0- 0- 0- 0- 3"},
        {"empty file", "", "failure", nullptr},
    };
    for (const Case& c : cases) {
        write_file("hotlist", c.hot_list);
        session.reset_working_state();
        console.type(" ");
        EXPECT_EQ(run(show_hot_numbers), c.went) << c.name;
        if (c.set != nullptr) {
            EXPECT_TRUE(shows(screen(), 10, 2, c.set)) << c.name;
        } else {
            EXPECT_EQ(failure->notice, "") << c.name;
        }
    }
}

TEST_P(QuickPickInEachEdition, ColdSetReadsTheEditionsOwnHotList) {
    const GameProfile& profile = session.profile;
    const int maxnum = profile.maxnum;
    // Every number of the game drawn once but the highest: it is in the cold set. The other
    // edition's list, all zeros, is not read.
    std::vector<std::pair<int, int>> counted;
    for (int n = 1; n < maxnum; ++n)
        counted.emplace_back(n, 1);
    write_file(profile.hot_list_file, hot_list_bytes(maxnum, counted));
    const GameProfile& other = testing::other_edition(profile);
    write_file(other.hot_list_file, hot_list_bytes(other.maxnum, {}));
    random.values = {draws(1), draws(2), draws(3), draws(4), draws(5)};
    console.type(" ");
    EXPECT_EQ(run(show_cold_numbers), "quick pick");
    std::string set;
    for (int n = maxnum - 5; n <= maxnum; ++n)
        set += " " + std::to_string(n) + (n < maxnum ? "-" : "");
    EXPECT_TRUE(shows(screen(), 10, 2, set));
}

}  // namespace
}  // namespace varko
