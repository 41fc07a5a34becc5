// The hot list's changes the screens and the commands share: a list that cannot be read is left
// as it was, and a replacement keeps the list on disk as the backup.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/files.h"
#include "platform/hot_list_file.h"
#include "support/temp_folder.h"

namespace varko {
namespace {

// Drives the shared count and replace functions on real files in a temporary folder, using a game
// of six numbers so that a whole list can be written out in a test. A tally has seven places, with
// place 0 unused and never written to disk. The tests prepare the list, make the change, then
// compare the result, the list and the backup byte for byte. Refusals come back as a ReadError in
// the result, except for a link, which throws FileError.
constexpr int kHighest = 6;

class SharedHotListChanges : public ::testing::Test {
  protected:
    std::filesystem::path list() const { return folder.path / "hotlist"; }
    std::filesystem::path backup() const { return folder.path / "hotlist.bak"; }
    // A missing file gives nullopt, which stays distinct from a file that is there but empty.
    std::optional<std::string> bytes(const std::filesystem::path& path) const {
        return read_whole_file(path);
    }

    testing::TempFolder folder;
};

TEST_F(SharedHotListChanges, CountingAddsEachDrawsSixOverTheListOnDisk) {
    // A short list: the numbers it does not reach start from the counts given.
    replace_file(list(), "2\r\n");
    // The list gives 2 for number 1, and the given counts supply 7 for number 2. The draws add two
    // to each, making 4 and 9. In the second draw 9 lies above the highest number and 0 below the
    // lowest, so neither is counted.
    const std::vector<Ticket> draws{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 9, 0, 6}};
    const ReadResult<HotCounts> counted = count_into_hot_list(
        list(), backup(), HotCounts{0, 0, 7, 0, 0, 0, 0}, kHighest, draws, IfMissing::Fails);
    ASSERT_TRUE(std::holds_alternative<HotCounts>(counted));
    EXPECT_EQ(std::get<HotCounts>(counted), (HotCounts{0, 4, 9, 2, 1, 1, 2}));
    EXPECT_EQ(bytes(list()), "4\r\n9\r\n2\r\n1\r\n1\r\n2\r\n");
}

TEST_F(SharedHotListChanges, AListThatCannotBeReadIsLeftAsItWas) {
    const std::vector<Ticket> draw{{1, 2, 3, 4, 5, 6}};
    struct Case {
        const char* name;
        std::optional<std::string> on_disk;  // nothing: no list
        IfMissing if_missing;
        ReadProblem problem;
    };
    // An empty list is unusable even where a missing one may be read as empty.
    for (const Case& c :
         {Case{"empty", std::string(), IfMissing::ReadsEmpty, ReadProblem::Unusable},
          Case{"missing", std::nullopt, IfMissing::Fails, ReadProblem::Missing}}) {
        // Clears what the case before left, so the missing case really starts with no list.
        std::filesystem::remove(list());
        if (c.on_disk) replace_file(list(), *c.on_disk);
        const ReadResult<HotCounts> counted =
            count_into_hot_list(list(), backup(), {}, kHighest, draw, c.if_missing);
        // Runs on the same files as the count above; the checks below therefore cover both changes
        // at once.
        const ReadResult<HotCounts> replaced =
            replace_hot_list(list(), backup(), HotCounts(7, 1), kHighest, c.if_missing);
        for (const ReadResult<HotCounts>* result : {&counted, &replaced}) {
            const ReadError* error = std::get_if<ReadError>(result);
            // Has to end the test here, as the next line dereferences the pointer.
            ASSERT_NE(error, nullptr) << c.name;
            EXPECT_EQ(error->problem, c.problem) << c.name;
        }
        EXPECT_EQ(bytes(list()), c.on_disk) << c.name;
        EXPECT_EQ(bytes(backup()), std::nullopt) << c.name;
    }
}

TEST_F(SharedHotListChanges, AReplacementKeepsTheListOnDiskAsTheBackup) {
    // The backup is the list as it is, completed with zeros; a missing list that may be made
    // leaves no backup at all.
    replace_file(list(), "5\r\n6\r\n");
    // Replaces the counts outright and adds nothing from disk: the old 5 and 6 show up in the
    // backup alone.
    const HotCounts rebuilt{0, 1, 0, 0, 0, 0, 3};
    ASSERT_TRUE(std::holds_alternative<HotCounts>(
        replace_hot_list(list(), backup(), rebuilt, kHighest, IfMissing::Fails)));
    EXPECT_EQ(bytes(backup()), "5\r\n6\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(bytes(list()), "1\r\n0\r\n0\r\n0\r\n0\r\n3\r\n");

    // Both files go, since the backup made above would otherwise be taken for one made by the
    // second change.
    std::filesystem::remove(list());
    std::filesystem::remove(backup());
    ASSERT_TRUE(std::holds_alternative<HotCounts>(
        replace_hot_list(list(), backup(), rebuilt, kHighest, IfMissing::ReadsEmpty)));
    EXPECT_EQ(bytes(backup()), std::nullopt);
    EXPECT_EQ(bytes(list()), "1\r\n0\r\n0\r\n0\r\n0\r\n3\r\n");
}

TEST_F(SharedHotListChanges, ALineThatIsNoCountAsWrittenDamagesTheList) {
    struct Case {
        const char* name;
        std::string bytes;
        long damaged;  // the first line that is no count, 0 for none
    };
    // A sound line is bare digits ended by CR LF. Ending early is no damage, and neither is
    // anything after the sixth line, because the check stops at the highest number.
    const Case cases[] = {
        {"as written", "1\r\n22\r\n0\r\n4\r\n5\r\n6\r\n", 0},
        {"shorter than the list", "1\r\n2\r\n", 0},
        {"longer, the rest never read", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\ngarbage", 0},
        {"text", "1\r\nseven\r\n3\r\n", 2},
        {"NUL bytes", std::string("1\r\n2\r\n\0\0\r\n", 9), 3},
        {"a line feed alone", "1\r\n2\n3\r\n", 2},
        {"blanks around", " 1\r\n", 1},
        {"a sign", "-1\r\n", 1},
        {"an empty line", "1\r\n\r\n", 2},
        {"more figures than any count", "12345678901\r\n", 1},
        {"random bytes", "\x8f\x13\xff\x01\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replace_file(list(), c.bytes);
        EXPECT_EQ(first_damaged_hot_line(list(), kHighest), c.damaged);
    }
    // A list that does not exist has no damaged line.
    std::filesystem::remove(list());
    EXPECT_EQ(first_damaged_hot_line(list(), kHighest), 0);
}

TEST_F(SharedHotListChanges, ADamagedListIsKeptByteForByteBeforeItIsOverwritten) {
    const std::string damaged = "3\r\nrandom \x01 bytes\n\r\n";
    const std::vector<Ticket> draw{{1, 2, 3, 4, 5, 6}};
    replace_file(list(), damaged);
    ASSERT_TRUE(std::holds_alternative<HotCounts>(
        count_into_hot_list(list(), backup(), {}, kHighest, draw, IfMissing::Fails)));
    // The raw bytes are kept here, whereas an undamaged list is backed up as completed counts.
    // Counting still goes on from what can be read: 3 becomes 4, and the unreadable lines count as
    // 0 and become 1.
    EXPECT_EQ(bytes(backup()), damaged);
    EXPECT_EQ(bytes(list()), "4\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");

    // The count has just rewritten the list, so the damage is put back before the replacement is
    // tried.
    replace_file(list(), damaged);
    std::filesystem::remove(backup());
    ASSERT_TRUE(std::holds_alternative<HotCounts>(
        replace_hot_list(list(), backup(), HotCounts(7, 2), kHighest, IfMissing::Fails)));
    EXPECT_EQ(bytes(backup()), damaged);
    EXPECT_EQ(bytes(list()), "2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

TEST_F(SharedHotListChanges, AListThatIsALinkIsRefusedNotReplaced) {
    replace_file(folder.path / "elsewhere", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    // The target comes first and the link second.
    std::filesystem::create_symlink(folder.path / "elsewhere", list());
    const std::vector<Ticket> draw{{1, 2, 3, 4, 5, 6}};
    // Gives the refusal's text, or a fixed text when nothing was thrown. Both returns must have
    // the same type for the lambda's return type to be deduced, hence the explicit std::string.
    const auto refused = [](const std::function<void()>& change) {
        try {
            change();
        } catch (const FileError& error) {
            return error.what;
        }
        return std::string("nothing refused");
    };
    // The ending is the system's text for ELOOP.
    const std::string reason = "Cannot open hotlist: Too many levels of symbolic links";
    EXPECT_EQ(refused([&] { read_hot_list_values(list(), kHighest); }), reason);
    // ReadsEmpty is passed to show that a link is not treated as a missing list.
    EXPECT_EQ(refused([&] {
                  count_into_hot_list(list(), backup(), {}, kHighest, draw, IfMissing::ReadsEmpty);
              }),
              reason);
    EXPECT_EQ(refused([&] {
                  replace_hot_list(list(), backup(), HotCounts(7, 1), kHighest,
                                   IfMissing::ReadsEmpty);
              }),
              reason);
    // Renaming a new file over the list would destroy the link, and writing through it would
    // change the file elsewhere; these checks rule out both.
    EXPECT_TRUE(std::filesystem::is_symlink(list()));
    EXPECT_EQ(bytes(folder.path / "elsewhere"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    EXPECT_EQ(bytes(backup()), std::nullopt);
}

}  // namespace
}  // namespace varko
