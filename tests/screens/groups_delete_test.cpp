// The delete screen and the deletion of a group: the screen, the directory and files after a
// deletion, stale entries and hand-edited names, and the failures it reports.
#include <gtest/gtest.h>

#include "frame/recovery.h"
#include "groups/delete_group.h"
#include "groups/group_files.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::directory_bytes;
using testing::group_bytes;
using testing::GroupScreenTest;
using testing::render;
using testing::shows;
using testing::text_at;

// Groups and their directory, lotlist, are written to disk, the delete screen is run on scripted
// keys, and screen, files and directory bytes are compared. After each answer the screen lists the
// groups again, so one script can delete several; every choice counts positions in the list as it
// stands then. ENTER at the list leaves for the file utilities, and a script that runs out leaves
// the current screen for checking. A directory that is missing or empty ends the run as a failure
// whose notice says which.
class DeleteGroup : public GroupScreenTest {
  protected:
    std::string delete_screen(std::string_view keys) {
        console.type(keys);
        return run(delete_group_screen);
    }
};

TEST_F(DeleteGroup, ScreenAndQuestion) {
    write_groups({"SMITHS", "JONES"});
    EXPECT_EQ(delete_screen("x2"), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "DELETE FILE"));
    EXPECT_TRUE(colored(screen(), 2, 35, 11, kReverse));
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 . SMITHS"));
    EXPECT_TRUE(shows(screen(), 5, 2, " 2 . JONES"));
    // A key naming no group beeps; the chosen group beeps once more before the question.
    EXPECT_EQ(console.bells, 2);
    EXPECT_EQ(text_at(screen(), 20, 2), "Delete file JONES ...y/n");
    // "Delete file " takes 12 columns from column 2, so the name starts at 14 and its five letters
    // alone are in reverse video.
    EXPECT_TRUE(colored(screen(), 20, 14, 5, kReverse));
    EXPECT_TRUE(colored(screen(), 20, 19, 8, kNormal));
    EXPECT_EQ(text_at(screen(), 23), "");
    // Choosing a group already makes it the working group, before the question is answered.
    EXPECT_EQ(working_group(session).name, "JONES");
}

TEST_F(DeleteGroup, ATypedChoiceStandsAfterThePromptAndGoesWithTheQuestion) {
    // Twelve groups need numbers of two digits, so the choice is a typed line ended by ENTER and
    // not a single key.
    write_groups(many_names(12));
    EXPECT_EQ(delete_screen("1"), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Enter Choice by number...1");
    // The blanks push the 12 far to the right of the prompt, so the question must wipe the row
    // well beyond its own length.
    EXPECT_EQ(delete_screen(std::string(30, ' ') + "12\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Delete file G12 ...y/n");
}

TEST_F(DeleteGroup, WithTwoColumnsTheQuestionLeavesTheAnswerAndTheListPrompt) {
    write_groups(many_names(16));
    EXPECT_EQ(delete_screen("12\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Delete file G12 ...y/n");
    EXPECT_EQ(text_at(screen(), 23), std::string(39, ' ') + "12") << render(screen());
    EXPECT_TRUE(colored(screen(), 23, 50, 29, kNormal));
    EXPECT_TRUE(shows(screen(), 24, 2, "Enter Choice By Number...")) << render(screen());
    EXPECT_TRUE(colored(screen(), 24, 2, 25, kReverse));
}

TEST_F(DeleteGroup, DeletingOneGroupAfterAnother) {
    write_groups({"G1", "G2", "G3", "G4"});
    // 2 of 4, then N (nothing happens), then the new group 1.
    EXPECT_EQ(delete_screen("2y3n1y"), "script ended");
    // After the first deletion the list is G1, G3, G4, so 3 with N spares G4 and 1 with Y removes
    // G1.
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"G3", "G4"}));
    EXPECT_EQ(read_file("G1"), "<missing>");
    EXPECT_EQ(read_file("G2"), "<missing>");
    EXPECT_EQ(read_file("G3"), group_bytes(1));
    EXPECT_EQ(read_file("G4"), group_bytes(1));
    // Each showing of the screen lists the directory as it now is.
    EXPECT_TRUE(shows(screen(), 4, 2, " 1 . G3"));
    EXPECT_EQ(text_at(screen(), 6), "");
}

TEST_F(DeleteGroup, DeletingTheLastGroupLeavesAnEmptyDirectory) {
    write_groups({"ONLY"});
    // The deletion itself succeeds. The failure comes when the screen is shown again and finds no
    // group to list.
    EXPECT_EQ(delete_screen("1y"), "failure");
    EXPECT_EQ(read_file("lotlist"), "0\r\n");
    EXPECT_EQ(read_file("ONLY"), "<missing>");
    EXPECT_EQ(failure->notice, kGroupListEmpty);
}

TEST_F(DeleteGroup, AGroupWhoseFileIsGoneLeavesTheList) {
    write_groups({"SMITHS", "GONE", "JONES"});
    std::filesystem::remove(path("GONE"));
    // A file that is already gone counts as deleted, so its entry can still be removed; the last
    // ENTER leaves the list.
    EXPECT_EQ(delete_screen("2y\r"), "file utilities");
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"SMITHS", "JONES"}));
}

TEST_F(DeleteGroup, HandEditedNamesLoseOnlyTheirEntry) {
    // Names no plain file of ours can have: the program's own files and the folder above stay.
    write_file("lotlist", directory_bytes({"winlst", "../outside", "SMITHS", ""}));
    write_file("SMITHS", group_bytes(1));
    const std::string win_list = read_file("winlst");
    // The first two answers each remove the entry then at the top, winlst and ../outside. That
    // leaves SMITHS and the empty name, which is now number 2.
    EXPECT_EQ(delete_screen("1y"
                            "1y"
                            "2y"
                            "\r"),
              "file utilities");
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"SMITHS"}));
    EXPECT_EQ(read_file("winlst"), win_list);
    EXPECT_EQ(read_file("SMITHS"), group_bytes(1));
}

TEST_F(DeleteGroup, AFileThatCannotBeDeletedKeepsItsEntry) {
    write_groups({"SMITHS", "JONES"});
    std::filesystem::remove(path("JONES"));
    // A folder with something in it cannot be removed as a plain file can, so the deletion is
    // certain to fail.
    std::filesystem::create_directories(path("JONES") / "inside");
    EXPECT_EQ(delete_screen("2y"), "failure");
    EXPECT_EQ(failure->notice, "");
    // The entry may go only once the file is gone; otherwise a group still on disk would drop out
    // of the list.
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"SMITHS", "JONES"}));
}

TEST_F(DeleteGroup, MissingOrEmptyDirectory) {
    EXPECT_EQ(delete_screen(""), "failure");
    EXPECT_EQ(failure->notice, kNoGroupFiles);
    write_file("lotlist", "0\r\n");
    EXPECT_EQ(delete_screen(""), "failure");
    EXPECT_EQ(failure->notice, kGroupListEmpty);
}

TEST_F(DeleteGroup, ManyGroupsAreChosenByATypedNumber) {
    struct Case {
        int groups;
        const char* keys;
        // In the second case 13 is above the twelve groups and is refused, and 1 is then taken.
        // The ENTER after y leaves the list that is shown again.
        const char* deleted;
    } cases[] = {{12, "12\ry\r", "G12"}, {12, "13\r1\ry\r", "G1"}, {20, "17\ry\r", "G17"}};
    for (const Case& c : cases) {
        // The directory of the case before is removed and the working state reset, so that each
        // case starts with its own groups only.
        std::filesystem::remove(path("lotlist"));
        session.reset_working_state();
        write_groups(many_names(c.groups));
        EXPECT_EQ(delete_screen(c.keys), "file utilities") << c.keys;
        std::vector<std::string> left = many_names(c.groups);
        std::erase(left, std::string(c.deleted));
        EXPECT_EQ(read_file("lotlist"), directory_bytes(left)) << c.keys;
        EXPECT_EQ(read_file(c.deleted), "<missing>") << c.keys;
    }
}

}  // namespace
}  // namespace varko
