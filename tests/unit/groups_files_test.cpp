// The group directory file and the group files byte for byte, and how hand-edited or damaged
// files are read: as far as they make sense, or as a failure for the recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editions/profiles.h"
#include "frame/recovery.h"
#include "groups/group_files.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"
#include "support/test_console.h"

namespace varko {
namespace {

using testing::ScreenTest;

// 3 11 19 25 38 44 and 5 12 23 30 41 45: a count line and twelve quoted number texts.
const char* const kTwoTickets =
    "2\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n"
    "\" 5\"\r\n\" 12\"\r\n\" 23\"\r\n\" 30\"\r\n\" 41\"\r\n\" 45\"\r\n";

// Texts that are not given stay empty, which is how the tests describe a ticket that ends early.
// No more texts may be given than a row holds, since each is stored by its index.
TicketRow row_of(std::vector<std::string> texts) {
    TicketRow row;
    for (std::size_t j = 0; j < texts.size(); ++j)
        row[j] = texts[j];
    return row;
}

class GroupFiles : public ScreenTest {
  protected:
    // Runs `read` and gives the failure it threw, if any.
    std::optional<Failure> failure_of(const std::function<void()>& read) {
        // failure_in_flight takes no argument and looks at the exception being handled, so it has
        // to be called inside the handler. An exception it does not turn into a failure is thrown
        // on, so that the test framework reports it instead of the test taking it for a refusal.
        try {
            read();
        } catch (...) {
            // A file error is a failure as the recovery takes it.
            if (std::optional<Failure> caught = failure_in_flight()) return caught;
            throw;
        }
        // No value means that the read came to its end without throwing.
        return std::nullopt;
    }
};

// One count line and 2 x 6 number lines make thirteen.
TEST_F(GroupFiles, TwoTicketGroupIsThirteenQuotedLines) {
    working_group(session).name = "SMITHS";
    working_group(session).tickets = {row_of({" 3", " 11", " 19", " 25", " 38", " 44"}),
                                      row_of({" 5", " 12", " 23", " 30", " 41", " 45"})};
    write_group_file(session);
    EXPECT_EQ(read_file("SMITHS"), kTwoTickets);

    // Memory is cleared first, so the tickets compared below can only have come from the file.
    session.reset_working_state();
    read_group_file(session, "SMITHS");
    EXPECT_EQ(working_group(session).tickets.size(), 2u);
    EXPECT_EQ(working_group(session).tickets[0], row_of({" 3", " 11", " 19", " 25", " 38", " 44"}));
    EXPECT_EQ(working_group(session).tickets[1], row_of({" 5", " 12", " 23", " 30", " 41", " 45"}));
    // The tickets just read are saved under a second name. Equal bytes show that a read followed
    // by a save changes nothing.
    working_group(session).name = "AGAIN";
    write_group_file(session);
    EXPECT_EQ(read_file("AGAIN"), kTwoTickets);
}

TEST_F(GroupFiles, DirectoryIsCountThenQuotedNamesAndReadsBack) {
    // The count is set by hand because the names do not carry it. Names are numbered from 1, so
    // the first group stands in slot 1.
    working_group(session).directory.count = 2;
    working_group(session).directory.names[1] = "SMITHS";
    working_group(session).directory.names[2] = "THE  JONES";
    write_group_directory(session);
    // The two blanks inside the second name must survive both the write and the read.
    EXPECT_EQ(read_file("lotlist"), "2\r\n\"SMITHS\"\r\n\"THE  JONES\"\r\n");

    session.reset_working_state();
    read_group_directory(session, IfMissing::Fails);
    EXPECT_EQ(working_group(session).directory.count, 2);
    EXPECT_EQ(working_group(session).directory.names[2], "THE  JONES");
}

// The program itself ends lines with a carriage return and a line feed, but a file saved by
// another editor may have the line feed alone.
TEST_F(GroupFiles, LineFeedOnlyFilesAreReadToo) {
    write_file("lotlist", "1\n\"SMITHS\"\n");
    write_file("SMITHS", "1\n\" 1\"\n\" 2\"\n\" 3\"\n\" 4\"\n\" 5\"\n\" 49\"\n");
    read_group_directory(session, IfMissing::Fails);
    // The name in slot 1 is used next, so the test stops here if the directory did not give
    // exactly one.
    ASSERT_EQ(working_group(session).directory.count, 1);
    read_group_file(session, working_group(session).directory.names[1]);
    ASSERT_EQ(working_group(session).tickets.size(), 1u);
    EXPECT_EQ(working_group(session).tickets[0], row_of({" 1", " 2", " 3", " 4", " 5", " 49"}));
}

TEST_F(GroupFiles, HandEditedDirectories) {
    // 70,000 characters are more than the 65,536 of a 64 KiB line, so this name cannot be read
    // whole.
    const std::string long_name(70000, 'N');
    struct Case {
        const char* name;
        // A std::string can hold a NUL byte, but building one from a plain literal would stop
        // there. The case with the NUL therefore gives its length: 3 bytes for the count line, 5
        // for the first name and 11 for the second make 19.
        std::string bytes;
        int count;  // -1: fails through the general path
        // The first name here belongs in slot 1. Quoted or not, a name comes back without its
        // quotes, and an unquoted one also loses the blanks around it: "  A B  " is read as "A B".
        // A blank line is an empty name and still takes up a slot.
        std::vector<std::string> names;
        // This is the reason for each refused case that names none of its own.
        std::string reason = "no usable group count";
    } cases[] = {
        {"fewer names than the count", "3\r\n\"A\"\r\n\"B\"\r\n", 3, {"A", "B", ""}},
        {"count with blanks, unquoted name", " 2 \r\n  A B  \r\n\"C\"\r\n", 2, {"A B", "C"}},
        {"blank line among the names", "2\r\n\r\n\"C\"\r\n", 2, {"", "C"}},
        {"no line end at the end", "1\r\n\"A\"", 1, {"A"}},
        {"count 0", "0\r\n", 0, {}},
        {"count line not a number", "two\r\n\"A\"\r\n", -1, {}},
        {"count with a fraction", "1.5\r\n\"A\"\r\n", -1, {}},
        {"negative count", "-1\r\n", -1, {}},
        {"more names than the table holds",
         "27\r\n",
         -1,
         {},
         "it lists 27 groups where 26 is the most"},
        {"empty file", "", -1, {}},
        {"blank count line", "\r\n\"A\"\r\n", -1, {}},
        // Read cut, the directory would list the groups after it as empty, and a save would
        // write them off.
        {"a name longer than a line may be",
         "2\r\n\"" + long_name + "\"\r\n\"B\"\r\n",
         -1,
         {},
         "it has a line longer than 64 KiB"},
        {"a name holding a NUL",
         std::string("2\r\n\"A\"\r\n\"SM\0ITHS\"\r\n", 19),
         -1,
         {},
         "name 2 holds a NUL byte"},
    };
    for (const Case& c : cases) {
        // Without the reset, the count and names of the case before could pass for a result of
        // this one.
        session.reset_working_state();
        write_file("lotlist", c.bytes);
        const std::optional<Failure> failed =
            failure_of([&] { read_group_directory(session, IfMissing::Fails); });
        // An empty notice sets these failures apart from a missing directory, which has a notice
        // of its own. The detail must name the file and the reason.
        if (c.count < 0) {
            ASSERT_TRUE(failed) << c.name;
            EXPECT_EQ(failed->notice, "") << c.name;
            EXPECT_EQ(failed->detail, "Cannot read lotlist: " + c.reason) << c.name;
            EXPECT_EQ(read_file("lotlist"), c.bytes) << c.name << ": the file is left alone";
            continue;
        }
        // The count is kept as the file gives it even when names run out: 3 with two names leaves
        // slot 3 empty.
        ASSERT_FALSE(failed) << c.name << ": " << failed->detail;
        EXPECT_EQ(working_group(session).directory.count, c.count) << c.name;
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            EXPECT_EQ(working_group(session).directory.names[k + 1], c.names[k])
                << c.name << " slot " << k + 1;
        }
    }
}

// A group file that stops too soon is still read, with the missing texts empty. What gets a file
// refused is an unusable count or a line that is too long.
TEST_F(GroupFiles, HandEditedGroupFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        int count;  // -1: fails through the general path
        // Only the first ticket is compared. In the case of blank and unquoted lines, the unquoted
        // " 7 " becomes "7" while the quoted " 9" keeps its blank, so quotes decide whether blanks
        // belong to the text.
        TicketRow first;
        std::string reason = "no usable ticket count";
    } cases[] = {
        {"ends inside the first ticket", "2\r\n\" 3\"\r\n\" 11\"\r\n", 2, row_of({" 3", " 11"})},
        {"count only", "1\r\n", 1, TicketRow{}},
        {"blank and unquoted lines", "1\r\n\r\n 7 \r\n\" 9\"\r\n", 1, row_of({"", "7", " 9"})},
        {"count 0", "0\r\n", 0, TicketRow{}},
        {"count not a number", "x\r\n\" 3\"\r\n", -1, {}},
        {"negative count", "-7\r\n", -1, {}},
        {"fractional count", "2.5\r\n", -1, {}},
        {"count too large to hold", "999999999\r\n", -1, {}},
        {"one ticket more than a group may hold", "50001\r\n", -1, {}},
        {"empty file", "", -1, {}},
        {"a number longer than a line may be",
         "2\r\n\" " + std::string(70000, '7') + "\"\r\n\" 2\"\r\n",
         -1,
         {},
         "it has a line longer than 64 KiB"},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        write_file("G", c.bytes);
        const std::optional<Failure> failed = failure_of([&] { read_group_file(session, "G"); });
        if (c.count < 0) {
            ASSERT_TRUE(failed) << c.name;
            EXPECT_EQ(failed->notice, "") << c.name;
            // A whole count beyond what a group may hold is refused before anything is taken,
            // naming the limit.
            const bool too_large = failed->detail.ends_with(", and a group holds 50000 at most");
            // The expected kind of refusal is read from the case's name: a name ending in "hold"
            // stands for a count above the limit. A new or renamed case has to keep to this, or it
            // is checked against the wrong message.
            EXPECT_EQ(too_large, std::string_view(c.name).ends_with("hold")) << failed->detail;
            if (too_large) {
                EXPECT_TRUE(failed->detail.starts_with("Cannot read G: it counts ")) << c.name;
            } else {
                EXPECT_EQ(failed->detail, "Cannot read G: " + c.reason) << c.name;
            }
            continue;
        }
        ASSERT_FALSE(failed) << c.name << ": " << failed->detail;
        // The size must be right before the first ticket is looked at, so a wrong one ends the
        // test here.
        ASSERT_EQ(working_group(session).tickets.size(), static_cast<std::size_t>(c.count))
            << c.name;
        // A group with count 0 has no first ticket to compare.
        if (c.count > 0) {
            EXPECT_EQ(working_group(session).tickets[0], c.first) << c.name;
        }
    }
}

// Tickets are numbers in memory; the texts of a hand-edited ticket are kept with it, so saving
// the group writes back what was read, byte for byte.
TEST_F(GroupFiles, HandEditedTicketsAreWrittenBackByteForByte) {
    struct Case {
        const char* name;
        TicketRow texts;
        // True if the texts are the ones the program would make from the ticket's numbers alone.
        // If not, the texts have to be kept beside the numbers, or a save would change the file.
        bool as_the_program_writes;
    } cases[] = {
        {"program's own texts", row_of({" 3", " 11", " 19", " 25", " 38", " 44"}), true},
        {"no number at all", TicketRow{}, true},
        {"unquoted blanks and no leading blank", row_of({"3", " 11 ", "19", "25", "38", "44"}),
         false},
        {"leading zero and plus", row_of({" 03", "+11", " 19", " 25", " 38", " 44"}), false},
        {"fraction, word and negative", row_of({" 7.5", "x", "-2", " 25", " 38", " 44"}), false},
        {"ends early", row_of({" 3", " 11"}), false},
        {"zeros as text", row_of({" 0", " 0", " 0", " 0", " 0", " 0"}), false},
        {"a zero and a negative among numbers", row_of({" 0", "-2", " 7", " 25", " 38", " 44"}),
         true},
        {"ten digits", row_of({" 1234567890", " 11", " 19", " 25", " 38", " 44"}), true},
        {"minus zero and leading zeros", row_of({"-0", " 00", "-07", " 25", " 38", " 44"}), false},
    };
    // The cases together make up one group file, with one ticket for each. The count line comes
    // from the size of the table, so a new case needs no change here.
    std::string bytes = std::to_string(std::size(cases)) + "\r\n";
    for (const Case& c : cases) {
        for (const std::string& text : c.texts)
            bytes += "\"" + text + "\"\r\n";
        const GroupTicket ticket(c.texts);
        EXPECT_EQ(ticket.texts(), c.texts) << c.name;
        // Comparing with a ticket rebuilt from the numbers shows whether anything is lost: " 03"
        // gives 3, which is written " 3", so the two differ. A ticket of zeros is rebuilt with
        // empty texts, so six texts of " 0" differ as well, while a single " 0" among other
        // numbers is rebuilt as it was.
        EXPECT_EQ(ticket == GroupTicket(ticket.numbers()), c.as_the_program_writes) << c.name;
    }
    write_file("G", bytes);
    read_group_file(session, "G");
    ASSERT_EQ(working_group(session).tickets.size(), std::size(cases));
    // The indexes follow the order of the cases, so a case put in between shifts them. Blanks
    // around a number do not matter to its value.
    EXPECT_EQ(working_group(session).tickets[2].numbers(), (Ticket{3, 11, 19, 25, 38, 44}));
    // " 7.5" and "x" are no whole numbers and count as 0, while "-2" keeps its sign.
    EXPECT_EQ(working_group(session).tickets[4].numbers(), (Ticket{0, 0, -2, 25, 38, 44}));
    EXPECT_EQ(working_group(session).tickets[7].numbers(), (Ticket{0, -2, 7, 25, 38, 44}));
    // "-0" and " 00" are both 0 and "-07" is -7. The spelling is lost in the numbers and kept only
    // in the texts.
    EXPECT_EQ(working_group(session).tickets[9].numbers(), (Ticket{0, 0, -7, 25, 38, 44}));
    // Saving under another name keeps the comparison from being met by the file G that the test
    // wrote itself.
    working_group(session).name = "H";
    write_group_file(session);
    EXPECT_EQ(read_file("H"), bytes);
}

TEST_F(GroupFiles, GarbageIsReadOrRefusedButNeverCrashes) {
    // Pieces of real files, mixed with bytes no editor should leave behind.
    const std::vector<std::string> pieces = {"\r\n", "\n",     "\r",     "\"", " ",
                                             "3",    "26",     "51",     "-",  ".",
                                             "e9",   "\" 7\"", "SMITHS", "\0", "\xff"};
    // The fixed seed makes the rounds repeat from run to run. The standard leaves the
    // distribution's method to the library, so another library may pick other pieces, and the
    // bounds at the end are wide for that reason too.
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        for (int k = 0; k < 40; ++k)
            bytes += pieces[pick(generator)];
        // The same bytes serve as directory and as group file, so each round tries both readers.
        write_file("lotlist", bytes);
        write_file("G", bytes);
        session.reset_working_state();
        const std::optional<Failure> directory =
            failure_of([&] { read_group_directory(session, IfMissing::Fails); });
        if (!directory) {
            // Garbage that is accepted must still leave a count the table of names can hold.
            // Nothing is asked of the state after a refusal.
            EXPECT_GE(working_group(session).directory.count, 0) << round;
            EXPECT_LE(working_group(session).directory.count, max_groups) << round;
        }
        const std::optional<Failure> group = failure_of([&] { read_group_file(session, "G"); });
        if (!group) {
            // Only reads of the group file are counted, not those of the directory.
            ++read;
            EXPECT_LE(working_group(session).tickets.size(), static_cast<std::size_t>(most_tickets))
                << round;
        }
    }
    // Both ways were taken: some garbage still reads as a group.
    EXPECT_GT(read, 20);
    // Of 400 rounds at least 21 must be read and at least 21 refused. Otherwise one of the two
    // paths would hardly have been tried.
    EXPECT_LT(read, 380);
}

// This check is stricter than the reader. A file that ends early or has a number without its
// leading blank can be read as a group, yet it is not well formed. Line feeds alone and empty
// lines after the last ticket are let through.
TEST_F(GroupFiles, WellFormedGroupFilesAreThoseTheProgramWrites) {
    const std::string two = testing::group_bytes(2);
    struct Case {
        const char* name;
        std::string bytes;
        bool well_formed;
    } cases[] = {
        {"as written", two, true},
        {"no tickets", "0\r\n", true},
        {"line feeds only", "1\n\" 1\"\n\" 2\"\n\" 3\"\n\" 4\"\n\" 5\"\n\" 10\"\n", true},
        {"empty lines after the tickets", two + "\r\n\r\n", true},
        {"a ticket short", two.substr(0, two.rfind("\" 4")), false},
        {"a value past the tickets", two + "\" 7\"\r\n", false},
        {"a number text without its blank", "1\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n", false},
        {"a text that is no number",
         "1\r\n\" 1\"\r\n\" x\"\r\n\" 3\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n", false},
        {"no count", "SMITHS\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        write_file("G", c.bytes);
        EXPECT_EQ(is_well_formed_group_file(path("G")), c.well_formed) << c.name;
    }
    // A file that does not exist gives false, not an exception.
    EXPECT_FALSE(is_well_formed_group_file(path("missing")));
}

// A count up to 50 is taken as it stands. Beyond that, the number of tickets follows the lines
// found: 60 tickets under a count of 50,000 give 60, and none give 50. 2,000 empty lines at six a
// ticket fill 333 tickets and begin another, which makes 334.
TEST_F(GroupFiles, TicketsCostRoomOnlyAsTheyAreRead) {
    struct Case {
        const char* name;
        std::string bytes;
        int count;
    } cases[] = {
        // The count stays where the table's usual rows hold it, as a file that ends early does.
        {"a count of 3, one ticket", "3\r\n" + testing::group_bytes(1).substr(3), 3},
        {"the largest count, nothing after it", "50000\r\n", 50},
        {"the largest count, 60 tickets", "50000" + testing::group_bytes(60).substr(2), 60},
        {"the largest count, line ends only", "50000\r\n" + std::string(2000, '\n'), 334},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        write_file("G", c.bytes);
        read_group_file(session, "G");
        // The tickets are sized to their count, however large the count the file gives.
        EXPECT_EQ(working_group(session).tickets.size(), static_cast<std::size_t>(c.count))
            << c.name;
        // Room may grow to twice the tickets read, or to 64 if that is more. For the file with 334
        // tickets the limit is 668, far from the 50,000 its count line claims.
        EXPECT_LE(working_group(session).tickets.capacity(), std::max<std::size_t>(64, 2 * c.count))
            << c.name;
    }
}

// 51 is one more than the 50 tickets a count is granted without lines to show for it, so the last
// one depends on the list growing during the read.
TEST_F(GroupFiles, FiftyOneTicketsAreWrittenAndReadBackWhole) {
    working_group(session).name = "BIG";
    for (int i = 1; i <= 51; ++i) {
        // Each ticket is six numbers in a row, written with the leading blank the program uses.
        // The highest come at i = 39, which gives 40 to 45, and at i = 40 the numbers start again
        // from 1.
        TicketRow texts;
        for (int j = 0; j < 6; ++j)
            texts[static_cast<std::size_t>(j)] = " " + std::to_string(i % 40 + j + 1);
        working_group(session).tickets.emplace_back(texts);
    }
    // This is a copy, since the reset below empties the working group's own list.
    const std::vector<GroupTicket> written = working_group(session).tickets;
    write_group_file(session);

    session.reset_working_state();
    ASSERT_TRUE(working_group(session).tickets.empty());
    read_group_file(session, "BIG");
    EXPECT_EQ(working_group(session).tickets, written);
    // The bytes made in memory and the bytes on disk must agree, so either can stand for the
    // other.
    EXPECT_EQ(group_file_bytes(working_group(session).tickets), read_file("BIG"));
}

TEST_F(GroupFiles, TheTicketsGrowAndShrinkKeepingTheFirst) {
    std::vector<GroupTicket> tickets = testing::numbered_tickets(50);
    resize_tickets(tickets, 51);
    ASSERT_EQ(tickets.size(), 51u);
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(tickets[static_cast<std::size_t>(i - 1)], testing::numbered_ticket(i));
    // A ticket added by growing has six empty texts, as one that a file leaves out does.
    EXPECT_EQ(tickets[50], TicketRow{});
    // Shrinking drops tickets from the end, so the first ten stay as they were.
    resize_tickets(tickets, 10);
    EXPECT_EQ(tickets, testing::numbered_tickets(10));
}

TEST_F(GroupFiles, TicketCountTooLargeIsAFailureNotACrash) {
    std::vector<GroupTicket> tickets = testing::numbered_tickets(3);
    // The request must end as a failure the recovery can show, with the number of tickets in its
    // text.
    const std::optional<Failure> failed = failure_of([&] { resize_tickets(tickets, 1000000L); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, FailureKind::Other);
    EXPECT_EQ(failed->detail, "Not enough memory for 1000000 tickets");
    // The list is as it was before the refused request: the three tickets are neither lost nor
    // joined by others.
    EXPECT_EQ(tickets, testing::numbered_tickets(3));
}

TEST_F(GroupFiles, AMissingFileFailsOrReadsEmptyAsTheCallerSays) {
    // Choosing with no directory: "No Group Files Exist".
    std::optional<Failure> failed =
        failure_of([&] { read_group_directory(session, IfMissing::Fails); });
    ASSERT_TRUE(failed);
    // A missing file comes with this notice, while a damaged one leaves the notice empty and gives
    // its reason in the detail.
    EXPECT_EQ(failed->notice, kNoGroupFiles);

    // Naming with no directory: an empty one, and nothing is written.
    working_group(session).directory.count = 5;
    // The count was set to 5 beforehand, so the 0 shows that the read clears what was there and
    // does not merely leave it alone.
    read_group_directory(session, IfMissing::ReadsEmpty);
    EXPECT_EQ(working_group(session).directory.count, 0);
    EXPECT_EQ(read_file("lotlist"), "<missing>");

    // A listed group whose file is gone.
    failed = failure_of([&] { read_group_file(session, "GONE"); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->notice, kNoGroupFiles);
}

class LottarioGroupFiles : public ScreenTest {
  protected:
    // The same screen fixture runs on the other edition's profile, which decides the names of the
    // data files.
    LottarioGroupFiles() : ScreenTest(lottario_profile()) {}
};

TEST_F(LottarioGroupFiles, DirectoryIsLorlist) {
    // Both directories are in the folder with different names in them, so reading or writing the
    // wrong one would show.
    write_file("lotlist", "1\r\n\"LOTTO ONLY\"\r\n");
    write_file("lorlist", "1\r\n\"OURS\"\r\n");
    read_group_directory(session, IfMissing::ReadsEmpty);
    EXPECT_EQ(working_group(session).directory.names[1], "OURS");
    write_group_directory(session);
    EXPECT_EQ(read_file("lorlist"), "1\r\n\"OURS\"\r\n");
    EXPECT_EQ(read_file("lotlist"), "1\r\n\"LOTTO ONLY\"\r\n");
}

TEST_F(GroupFiles, ListedNamesNeverLeadOutOfTheFolder) {
    // The file lies beside the test's folder and bears that folder's name, so tests working in
    // other folders do not meet on it.
    const std::filesystem::path outside =
        folder_.parent_path() / (folder_.filename().string() + "-outside");
    {
        // The inner block closes the stream, and so writes the text out, before anything reads the
        // file. Its content would pass as a group that ends early, so a refusal has to come from
        // the name or the link, not from the bytes.
        std::ofstream out(outside);
        out << "1\r\n\" 1\"\r\n";
    }
    // LINK is a plain name inside the folder, so looking at the name alone would not reveal that
    // it leads outside.
    std::filesystem::create_symlink(outside, path("LINK"));
    // Four kinds of name are refused: a path upwards, a link that leaves the folder, an empty name
    // and the name of one of the program's own data files.
    for (const std::string& name : {std::string("../") + outside.filename().string(),
                                    std::string("LINK"), std::string(""), std::string("winlst")}) {
        const std::optional<Failure> failed = failure_of([&] { read_group_file(session, name); });
        EXPECT_TRUE(failed) << name;
        EXPECT_TRUE(working_group(session).tickets.empty()) << name;
    }
    // Writing needs the same guard as reading, and the refusal must come before a file is made
    // outside the folder.
    working_group(session).name = "../escaped";
    EXPECT_TRUE(failure_of([&] { write_group_file(session); }));
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escaped"));
    // The file is not inside the test's folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace varko
