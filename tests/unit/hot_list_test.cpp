// The hot list file: what reading makes of good, short, long, damaged and missing files, and
// the bytes writing produces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hot_counts.h"
#include "editions/profiles.h"
#include "numbers/hot_list_rebuild.h"
#include "records/hot_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::ScreenTest;

// MAXNUM lines of bare counts, the n-th count given by `count_of(n)`.
template <typename CountOf>
std::string hot_list_bytes(int lines, CountOf count_of) {
    // Begins at number 1, so line n holds the count of n and place 0 of a tally has no line.
    std::string bytes;
    for (int n = 1; n <= lines; ++n)
        bytes += std::to_string(count_of(n)) + "\r\n";
    return bytes;
}

class HotListFile : public ScreenTest {
  protected:
    long count(int number) { return hot_counts(session)[static_cast<std::size_t>(number)]; }
};

TEST_F(HotListFile, ReadingTakesOneCountPerLine) {
    // Reading is lenient. A line gives its leading number, so 4x is 4 and text is 0; a negative
    // count becomes 0; halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; a huge count stops
    // at 1000000000. Lines past the forty-ninth are ignored.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<long> first_counts;  // counts 1, 2, 3 ...
        long count_49;
    } cases[] = {
        {"full file", hot_list_bytes(49, [](int n) { return n * 2; }), {2, 4, 6}, 98},
        {"LF lines", "5\n6\n7\n", {5, 6, 7}, 0},
        {"short file", "3\r\n9\r\n", {3, 9, 0}, 0},
        {"no line end", "12", {12, 0}, 0},
        {"long file", hot_list_bytes(60, [](int n) { return n; }), {1, 2, 3}, 49},
        {"not numbers", "seven\r\n\r\n4x\r\n", {0, 0, 4}, 0},
        {"signs and fractions", "-5\r\n2.5\r\n3.5\r\n", {0, 2, 4}, 0},
        {"huge", "99999999999999999999999\r\n", {1000000000}, 0},
    };
    for (const Case& c : cases) {
        // Without this, counts from the case before could stand in for lines that a short file
        // lacks.
        session.reset_working_state();
        write_file("hotlist", c.bytes);
        read_hot_list(session, IfMissing::Fails);
        for (std::size_t i = 0; i < c.first_counts.size(); ++i) {
            EXPECT_EQ(count(static_cast<int>(i) + 1), c.first_counts[i])
                << c.name << " count " << i + 1;
        }
        EXPECT_EQ(count(49), c.count_49) << c.name;
        EXPECT_EQ(read_file("hotlist"), c.bytes) << c.name << ": reading changed the file";
    }
}

TEST_F(HotListFile, EmptyFileIsAGeneralFailure) {
    write_file("hotlist", "");
    try {
        read_hot_list(session, IfMissing::Fails);
        // Reached when the read throws nothing; FAIL records the failure and returns from the
        // test.
        FAIL() << "no failure";
    } catch (const Failure& caught) {
        // An empty file is told apart from a missing one, which gives FileNotFound.
        EXPECT_EQ(caught.kind, FailureKind::Other);
    }
}

TEST_F(HotListFile, MissingFileIsSuppliedOnlyWhileTheMarkIsSet) {
    try {
        read_hot_list(session, IfMissing::Fails);
        FAIL() << "no failure";
    } catch (const Failure& caught) {
        EXPECT_EQ(caught.kind, FailureKind::FileNotFound);
        EXPECT_EQ(caught.notice, kHotListNotSetUp);
    }
    // The failed read must not create the file.
    EXPECT_EQ(read_file("hotlist"), "<missing>");

    // The zeros are supplied in memory: the logging that reads it so writes the list once,
    // with its draw counted, so no crash can leave a list of zeros behind.
    hot_counts(session).assign(50, 5);
    // The fives set above must all be gone, which shows that the zeros come from this read and are
    // not just what a fresh session holds.
    read_hot_list(session, IfMissing::ReadsEmpty);
    EXPECT_EQ(hot_counts(session), std::vector<long>(50, 0));
    EXPECT_EQ(read_file("hotlist"), "<missing>");
}

TEST_F(HotListFile, WritingGivesMaxnumBareLinesToEachFile) {
    // One line is enough: the other 48 counts read as 0 and are written out as full lines.
    write_file("hotlist", "4\r\n");
    read_hot_list(session, IfMissing::Fails);
    hot_counts(session)[49] = 17;
    write_hot_list(session);
    write_hot_list_backup(session);
    const std::string expected = hot_list_bytes(49, [](int n) {
        return n == 1 ? 4 : n == 49 ? 17 : 0;
    });
    EXPECT_EQ(read_file("hotlist"), expected);
    EXPECT_EQ(read_file("hotlist.bak"), expected);
}

TEST_F(HotListFile, CountSixCountsOnlyPlayableNumbers) {
    clear_hot_counts(session);
    // Counts 1, 49 and 12; the numbers 0, 50 and -3 are passed over.
    count_six(session, {1, 49, 0, 50, -3, 12});
    // Repeats within a ticket are not merged: six more for number 1 make 7.
    count_six(session, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(count(1), 7);
    EXPECT_EQ(count(49), 1);
    EXPECT_EQ(count(12), 1);
    long total = 0;
    for (int n = 1; n <= 49; ++n)
        total += count(n);
    // 7 + 1 + 1 = 9, so none of the skipped numbers was counted under another one.
    EXPECT_EQ(total, 9);
}

TEST(HotCounts, CountSixRefusesANumberAboveTheHighestAndKeepsTheTableItsSize) {
    struct Case {
        const char* name;
        // The three sizes make the call grow an empty table, keep a fitting one and cut down a
        // larger one, each to 46 places.
        HotCounts before;  // as a list of another size left it
    } cases[] = {
        {"a fresh table", HotCounts()},
        {"a table of the game", HotCounts(46, 0)},
        {"a table of a larger game", HotCounts(50, 0)},
    };
    for (const Case& c : cases) {
        HotCounts counts = c.before;
        // This call counts 1 and 45, the next one 45 again and 2, which gives the expected 1, 1
        // and 2.
        count_six(counts, {46, 1, 47, 45, 49, 0}, 45);
        count_six(counts, {63, 64, 1000, -1, 45, 2}, 45);
        // Only the numbers of 1..45 count, in a table of exactly their places: a number above
        // them would be written past its end.
        ASSERT_EQ(counts.size(), 46u) << c.name;
        HotCounts expected(46, 0);
        expected[1] = 1;
        expected[2] = 1;
        expected[45] = 2;
        EXPECT_EQ(counts, expected) << c.name;
    }
}

class LottarioHotListFile : public ScreenTest {
  protected:
    // The profile decides both the file names and the highest number, 45 here.
    LottarioHotListFile() : ScreenTest(lottario_profile()) {}
};

TEST_F(LottarioHotListFile, UsesItsOwnFilesOfFortyFiveLines) {
    // Four lines more than this game has numbers; they are dropped on reading and do not come back
    // on writing.
    write_file("rotlist", hot_list_bytes(49, [](int n) { return n; }));
    read_hot_list(session, IfMissing::Fails);
    write_hot_list(session);
    write_hot_list_backup(session);
    const std::string expected = hot_list_bytes(45, [](int n) { return n; });
    EXPECT_EQ(read_file("rotlist"), expected);
    EXPECT_EQ(read_file("rotlist.bak"), expected);
    // The other edition's list must not be touched.
    EXPECT_EQ(read_file("hotlist"), "<missing>");
}

}  // namespace
}  // namespace varko
