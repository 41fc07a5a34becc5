// The group selection screen and the name lists: titles, one and two columns, typed answers
// from ten groups on, paging of long lists, refusals and where an abandoned choice goes.
#include <gtest/gtest.h>

#include "frame/recovery.h"
#include "groups/file_utilities.h"
#include "groups/group_files.h"
#include "groups/group_selection.h"
#include "groups/working_group.h"
#include "numbers/simulation.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::GroupScreenTest;
using testing::shows;
using testing::text_at;

// Each test writes the directory and group files first, then types all its keys, then runs the
// choice. The run answers with a word for where control went: "returned" after a choice, a menu's
// name after an abort, "script ended" when the typed keys ran out while a question still stood.
class GroupSelection : public GroupScreenTest {
  protected:
    // The directory is read in the same run as the choice, so the names a test has just written
    // are the ones offered, and a missing directory ends the run as a failure before anything is
    // asked.
    std::string choose(std::string_view purpose = "LIST", MenuScreen back = kMainMenu) {
        return run([purpose, back](Session& s) {
            read_group_directory(s, IfMissing::Fails);
            select_group(s, purpose, back);
        });
    }
};

// The title is centred by its length: its column is (80 - length) / 2 rounded down. With "LIST" it
// has 26 characters and stands at 27, with "PRINT" 27 characters give 26, and with "CHECK FOR
// WINNER" 38 give 21.
TEST_F(GroupSelection, TitleListAndPromptThenOneKeyChooses) {
    struct Case {
        const char* purpose;
        int column;
    } cases[] = {{"LIST", 27}, {"PRINT", 26}, {"EDIT", 27}, {"TEST", 27}, {"CHECK FOR WINNER", 21}};
    for (const Case& c : cases) {
        write_groups({"SMITHS", "JONES"});
        // No Enter follows the digit: with fewer than ten groups a single key is the whole answer.
        console.type("2");
        ASSERT_EQ(choose(c.purpose), "returned") << c.purpose;
        EXPECT_TRUE(shows(screen(), 2, c.column, std::string("SELECT LOTTO GROUP TO ") + c.purpose))
            << c.purpose;
        EXPECT_EQ(working_group(session).name, "JONES");
        EXPECT_EQ(working_group(session).chosen_slot, 2);
    }
    // The screen is still that of the last case, since a choice leaves the list and its prompt
    // standing.
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 . SMITHS"));
    EXPECT_TRUE(shows(screen(), 5, 2, " 2 . JONES"));
    EXPECT_TRUE(shows(screen(), 20, 2, "Enter Choice By Number..."));
    EXPECT_TRUE(colored(screen(), 20, 2, 25, kNormal));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(colored(screen(), 23, 50, 26, kReverse));
    EXPECT_EQ(console.bells, 0);
}

// No key is typed, so any question would end in "script ended" instead of "returned".
TEST_F(GroupSelection, OneGroupIsChosenWithoutAsking) {
    write_groups({"ONLY"});
    // This leftover text must be gone afterwards; the comparison with a fresh Screen fails if it
    // stays or if a list was drawn.
    session.screen().write("left from before");
    EXPECT_EQ(choose(), "returned");
    EXPECT_EQ(working_group(session).name, "ONLY");
    EXPECT_EQ(working_group(session).chosen_slot, 1);
    EXPECT_EQ(testing::render(screen()), testing::render(Screen{}));
}

TEST_F(GroupSelection, KeysThatNameNoGroupBeepAndAskAgain) {
    write_groups({"SMITHS", "JONES"});
    // The keys 3, 0, x, space and backspace each beep, which makes five bells; then 1 chooses
    // SMITHS.
    console.type("30x \b1");
    EXPECT_EQ(choose(), "returned");
    EXPECT_EQ(console.bells, 5);
    EXPECT_EQ(working_group(session).name, "SMITHS");
    EXPECT_EQ(text_at(screen(), 6), "");
}

TEST_F(GroupSelection, AnEmptyDirectoryOnlyLetsEnterLeave) {
    // A directory that exists but counts no groups still gets the choice screen, unlike a missing
    // one, which is a failure.
    write_file("lotlist", "0\r\n");
    // Even 1 is refused here because there is no slot 1, so three digits give three bells before
    // Enter leaves.
    console.type("123\r");
    EXPECT_EQ(choose(), "main");
    EXPECT_EQ(console.bells, 3);
    EXPECT_TRUE(shows(screen(), 2, 27, "SELECT LOTTO GROUP TO LIST"));
    EXPECT_TRUE(shows(screen(), 20, 2, "Enter Choice By Number..."));
}

TEST_F(GroupSelection, AbandoningGoesBackWhereTheChoiceCameFrom) {
    struct Case {
        MenuScreen back;
        bool many;  // a typed answer (two columns) instead of one key
        const char* went;
    } cases[] = {
        {kMainMenu, false, "main"},
        {test_menu, false, "test menu"},
        {file_utilities_menu, false, "file utilities"},
        {file_utilities_menu, true, "file utilities"},
        {test_menu, true, "test menu"},
        {kMainMenu, true, "main"},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        write_groups(many_names(c.many ? 20 : 3));
        // Twenty groups make the two-column list, where an answer of spaces alone counts as empty
        // and abandons the choice just as a bare Enter does.
        console.type(c.many ? "  \r" : "\r");
        EXPECT_EQ(choose("LIST", c.back), c.went)
            << c.went << (c.many ? " from the two-column list" : "");
    }
}

TEST_F(GroupSelection, TenToFifteenGroupsReadATypedAnswer) {
    // Twelve names still fit one column, but a slot may need two digits, so the answer is a line
    // ended by Enter. The range is judged on the typed value before rounding: 0.6 would round to 1
    // and 12.4 to 12, yet both are refused.
    write_groups(many_names(12));
    // Below 1 or above the count beeps, even where rounding would name a group.
    for (const char* refused : {"16", "0.6", "12.4", "-1"})
        console.type_line(refused);
    console.type_line("1.5");  // halves go to the even slot
    EXPECT_EQ(choose(), "returned");
    EXPECT_EQ(working_group(session).chosen_slot, 2);
    EXPECT_EQ(console.bells, 4);

    console.type_line("12");
    EXPECT_EQ(choose(), "returned");
    EXPECT_EQ(working_group(session).name, "G12");
    // Slot n stands at row n + 3, which puts slot 12 at row 15.
    EXPECT_TRUE(shows(screen(), 15, 2, " 12 . G12"));
    EXPECT_TRUE(shows(screen(), 20, 2, "Enter Choice By Number...12"));
}

TEST_F(GroupSelection, TwoColumnsAboveFifteenGroups) {
    struct Case {
        int groups;
        // Half the groups, rounded up: 17 groups need 9 lines.
        int lines;
    } cases[] = {{16, 8}, {17, 9}, {26, 13}};
    for (const Case& c : cases) {
        session.reset_working_state();
        write_groups(many_names(c.groups));
        // Above the count is asked again without a beep; a word returns and the selection beeps.
        console.type_line(std::to_string(c.groups + 1));
        console.type_line("SMITHS");
        console.type_line(std::to_string(c.groups));
        ASSERT_EQ(choose(), "returned") << c.groups;
        EXPECT_EQ(working_group(session).chosen_slot, c.groups);
        EXPECT_EQ(console.bells, 1) << c.groups;
        // The bells add up over the runs, so they are zeroed for the next case.
        console.bells = 0;
        EXPECT_TRUE(shows(screen(), 4, 2, " 1 . G1")) << c.groups;
        // Only the slot number with its dot is highlighted, four characters from column 2; the
        // name after it is plain.
        EXPECT_TRUE(colored(screen(), 4, 2, 4, kReverse));
        EXPECT_TRUE(colored(screen(), 4, 6, 3, kNormal));
        // Slots run down the left column first, so the right one starts at lines + 1: slot 9 of
        // 16, slot 10 of 17, slot 14 of 26.
        EXPECT_TRUE(shows(screen(), 4, 20, " " + std::to_string(c.lines + 1) + " . G")) << c.groups;
        EXPECT_TRUE(shows(screen(), 3 + c.lines, 2, " " + std::to_string(c.lines) + " . G"));
        EXPECT_EQ(text_at(screen(), 4 + c.lines), "") << c.groups;
        // An odd count leaves the right half of the last line empty: with 17 groups, slot 9 has no
        // slot 18 beside it.
        const bool last_has_right = c.groups % 2 == 0;
        EXPECT_EQ(text_at(screen(), 3 + c.lines, 20).empty(), !last_has_right) << c.groups;
        EXPECT_TRUE(shows(screen(), 24, 2, "Enter Choice By Number..."));
        EXPECT_TRUE(colored(screen(), 24, 2, 25, kReverse));
    }
}

TEST_F(GroupSelection, AnAnswerAskedAgainLeavesNothingOfItselfBehind) {
    write_groups(many_names(16));
    // The answer starts at column 40, so twelve spaces and "30" reach column 53 and overwrite the
    // start of the hint at column 50. Being above 16 it is asked again, and the run then ends with
    // the repeated question on the screen.
    console.type_line(std::string(12, ' ') + "30");  // reaches into the abort hint
    EXPECT_EQ(choose(), "script ended");
    EXPECT_EQ(text_at(screen(), 23), std::string(49, ' ') + "Press <ENTER KEY> to Abort");
    EXPECT_TRUE(colored(screen(), 23, 50, 26, kReverse));
}

TEST_F(GroupSelection, MoreNamesThanOneScreenAreShownPageByPage) {
    std::string answer;
    // A page holds 26 names in 13 lines, so 30 names make two pages.
    const std::vector<std::string> names = many_names(30);
    console.type_line("31");  // asked again
    console.type_line("M");
    console.type_line("28");
    // The list is called directly and hands back the typed text itself. Any number up to the count
    // of all names is accepted, not just those on the page shown.
    EXPECT_EQ(run([&](Session& s) { answer = two_column_group_list(s, names, ListMode::Naming); }),
              "returned");
    EXPECT_EQ(answer, "28");
    // The second page: names 27 to 30 in two lines, numbered on from the first page.
    EXPECT_TRUE(shows(screen(), 4, 2, " 27 . G27"));
    EXPECT_TRUE(shows(screen(), 4, 20, " 29 . G29"));
    EXPECT_TRUE(shows(screen(), 5, 2, " 28 . G28"));
    EXPECT_EQ(text_at(screen(), 6), "");
    EXPECT_TRUE(shows(screen(), 22, 2, "Type <M> For More Names (page 2 of 2)"));
    EXPECT_TRUE(shows(screen(), 24, 2, "Enter New Group Name... or Enter Number From Above List"));
    EXPECT_TRUE(colored(screen(), 24, 2, 55, kNormal));

    // M after the last page shows the first again.
    session.screen().clear();
    // Either letter case turns the page: the first goes to page 2, the second wraps to page 1. The
    // empty line then comes back as an empty answer.
    console.type_line("m");
    console.type_line("M");
    console.type_line("");
    EXPECT_EQ(
        run([&](Session& s) { answer = two_column_group_list(s, names, ListMode::Choosing); }),
        "returned");
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 . G1"));
    EXPECT_TRUE(shows(screen(), 16, 2, " 13 . G13"));
    EXPECT_TRUE(shows(screen(), 16, 20, " 26 . G26"));
    EXPECT_TRUE(shows(screen(), 22, 2, "Type <M> For More Names (page 1 of 2)"));
}

TEST_F(GroupSelection, LoadingReadsTheChosenGroupOrReportsMissingFiles) {
    write_groups({"SMITHS", "JONES"}, 3);
    console.type("2");
    ASSERT_EQ(run([](Session& s) { load_group(s, "LIST", kMainMenu); }), "returned");
    EXPECT_EQ(working_group(session).tickets.size(), 3u);
    EXPECT_EQ(working_group(session).tickets[2], testing::numbered_ticket(3));

    // The directory still lists JONES, so the choice succeeds and the failure comes from reading
    // the group's own file. It carries the same notice as a missing directory.
    std::filesystem::remove(path("JONES"));
    console.type("2");
    ASSERT_EQ(run([](Session& s) { load_group(s, "LIST", kMainMenu); }), "failure");
    EXPECT_EQ(failure->notice, kNoGroupFiles);

    std::filesystem::remove(path("lotlist"));
    // No key is typed: without a directory the run fails before a choice is offered.
    ASSERT_EQ(run([](Session& s) { load_group(s, "LIST", kMainMenu); }), "failure");
    EXPECT_EQ(failure->notice, kNoGroupFiles);
}

}  // namespace
}  // namespace varko
