// The pure rules of the group tickets: which names may name a group, the number-entry helpers
// and the printer's bytes of a group.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/group_names.h"
#include "core/number_text.h"
#include "core/random.h"
#include "core/ticket.h"
#include "groups/number_entry.h"
#include "groups/ticket_list.h"
#include "support/test_console.h"

namespace varko {
namespace {

// Holds the group helpers to fixed tables and exact results. The name check gives back a problem
// text or nothing, and the entry helpers work on a Ticket of six numbers. Two of the RandomTickets
// tests script the fixture's random source and then compare both the numbers that come out and how
// many values were used up, so a changed order or count of draws fails them. The printer tests
// build tickets with row_of and compare bytes, line ends included.
TEST(GroupNames, OnlyPlainFileNamesThatAreNotTheProgramsOwn) {
    struct Case {
        // Program names are matched whole and without regard to case: LOTLIST is refused, lotlist2
        // is accepted. The NUL case passes its length, 5, because a plain literal would end at the
        // NUL.
        std::string name;
        bool accepted;
    } cases[] = {
        {"SMITHS", true},
        {"The Jones 2", true},
        {"a.b", true},
        {"x-", true},
        {"lotlist2", true},
        {"7UP", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
        {"", false},
        {"say \"hi\"", false},
        {"a/b", false},
        {"../up", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string("nul\0x", 5), false},
        {"del\x7f", false},
        {"caf\xc3\xa9", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"-rf", false},
        {"LOTLIST", false},
        {"lorlist", false},
        {"Rinlst", false},
        {"WINLST", false},
        {"cklist", false},
        {"RKLIST", false},
        {"hotlist", false},
        {"Rotlist", false},
        {"hotlist.bak", false},
        {"ROTLIST.BAK", false},
        {"lvarko", false},
        {"RVarko", false},
        {"Ledger", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = group_name_problem(c.name);
        EXPECT_EQ(!problem, c.accepted) << '"' << c.name << '"';
        // A refusal is one line of the screen.
        if (problem) {
            EXPECT_LT(problem->size(), 79u) << c.name;
        }
    }
}

TEST(NumberEntry, DuplicatesAndSorting) {
    Ticket entries{40, 3, 17, 9, 28, 1};
    // Starts at 1 because place 0 has no earlier entry to repeat.
    for (int place = 1; place < 6; ++place)
        EXPECT_FALSE(is_duplicate_entry(entries, place));
    sort_six(entries);
    EXPECT_EQ(entries, (Ticket{1, 3, 9, 17, 28, 40}));

    // An entry is compared with the places before it: the 8 at place 1 is no duplicate although it
    // comes again at place 4, where it is one.
    const Ticket repeated{5, 8, 5, 9, 8, 0};
    struct Case {
        int place;
        bool duplicate;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, true}, {5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(is_duplicate_entry(repeated, c.place), c.duplicate) << c.place;
}

class RandomTickets : public testing::ScreenTest {};

TEST_F(RandomTickets, NumbersAboveTheLimitAreDrawnAgain) {
    // 100 x 0.99 + 1 = 100 and 100 x 0.6 + 1 = 61 lie above 49; 0.48 gives 49, 0.0 gives 1.
    random.values = {0.99, 0.6, 0.48, 0.0};
    EXPECT_EQ(random_number_up_to(random, 49), 49);
    EXPECT_EQ(random_number_up_to(random, 49), 1);
    // The first call used three values (two rejected, one kept) and the second used one.
    EXPECT_EQ(random.next, 4u);
}

TEST_F(RandomTickets, SixDifferentNumbersAfterTheWorkingNotice) {
    // 7, 7 again (drawn anew), 12, 3, 45, 46 and 20; the last value is the dropped draw.
    random.values = {0.06, 0.06, 0.11, 0.02, 0.44, 0.45, 0.19, 0.30};
    // Each value becomes 100 x value + 1, so 0.06 gives 7 and 0.11 gives 12. The order of drawing
    // is kept; the ticket is not sorted.
    const Ticket entries = generate_random_ticket(session);
    EXPECT_EQ(entries, (Ticket{7, 12, 3, 45, 46, 20}));
    EXPECT_TRUE(testing::shows(screen(), 12, 31, "Generating Numbers"));
    EXPECT_TRUE(testing::colored(screen(), 12, 31, 18, kBlinking));
    // The seventh draw is taken and dropped.
    EXPECT_EQ(random.next, 8u);
}

TEST_F(RandomTickets, EveryNumberComesUpAndNoneTwiceInATicket) {
    // Indexed by the number itself, so place 0 stays unused.
    std::vector<int> seen(50, 0);
    for (int ticket = 0; ticket < 2000; ++ticket) {
        const Ticket entries = generate_random_ticket(session);
        const std::set<int> distinct(entries.begin(), entries.end());
        ASSERT_EQ(distinct.size(), 6u) << "ticket " << ticket;
        for (const int number : entries) {
            // Must stop the test before the count below, which would otherwise index outside the
            // 50 places.
            ASSERT_TRUE(number >= 1 && number <= 49);
            ++seen[static_cast<std::size_t>(number)];
        }
    }
    // 12000 numbers over 49: about 245 each; a number left out or far off means a skewed draw.
    for (int n = 1; n <= 49; ++n) {
        EXPECT_GT(seen[n], 150) << n;
        EXPECT_LT(seen[n], 350) << n;
    }
}

TicketRow row_of(std::vector<int> numbers) {
    TicketRow row;
    // Fills the row from its first place; the callers here pass six numbers.
    for (std::size_t j = 0; j < numbers.size(); ++j)
        row[j] = number_text(numbers[j]);
    return row;
}

TEST(Printout, ZeroOneAndThreeTickets) {
    const std::vector<GroupTicket> tickets{row_of({3, 11, 19, 25, 38, 44}),
                                           row_of({5, 12, 23, 30, 41, 45}),
                                           row_of({1, 2, 3, 4, 5, 6})};
    const std::span<const GroupTicket> all(tickets);
    EXPECT_EQ(printout_bytes(all.first(0)), "\r\n\r\r\n");
    EXPECT_EQ(printout_bytes(all.first(1)), "\r\n 1 .  3- 11- 19- 25- 38- 44\r\r\n");
    EXPECT_EQ(printout_bytes(all), "\r\n 1 .  3- 11- 19- 25- 38- 44" + std::string(14, ' ') +
                                       " 3 .  1- 2- 3- 4- 5- 6\r\n"
                                       " 2 .  5- 12- 23- 30- 41- 45\r\r\n");
}

TEST(Printout, RightHalfStartsAtTheFortySecondCharacter) {
    // Short and long tickets, one- and two-digit line numbers.
    std::vector<GroupTicket> tickets;
    // 24 tickets fill 12 lines, with ticket k + 12 to the right of ticket k. Odd tickets are short
    // and even ones long, so the padding has to differ from line to line.
    for (int i = 1; i <= 24; ++i) {
        tickets.emplace_back(i % 2 ? row_of({1, 2, 3, 4, 5, 6}) : row_of({40, 41, 42, 43, 44, 45}));
    }
    const std::string bytes = printout_bytes(tickets);
    std::size_t start = 2;  // after the empty first line
    for (int k = 1; k <= 12; ++k) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        // Offset 41 is the forty-second character. A line shorter than that makes substr throw,
        // which fails the test too.
        EXPECT_EQ(line.substr(41, console_number(k + 12).size()), console_number(k + 12))
            << "line " << k << ": " << line;
        start = end + 2;
    }
    EXPECT_EQ(bytes.substr(start), "\r\r\n");
}

}  // namespace
}  // namespace varko
