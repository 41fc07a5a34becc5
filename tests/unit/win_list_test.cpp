// The win list file: records byte for byte, appends into missing, short and damaged files, the
// numbers read back out of stored texts, and the prize wording of a record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editions/profiles.h"
#include "platform/win_list_file.h"
#include "records/win_list.h"
#include "support/file_readers.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::ScreenTest;

// One record from its counts and its 77 bytes of text fields, all written out by hand.
std::string record_bytes(int record_count, int winner_count, const std::string& texts,
                         int match_count) {
    // The five text fields are 10, 7, 23, 17 and 20 bytes wide, 77 together; with three counts of
    // two bytes each a record comes to 83. A text typed at the wrong width is reported here,
    // before the comparison in the calling test fails with a less telling message.
    EXPECT_EQ(texts.size(), 77u) << texts;
    std::string bytes;
    // Counts go low byte first. The masks also let a negative count through as two's complement:
    // -3 becomes FD FF.
    bytes += static_cast<char>(record_count & 0xFF);
    bytes += static_cast<char>((record_count >> 8) & 0xFF);
    bytes += static_cast<char>(winner_count & 0xFF);
    bytes += static_cast<char>((winner_count >> 8) & 0xFF);
    bytes += texts;
    bytes += static_cast<char>(match_count & 0xFF);
    bytes += static_cast<char>((match_count >> 8) & 0xFF);
    return bytes;
}

// date, group, draw, ticket and matched fields, each padded to its width.
const std::string kNoTicket = std::string(17, ' ') + std::string(20, ' ');
// Date, group and draw text, 10 + 7 + 23 = 40 bytes. The group and the draw text are blank-padded.
// Tests that leave clock.date alone expect this date in their new records.
const std::string kSmithsDraw = "10-15-1992SMITHS 3 11 19 25 38 44 B# 7  ";

// Must agree with the draw text in kSmithsDraw: the six numbers in the same order, and the bonus
// that follows "B#".
Draw smiths_draw() {
    Draw draw;
    draw.numbers = {3, 11, 19, 25, 38, 44};
    draw.bonus = 7;
    return draw;
}

// Ticket text, matched text and match count. The texts begin with a blank, which is gone from the
// stored fields. The second ticket holds five drawn numbers and also the bonus 7: the bonus shows
// in the matched text but is not counted, so the count is 5 and not 6.
const std::vector<WinnerEntry> kTwoWinners = {
    WinnerEntry{" 3 11 19 25 40 41", " 3 11 19 25", 4},
    WinnerEntry{" 3 7 11 19 25 38", " 3 11 19 25 38 B# 7", 5},
};

// Gives the tests one win list in the fixture's folder: they plant its bytes, append through the
// session, and compare what is then on disk.
class WinListFile : public ScreenTest {
  protected:
    // Puts `bytes` on disk as the win list and opens it afresh, as a set-up would.
    void win_list_holds(const std::string& bytes) {
        write_file("winlst", bytes);
        session.reset_working_state();
    }
    // Reads the file itself rather than asking the session, so a test sees what the append really
    // wrote.
    std::string win_list() const { return read_file("winlst"); }
};

// Each winner gets a record of its own. Both carry the file's new total (2) and the number of
// winners of this entry (2), and both repeat the date, group and draw.
TEST_F(WinListFile, FirstSaveOfTwoWinnersIntoAMissingFile) {
    std::filesystem::remove(path("winlst"));
    session.reset_working_state();
    append_draw_entry(session, smiths_draw(), "SMITHS", kTwoWinners);
    EXPECT_EQ(
        win_list(),
        record_bytes(2, 2, kSmithsDraw + "3 11 19 25 40 41 " + "3 11 19 25          ", 4) +
            record_bytes(2, 2, kSmithsDraw + "3 7 11 19 25 38  " + "3 11 19 25 38 B# 7  ", 5));
}

// A draw without winners still takes one record, with a winner count and a match count of 0;
// otherwise the list would not show that the draw was checked.
TEST_F(WinListFile, FirstSaveWithoutWinnersLeavesTheTicketFieldsBlank) {
    append_draw_entry(session, smiths_draw(), "SMITHS", {});
    EXPECT_EQ(win_list(), record_bytes(1, 0, kSmithsDraw + kNoTicket, 0));
}

TEST_F(WinListFile, ThreeWinnersIntoAFileOfOneRecord) {
    // Record 1's other fields stay as they were, byte for byte, even odd ones.
    const std::string old_first =
        record_bytes(1, 0, "09-01-1992JONES\x01 1 2 3 4 5 6 B# 7       " + kNoTicket, 0x4141);
    // The control byte in the group field and the match count 0x4141 would show up if the append
    // decoded record 1 and encoded it again, since decoding replaces unprintable characters. Just
    // its first two bytes may change, here from 1 to 4.
    win_list_holds(old_first);
    // The new records take their date from the clock, so it is moved away from the date the other
    // tests use.
    clock.date = date_of(2024, 11, 2);
    const std::vector<WinnerEntry> three = {
        WinnerEntry{" 1 2 3 4 5 6", " 1 2 3 4 5 6", 6},
        WinnerEntry{" 1 2 3 10 20 30", " 1 2 3", 3},
        WinnerEntry{" 12 13 14 15 16 17", " 12 13 14 15 16", 5},
    };
    Draw draw;
    draw.numbers = {1, 2, 3, 4, 5, 6};
    draw.bonus = 45;
    append_draw_entry(session, draw, "A LONG GROUP NAME", three);
    // The group name is cut to its seven bytes, "A LONG " with the blank, and the draw text
    // follows directly.
    const std::string texts = "11-02-2024A LONG 1 2 3 4 5 6 B# 45      ";
    EXPECT_EQ(
        win_list(),
        record_bytes(4, 0, "09-01-1992JONES\x01 1 2 3 4 5 6 B# 7       " + kNoTicket, 0x4141) +
            record_bytes(4, 3, texts + "1 2 3 4 5 6      " + "1 2 3 4 5 6         ", 6) +
            record_bytes(4, 3, texts + "1 2 3 10 20 30   " + "1 2 3               ", 3) +
            record_bytes(4, 3, texts + "12 13 14 15 16 17" + "12 13 14 15 16      ", 5));
}

// Record 1 holds the total for the whole file, but it is believed only as far as whole records
// exist: a count of 5 over two records and a piece gives 2. A smaller count wins over the file's
// size, so 1 over three records gives 1, and a count below zero gives 0.
TEST_F(WinListFile, CountIsTakenFromRecordOneAndHeldToTheRecordsThere) {
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    struct Case {
        const char* name;
        std::string bytes;
        int count;
    } cases[] = {
        {"empty", "", 0},
        {"a piece of a record", one.substr(0, 40), 0},
        {"one record", one, 1},
        {"counts five, holds two and a piece",
         record_bytes(5, 0, kSmithsDraw + kNoTicket, 0) + one + one.substr(0, 10), 2},
        {"counts fewer than it holds", one + one + one, 1},
        {"negative count", record_bytes(-3, 0, kSmithsDraw + kNoTicket, 0) + one, 0},
        {"zero count", record_bytes(0, 0, kSmithsDraw + kNoTicket, 0) + one, 0},
    };
    for (const Case& c : cases) {
        win_list_holds(c.bytes);
        EXPECT_EQ(win_list_record_count(session), c.count) << c.name;
    }
}

TEST_F(WinListFile, AppendGoesAfterTheRecordsThereAndCountsThemInRecordOne) {
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    // Record 1 counts more than the file holds, and a piece of a record trails it.
    win_list_holds(record_bytes(9, 0, kSmithsDraw + kNoTicket, 0) + one + "PIECE");
    // The count 9 is held to the two whole records, so the new one starts at byte 2 * 83 = 166,
    // over the stray piece, and the total becomes 3. Record 2 keeps the count it was written with.
    append_draw_entry(session, smiths_draw(), "SMITHS", {});
    EXPECT_EQ(win_list(), record_bytes(3, 0, kSmithsDraw + kNoTicket, 0) + one +
                              record_bytes(3, 0, kSmithsDraw + kNoTicket, 0));
}

TEST_F(WinListFile, AWinListOfOtherNamesIsReplacedNeverWrittenThrough) {
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    // Empty, whole and damaged: a replaced file must come out the same as one appended in place
    // from each of these.
    const std::string starts[] = {"", one,
                                  record_bytes(9, 0, kSmithsDraw + kNoTicket, 0) + one + "PIECE"};
    const testing::TempFolder elsewhere;
    const std::filesystem::path victim = elsewhere.path / "victim";
    for (const std::string& start : starts) {
        SCOPED_TRACE(start.size());
        // The bytes an append in place gives, with the file's only name.
        win_list_holds(start);
        append_draw_entry(session, smiths_draw(), "JONES", kTwoWinners);
        const std::string in_place = win_list();

        // The name must be gone before it can be made a link to the other file. The session is
        // reset after that, so that it works on the linked file and not on the one just removed.
        std::filesystem::remove(path("winlst"));
        std::ofstream(victim, std::ios::binary) << start;
        std::filesystem::create_hard_link(victim, path("winlst"));
        session.reset_working_state();
        testing::ProgramInFolder other(folder_);  // opened the same file at its set-up
        append_draw_entry(session, smiths_draw(), "JONES", kTwoWinners);
        EXPECT_EQ(testing::file_bytes(victim), start) << "written through the other name";
        EXPECT_EQ(win_list(), in_place);
        // One name left means the append put a new file under winlst, while the other name kept
        // the old one.
        EXPECT_EQ(std::filesystem::hard_link_count(path("winlst")), 1u);

        // The other program follows the name to the new file, and so does this one.
        append_draw_entry(other.session, smiths_draw(), "BROWNS", {});
        append_draw_entry(session, smiths_draw(), "SMITHS", {});
        EXPECT_EQ(testing::file_bytes(victim), start);
        EXPECT_EQ(win_list_record_count(session), win_list_record_count(other.session));
        // Each of the two later appends has no winners and so adds one record. Had either program
        // gone on writing to the file it opened earlier, the size would fall short.
        EXPECT_EQ(win_list().size(), in_place.size() + 2 * kWinListRecordBytes);
        std::filesystem::remove(victim);
    }
}

TEST_F(WinListFile, AppendThatCannotBeCountedWritesNothing) {
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    std::string nearly_full = record_bytes(32766, 0, kSmithsDraw + kNoTicket, 0);
    // The records must really be there: with record 1 alone the count would be held to 1 and the
    // append would fit.
    for (int r = 2; r <= 32766; ++r)
        nearly_full += one;
    // The total is a signed 16-bit number, so 32767 is the most it can say; 32766 and two winners
    // would make 32768. A file that has records but counts none of them is refused too, unlike an
    // empty file, which starts a new list.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<WinnerEntry> winners;
    } cases[] = {
        {"would pass 32767 records", nearly_full, kTwoWinners},
        {"record 1 counts nothing", record_bytes(0, 0, kSmithsDraw + kNoTicket, 0) + one, {}},
        {"record 1 counts below zero", record_bytes(-1, 0, kSmithsDraw + kNoTicket, 0), {}},
    };
    for (const Case& c : cases) {
        win_list_holds(c.bytes);
        try {
            append_draw_entry(session, smiths_draw(), "SMITHS", c.winners);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& caught) {
            EXPECT_EQ(caught.kind, FailureKind::Other) << c.name;
        }
        // Compared inside EXPECT_TRUE so that a mismatch prints the case's name and not some 2.7
        // million bytes.
        EXPECT_TRUE(win_list() == c.bytes) << c.name << ": the file changed";
    }
    // One more record still fits.
    win_list_holds(nearly_full);
    append_draw_entry(session, smiths_draw(), "SMITHS", {});
    EXPECT_EQ(win_list_record_count(session), 32767);
}

TEST_F(WinListFile, SeveralEntriesAtOnceAreTheBytesOfOneAfterAnotherOrNothing) {
    // Calls the append beneath the session's own, with the lock and the date handed in. The result
    // is empty on success and otherwise holds the message.
    const auto append_all = [this](const std::vector<NewDrawEntry>& entries) {
        return append_draw_entries(
            open_win_list(session).file, path("winlst"), "winlst",
            [](const RecordFile& file) { return RecordFile::Lock(file); }, date_of(1992, 10, 15),
            smiths_draw(), entries);
    };
    const std::string jones = "10-15-1992JONES  3 11 19 25 38 44 B# 7  ";
    for (const std::string& before :
         {std::string(), record_bytes(1, 0, kSmithsDraw + kNoTicket, 0)}) {
        win_list_holds(before);
        // The single appends read the clock while append_all passes its date directly; both must
        // be the same day for the bytes to match.
        clock.date = date_of(1992, 10, 15);
        append_draw_entry(session, smiths_draw(), "SMITHS", kTwoWinners);
        append_draw_entry(session, smiths_draw(), "JONES", {});
        const std::string one_by_one = win_list();

        win_list_holds(before);
        const std::vector<NewDrawEntry> both{{"SMITHS", kTwoWinners}, {"JONES", {}}};
        EXPECT_EQ(append_all(both), std::nullopt);
        // From an empty file the SMITHS records are 1 and 2 and JONES is 3. Record 1 ends with the
        // total 3, but record 2 still says 2, as if the entries had come one at a time; writing
        // the final total into every record would fail here.
        EXPECT_EQ(win_list(), one_by_one);
        // The last record starts 83 bytes before the end; 4 skips its two leading counts, and 40
        // covers date, group and draw text.
        EXPECT_EQ(win_list().substr(win_list().size() - 83 + 4, 40), jones);
    }
    // The second entry does not fit: neither is written.
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    std::string nearly_full = record_bytes(32765, 0, kSmithsDraw + kNoTicket, 0);
    for (int r = 2; r <= 32765; ++r)
        nearly_full += one;
    win_list_holds(nearly_full);
    // JONES alone would fit as record 32766, but the two SMITHS records would bring the total to
    // 32768. The room has to be worked out for all entries before the first is written.
    const std::vector<NewDrawEntry> too_many{{"JONES", {}}, {"SMITHS", kTwoWinners}};
    EXPECT_EQ(append_all(too_many), "Cannot add to winlst: it is full");
    EXPECT_TRUE(win_list() == nearly_full);
}

TEST_F(WinListFile, AFailedAppendLeavesTheFileAsItWas) {
    append_draw_entry(session, smiths_draw(), "SMITHS", {});
    const std::string before = win_list();
    {
        // A disk that fills up part of the way into the new records.
        struct sigaction ignore {};
        // Passing the file size limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, which the append can report.
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        ::sigaction(SIGXFSZ, &ignore, &previous);
        rlimit old_limit{};
        ::getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit full = old_limit;
        // The file holds one record of 83 bytes, so the limit is 183. The two new records need
        // 249: the first fits whole and the second breaks off after 17 bytes, which leaves
        // something to undo. The hard limit stays as it was, so the old soft limit can be put
        // back.
        full.rlim_cur = before.size() + 100;
        ::setrlimit(RLIMIT_FSIZE, &full);
        EXPECT_THROW(append_draw_entry(session, smiths_draw(), "JONES", kTwoWinners), FileError);
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        ::sigaction(SIGXFSZ, &previous, nullptr);
    }
    EXPECT_EQ(win_list().size(), before.size()) << "no stray bytes after the last record";
    EXPECT_TRUE(win_list() == before);
    // The session must still be usable after the failure: one record and two winners make 3.
    append_draw_entry(session, smiths_draw(), "JONES", kTwoWinners);
    EXPECT_EQ(win_list_record_count(session), 3);
}

TEST_F(WinListFile, AppendWaitsWhileAnotherProgramHoldsTheFile) {
    append_draw_entry(session, smiths_draw(), "SMITHS", {});
    const std::string before = win_list();
    // A second opening of the same file stands in for the other program. The lock is declared
    // after the file it locks, so it is also destroyed first.
    std::optional<RecordFile> other(std::in_place, path("winlst"), kWinListRecordBytes);
    std::optional<RecordFile::Lock> held(std::in_place, *other);
    std::thread appending([&] { append_draw_entry(session, smiths_draw(), "JONES", kTwoWinners); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(win_list(), before) << "written while the other program held the file";
    // The lock must go before the join, or the thread would wait for the lock and this test for
    // the thread.
    held.reset();
    appending.join();
    EXPECT_EQ(win_list_record_count(session), 3);
}

TEST_F(WinListFile, WinListThatCannotBeWrittenIsReadButRefusesAppends) {
    const std::string one = record_bytes(1, 0, kSmithsDraw + kNoTicket, 0);
    win_list_holds(one);
    // As the set-up leaves it in a folder that cannot be written.
    open_win_list(session).file.emplace(path("winlst"), kWinListRecordBytes,
                                        RecordFile::Access::ReadOnly);
    open_win_list(session).error = FileError("open", path("winlst"), EACCES);
    EXPECT_EQ(win_list_record_count(session), 1);
    // The append reports the error kept from the opening, not one from a write it tried. The
    // message gives the file's name without its folder.
    EXPECT_EQ(run([](Session& s) { append_draw_entry(s, smiths_draw(), "SMITHS", {}); }),
              "failure");
    EXPECT_EQ(failure->detail, "Cannot open winlst: Permission denied");
    EXPECT_EQ(win_list(), one);

    // Not even readable: the listings find it empty.
    open_win_list(session).file.reset();
    // With no file open the count is 0 rather than a failure, while an append still gives the kept
    // error.
    EXPECT_EQ(win_list_record_count(session), 0);
    EXPECT_EQ(run([](Session& s) { append_draw_entry(s, smiths_draw(), "SMITHS", {}); }),
              "failure");
    EXPECT_EQ(failure->detail, "Cannot open winlst: Permission denied");
}

TEST(WinListRecord, DecodesCountsSignedAndTextsPrintable) {
    // The lengths are spelled out because a zero byte would otherwise end the literal early. Low
    // byte first, FF FF is -1 and 01 80 is 0x8001, or -32767. In the group name the zero, the
    // newline and 7F each become a question mark.
    const std::string bytes = std::string("\xFF\xFF\x01\x80", 4) + "12-31-1999" +
                              std::string("AB\0\nCD\x7F", 7) + std::string(60, 'x') +
                              std::string("\x03\x00", 2);
    const WinListRecord record = decode_record(std::string_view(bytes.data(), 83));
    EXPECT_EQ(record.record_count, -1);
    EXPECT_EQ(record.winner_count, -32767);
    EXPECT_EQ(record.check_date, "12-31-1999");
    EXPECT_EQ(record.group_name, "AB??CD?");
    EXPECT_EQ(record.match_count, 3);

    // A single byte is half a count: it reads as 0, not 5, and the missing texts come back as
    // blanks of full width.
    const WinListRecord piece = decode_record("\x05");
    EXPECT_EQ(piece.record_count, 0);
    EXPECT_EQ(piece.check_date, std::string(10, ' '));
    EXPECT_EQ(piece.matched_text, std::string(20, ' '));
}

TEST(WinListRecord, EncodingCutsLongTextsAtTheirFields) {
    WinListRecord record;
    record.record_count = 300;
    record.group_name = "ABCDEFGHIJ";
    record.draw_text = std::string(30, '9');
    const std::string bytes = encode_record(record);
    ASSERT_EQ(bytes.size(), kWinListRecordBytes);
    // 300 is 0x012C, stored as 2C 01. The group starts at 4 + 10 = 14, the draw text at 21 and the
    // ticket at 44; the ticket and matched fields, 17 + 20 = 37 bytes, were left unset and come
    // out blank. An overlong text must not push the later fields along.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x2C\x01", 2));
    EXPECT_EQ(bytes.substr(14, 7), "ABCDEFG");
    EXPECT_EQ(bytes.substr(21, 23), std::string(23, '9'));
    EXPECT_EQ(bytes.substr(44, 37), std::string(37, ' '));
}

TEST(WinListTexts, SplitNumberText) {
    struct Case {
        const char* text;
        int limit;
        std::vector<double> numbers;
    } cases[] = {
        {"3 11 19 25 38 44 B# 7  ", 6, {3, 11, 19, 25, 38, 44}},
        {"12 13 14 15 16 17", 6, {12, 13, 14, 15, 16, 17}},
        {"3 7 11 19 25 38  ", 6, {3, 7, 11, 19, 25, 38}},
        {"1 2 3 4 5 6 7 8", 3, {1, 2, 3}},
        {"5", 6, {5}},
        {"", 6, {}},
        {"ab 7x ?? ", 6, {0, 7, 0, 0}},
        {"                 ", 6, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_number_text(c.text, c.limit), c.numbers) << '"' << c.text << '"';
    }
}

TEST(WinListTexts, MatchedNumbersTakeTheBonusOfASecondPrize) {
    // The count says how many numbers to take, none when negative and six at the most. With five
    // and a bonus mark the number after "B#" is added as a sixth; where the text breaks off at the
    // "B", the numbers before it are all that is returned.
    struct Case {
        const char* matched_text;
        int match_count;
        std::vector<double> numbers;
    } cases[] = {
        {"3 11 19 25          ", 4, {3, 11, 19, 25}},
        {"3 11 19 25 38 B# 7  ", 5, {3, 11, 19, 25, 38, 7}},
        {"15 22 33 40 41 B# 17", 5, {15, 22, 33, 40, 41, 17}},
        {"1 2 3 4 5 6         ", 6, {1, 2, 3, 4, 5, 6}},
        {"1 2 3 4 5 6         ", 3, {1, 2, 3}},
        {"3 11 19 25 38       ", -4, {}},
        {"1 2 3 4 5 6 7 8 9 10", 900, {1, 2, 3, 4, 5, 6}},
        {"1 2 B", 5, {1, 2}},
    };
    for (const Case& c : cases) {
        WinListRecord record;
        record.matched_text = c.matched_text;
        record.match_count = c.match_count;
        EXPECT_EQ(matched_numbers(record), c.numbers)
            << '"' << c.matched_text << "\" " << c.match_count;
    }
}

TEST(WinListTexts, PrizeTextInBothEditions) {
    // The count picks the wording and the edition its amounts. Five splits on the bonus mark: with
    // "B#" it is the second prize, without it the plain five. A count of 0 gets the wording of a
    // plain five.
    struct Case {
        int match_count;
        const char* matched_text;
        const char* lotto;
        const char* lottario;
    } cases[] = {
        {3, "1 2 3               ", "3#'s ($10)", "3#'s ($5)"},
        // The bonus mark only matters with five.
        {4, "1 2 3 B# 4          ", "4#'s ($50-$100)", "4#'s ($30-$75)"},
        {5, "1 2 3 4 5           ", "5#'s ($2K to $3K)", "5#'s ($1K to $2K)"},
        {5, "1 2 3 4 5 B# 6      ", "*** SECOND PRIZE ***", "*** SECOND PRIZE ***"},
        {6, "1 2 3 4 5 6         ", "*** JACK POT ***", "*** JACK POT ***"},
        {0, "                    ", "5#'s ($2K to $3K)", "5#'s ($1K to $2K)"},
    };
    for (const Case& c : cases) {
        WinListRecord record;
        record.match_count = c.match_count;
        record.matched_text = c.matched_text;
        EXPECT_EQ(prize_text(lotto_profile(), record), c.lotto) << c.match_count << c.matched_text;
        EXPECT_EQ(prize_text(lottario_profile(), record), c.lottario)
            << c.match_count << c.matched_text;
    }
}

TEST(WinListTexts, StripLeadingBlankRemovesOneBlankOnly) {
    // Number texts arrive with one blank in front, as in kTwoWinners. A second blank belongs to
    // the text and stays, and a text without one, or an empty one, comes back unchanged.
    EXPECT_EQ(strip_leading_blank("  5 7"), " 5 7");
    EXPECT_EQ(strip_leading_blank("5 7"), "5 7");
    EXPECT_EQ(strip_leading_blank(""), "");
}

}  // namespace
}  // namespace varko
