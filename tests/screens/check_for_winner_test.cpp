// The check-for-winner screens: the draw entry and its refusals, the confirmation, the Big
// Winner alerts, the WINNERS screen and its pages, the no-winner screen, the re-check through
// the saved draw file and the hot list question, with the win list records they write.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/matching.h"
#include "core/number_text.h"
#include "core/saved_draw.h"
#include "editions/profiles.h"
#include "platform/files.h"
#include "records/win_list.h"
#include "support/test_console.h"
#include "winners/check_for_winner.h"

namespace varko::testing {
namespace {

using Ticket = std::array<int, 6>;

// One ticket group as write_groups puts it on disk. The name serves twice, as the entry in the
// directory file and as the name of the group's own file.
struct Group {
    std::string name;
    std::vector<Ticket> tickets;
};

// The draw every test types (in this order): shown and kept as 3 11 19 25 38 44, bonus 7.
constexpr std::array<int, 6> kTypedDraw = {44, 3, 25, 11, 38, 19};
// Must stay outside kTypedDraw, because a bonus equal to one of the six is refused at the entry
// and the scripted keys would then no longer line up with the questions.
constexpr int kBonus = 7;

// The i-th ticket (from 1) holding exactly 3, 11 and 19 of the draw: the other three numbers
// are the i-th choice of three numbers outside the draw, so every ticket differs.
Ticket three_number_ticket(int i) {
    // The bonus 7 is left out along with the six drawn numbers, so these tickets match exactly
    // three and carry no bonus. That leaves 49 - 7 = 42 numbers, beginning 1, 2, 4, 5.
    std::vector<int> outside;
    for (int n = 1; n <= 49; ++n) {
        if (n != 3 && n != 11 && n != 19 && n != 25 && n != 38 && n != 44 && n != 7) {
            outside.push_back(n);
        }
    }
    // Counts the choices in the order the loops reach them. With a < b < c no set of three comes
    // up twice: i = 1 gives 3 11 19 1 2 4 and i = 2 gives 3 11 19 1 2 5.
    int seen = 0;
    for (std::size_t a = 0; a < outside.size(); ++a) {
        for (std::size_t b = a + 1; b < outside.size(); ++b) {
            for (std::size_t c = b + 1; c < outside.size(); ++c) {
                if (++seen == i) return {3, 11, 19, outside[a], outside[b], outside[c]};
            }
        }
    }
    // Reached when i is below 1 or beyond the last choice; the ticket is then six zeros.
    return {};
}

// Fills with blanks on the right to the fixed width of a win list field. A text longer than the
// width would be cut to it.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Joins the numbers in the order the ticket holds them, without sorting, which is the order the
// WINNERS screen is expected to show them in.
std::string ticket_text_of(const Ticket& ticket) {
    std::string text;
    for (int n : ticket)
        text += number_text(n);
    return text;
}

class CheckForWinnerTest : public ScreenTest {
  protected:
    using ScreenTest::ScreenTest;

    // Writes the group files and then the directory that lists them. The directory is a count line
    // followed by one quoted name per line; a group file is a count of tickets followed by one
    // quoted number per line, so a single ticket makes 1 + 6 = 7 lines. Lines end in CR LF.
    void write_groups(const std::vector<Group>& groups) {
        std::string directory = std::to_string(groups.size()) + "\r\n";
        for (const Group& group : groups) {
            directory += "\"" + group.name + "\"\r\n";
            std::string file = std::to_string(group.tickets.size()) + "\r\n";
            for (const Ticket& ticket : group.tickets) {
                for (int n : ticket)
                    file += "\"" + number_text(n) + "\"\r\n";
            }
            write_file(group.name, file);
        }
        write_file(session.profile.directory_file, directory);
    }

    // Queues seven lines of input, the six numbers and then the bonus; nothing reads them until
    // check() runs. With more than one group on disk, the key that picks the group has to be
    // queued before this.
    void type_draw() {
        for (int n : kTypedDraw)
            console.type_line(std::to_string(n));
        console.type_line(std::to_string(kBonus));
    }

    // Runs the item from a fresh working state, as the main menu does.
    std::string check() {
        // The result tells where the run stopped: "script ended" when the item still waits for a
        // key after the queued ones are used up, leaving that screen to be looked at, and "main"
        // when the item went back to the main menu.
        session.reset_working_state();
        return run(check_for_winner);
    }

    std::vector<WinListRecord> win_list() const {
        const std::string bytes = read_file(session.profile.win_list_file);
        std::vector<WinListRecord> records;
        // Steps through whole records and leaves a shorter tail undecoded. A file that does not
        // exist reads as the short text "<missing>" and so gives no records.
        for (std::size_t at = 0; at + kWinListRecordBytes <= bytes.size();
             at += kWinListRecordBytes) {
            // The view points into bytes, which outlives the loop, so cutting out a record copies
            // nothing before it is decoded.
            records.push_back(decode_record(std::string_view(bytes).substr(at, 83)));
        }
        return records;
    }
};

// With a single group no choice key is needed, so the draw is the first thing typed. The script
// holds no answer to the confirmation, which keeps that screen up for the checks.
TEST_F(CheckForWinnerTest, ShowsTheTypedDrawSortedForConfirmation) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}});
    type_draw();
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 5, 2, " 3 - 11 - 19 - 25 - 38 - 44  Bonus #  7 "));
    // The row's text begins at column 2 and the six numbers with their dashes and the two blanks
    // after them take 29 cells, so "Bonus #" covers columns 31 to 37 and the bonus itself the four
    // cells from 38.
    EXPECT_TRUE(colored(screen(), 5, 31, 7, kReverse));
    EXPECT_TRUE(colored(screen(), 5, 38, 4, kNormal));
    EXPECT_TRUE(shows(screen(), 23, 50, "Press <ENTER KEY> to Abort"));
    EXPECT_TRUE(shows(screen(), 24, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
    EXPECT_EQ(console.bells, 0);
}

TEST_F(CheckForWinnerTest, EntryScreenNamesTheGroupAndAsksEachNumber) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}});
    // A line that is not a number is asked again below; the number taken shows at its entry.
    console.type_line("abc");
    console.type_line("44");
    console.type_line("3");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2,
                      "ENTER SIX WINNING NUMBERS FOR GROUP...SMITHS (one number at a time)"));
    // Row 7 holds 44, not a trace of "abc": the line that is not a number used up no entry.
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   44"));
    EXPECT_TRUE(shows(screen(), 8, 2, "ENTRY  2   3"));
    // The whole row is compared here, so the waiting entry must show its label and nothing after
    // it.
    EXPECT_EQ(text_at(screen(), 9), " ENTRY  3");
    // Eleven cells from column 2 are the eight of the label and the three blanks before the place
    // of the number, which starts at column 13.
    EXPECT_TRUE(colored(screen(), 9, 2, 11, kReverse));
}

class CheckInEachEdition : public InEachEdition<CheckForWinnerTest> {};
INSTANTIATE_TEST_SUITE_P(Editions, CheckInEachEdition, each_edition(), edition_name);

TEST_P(CheckInEachEdition, RefusedNumbersBeepAndAskTheSameEntryAgain) {
    // Taken from the profile because the highest number differs by edition; the refused value has
    // to be just one past it.
    const std::string above = std::to_string(session.profile.maxnum + 1);
    write_groups({{"SMITHS", {three_number_ticket(1)}}});
    struct Case {
        const char* name;
        std::vector<const char*> accepted;  // typed before the refused one
        std::string refused;
        // Entries 1 to 6 stand on rows 7 to 12 and the bonus on row 13, so the row follows from
        // how many numbers were accepted: three accepted puts the fourth entry on row 10.
        int row;
        const char* label;
    } cases[] = {
        {"above MAXNUM", {}, above, 7, " ENTRY  1"},
        {"negative", {"44"}, "-3", 8, " ENTRY  2"},
        {"fraction", {"44", "3"}, "7.5", 9, " ENTRY  3"},
        {"duplicate", {"44", "3", "25"}, "3", 10, " ENTRY  4"},
        {"bonus among the six", {"44", "3", "25", "11", "38", "19"}, "25", 13, " BONUS #"},
        {"bonus fraction", {"44", "3", "25", "11", "38", "19"}, "7.25", 13, " BONUS #"},
        {"bonus above MAXNUM", {"44", "3", "25", "11", "38", "19"}, "99", 13, " BONUS #"},
    };
    for (const Case& c : cases) {
        for (const char* line : c.accepted)
            console.type_line(line);
        console.type_line(c.refused);
        // The bell count runs on across cases, so it is cleared before each run; exactly one beep
        // then belongs to the refused number, and the accepted ones must have been silent.
        console.bells = 0;
        EXPECT_EQ(check(), "script ended") << c.name;
        EXPECT_EQ(console.bells, 1) << c.name;
        // An exact match on the row shows both that the same entry is being asked again and that
        // the refused number has been wiped from it.
        EXPECT_EQ(text_at(screen(), c.row), c.label) << c.name << "\n" << render(screen());
    }
    // The highest number of the game is taken where the one above it was refused.
    const std::string maxnum = std::to_string(session.profile.maxnum);
    console.type_line(above);
    console.type_line(maxnum);
    console.bells = 0;
    EXPECT_EQ(check(), "script ended");
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   " + maxnum));
    EXPECT_EQ(text_at(screen(), 8), " ENTRY  2");
}

// Here a zero or an empty line means leaving, unlike the refused numbers, which keep the entry
// open. It holds at the first entry, midway and at the bonus.
TEST_F(CheckForWinnerTest, ZeroOrAnEmptyLineAbandonsTheItem) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}});
    struct Case {
        const char* name;
        std::vector<const char*> lines;
    } cases[] = {
        {"0 at the first entry", {"0"}},
        {"empty line at the fourth entry", {"44", "3", "25", ""}},
        {"0 as the bonus", {"44", "3", "25", "11", "38", "19", "0"}},
    };
    for (const Case& c : cases) {
        for (const char* line : c.lines)
            console.type_line(line);
        EXPECT_EQ(check(), "main") << c.name;
    }
    // Checked once after the three runs, since a record written by any of them would still be in
    // the file.
    EXPECT_EQ(read_file(session.profile.win_list_file), "");
}

TEST_F(CheckForWinnerTest, NoAtTheConfirmationGoesBackToTheGroupChoice) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}, {"JONES", {three_number_ticket(2)}}});
    // Two groups bring up the choice screen first, and "1" picks SMITHS before the draw is typed.
    console.type("1");
    type_draw();
    console.type("n");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 21, "SELECT LOTTO GROUP TO CHECK FOR WINNER"));
    // The next group's draw is typed afresh from its first number.
    console.type("1");
    type_draw();
    // The "n" turns down the draw for SMITHS and the "2" then picks JONES at the group choice that
    // comes back.
    console.type("n2");
    EXPECT_EQ(check(), "script ended");
    // The fixed words before the name take 38 cells from column 2, so the group name begins at
    // column 40.
    EXPECT_TRUE(shows(screen(), 4, 40, "JONES (one number at a time)"));
    EXPECT_EQ(text_at(screen(), 7), " ENTRY  1");
    EXPECT_EQ(read_file(session.profile.win_list_file), "");
}

// Tickets in group order: nothing, two and the bonus, five and the bonus after them, then three
// and the bonus, four, five, six.
const std::vector<Ticket> kEveryClass = {
    {1, 2, 4, 5, 6, 8},     {3, 7, 11, 20, 30, 40}, {3, 7, 11, 19, 25, 38},  {3, 7, 11, 19, 30, 40},
    {1, 3, 11, 19, 25, 40}, {3, 8, 11, 19, 25, 38}, {3, 11, 19, 25, 38, 44},
};

// Each run stops one step further on: "y" alone at the first alert, two Spaces at the third, three
// Spaces at the WINNERS screen. The alerts come from the third, sixth and seventh tickets of
// kEveryClass.
TEST_F(CheckForWinnerTest, OneBigWinnerAlertPerTicketWithFiveOrMore) {
    write_groups({{"SMITHS", kEveryClass}});
    type_draw();
    console.type("y");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 35, "Big Winner"));
    EXPECT_TRUE(colored(screen(), 12, 35, 10, kBigWinner));
    EXPECT_TRUE(shows(screen(), 20, 2, "you have 5 or more numbers...check tickets"));
    EXPECT_TRUE(shows(screen(), 24, 2, "Press <SPACE BAR> to Continue"));
    EXPECT_EQ(console.bells, 0);
    // Three tickets hold five or more: the third Space leaves the last alert.
    type_draw();
    console.type("y  ");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 35, "Big Winner"));
    type_draw();
    console.type("y   ");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 35, "WINNERS"));
}

// The first two tickets of kEveryClass win nothing, as two numbers with the bonus are no prize, so
// five of the seven tickets are listed, in group order and not by prize.
TEST_F(CheckForWinnerTest, WinnersScreenShowsEachPrizeAndTheWinListKeepsIt) {
    write_groups({{"SMITHS", kEveryClass}});
    type_draw();
    console.type("y   ");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, "  Winning Ticket     Winning Numbers"));
    // The bonus appears in the matched text only beside five numbers. The ticket with three and
    // the bonus shows " 3 11 19" and is paid as plain three.
    struct Row {
        const char* ticket;
        const char* matched;
        const char* prize;
    } rows[] = {
        {" 3 7 11 19 25 38", " 3 11 19 25 38 B# 7", "2nd Prize"},
        {" 3 7 11 19 30 40", " 3 11 19", " 3  numbers"},
        {" 1 3 11 19 25 40", " 3 11 19 25", " 4  numbers"},
        {" 3 8 11 19 25 38", " 3 11 19 25 38", " 5  numbers"},
        {" 3 11 19 25 38 44", " 3 11 19 25 38 44", "Jack Pot"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(shows(screen(), 6 + i, 2, rows[i].ticket)) << i;
        EXPECT_TRUE(shows(screen(), 6 + i, 22, rows[i].matched)) << i;
        EXPECT_EQ(text_at(screen(), 6 + i, 45), rows[i].prize) << i;
    }
    EXPECT_EQ(text_at(screen(), 11), "");
    EXPECT_TRUE(shows(screen(), 24, 2, "Press <SPACE BAR> For Menu"));

    const std::vector<WinListRecord> records = win_list();
    ASSERT_EQ(records.size(), 5u);
    // The bonus is not counted as a match: the 2nd Prize ticket is recorded with 5, the same as
    // the ticket with five numbers and no bonus.
    const int counts[] = {5, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        const WinListRecord& record = records[i];
        // The number of records in the file is repeated in each record, while the winner count
        // below belongs to this draw. They agree here because the win list started empty.
        EXPECT_EQ(record.record_count, 5) << i;
        EXPECT_EQ(record.winner_count, 5) << i;
        EXPECT_EQ(record.check_date, "10-15-1992") << i;
        // Record texts are padded to fixed widths, the group name to seven characters here, so the
        // blanks at the end are part of the expected value.
        EXPECT_EQ(record.group_name, "SMITHS ") << i;
        EXPECT_EQ(record.draw_text, "3 11 19 25 38 44 B# 7  ") << i;
        // The record drops the leading blank that the screen shows and pads afterwards: "3 11 19
        // 25 38 44" is 16 characters, so one blank follows it.
        EXPECT_EQ(record.winning_ticket_text, padded(strip_leading_blank(rows[i].ticket), 17)) << i;
        EXPECT_EQ(record.matched_text, padded(strip_leading_blank(rows[i].matched), 20)) << i;
        EXPECT_EQ(record.match_count, counts[i]) << i;
    }
}

// A break comes only when another entry is still to be shown after a full page, so the number of
// breaks is (winners - 1) / 10: none for 10, one for 11, four for 45.
TEST_F(CheckForWinnerTest, WinnersScreenBreaksEveryTenEntries) {
    struct Case {
        int winners;
        int breaks;
    } cases[] = {{10, 0}, {11, 1}, {45, 4}};
    for (const Case& c : cases) {
        std::vector<Ticket> tickets;
        for (int i = 1; i <= c.winners; ++i)
            tickets.push_back(three_number_ticket(i));
        write_groups({{"BIG", tickets}});
        // The win list is kept from one case to the next, so the checks compare growth rather than
        // totals.
        const std::size_t records_before = win_list().size();
        const std::string name = std::to_string(c.winners) + " winners";
        if (c.breaks > 0) {
            // One Space short: the last break is waiting and nothing is saved yet.
            type_draw();
            console.type("y" + std::string(static_cast<std::size_t>(c.breaks - 1), ' '));
            EXPECT_EQ(check(), "script ended") << name;
            EXPECT_TRUE(shows(screen(), 24, 2, "Press <SPACE BAR> For More")) << name;
            // Row 15 is the tenth and last row of a page. With 45 winners the fourth break waits
            // under ticket 40, which is index 39.
            EXPECT_TRUE(shows(screen(), 15, 2, ticket_text_of(tickets[c.breaks * 10 - 1]))) << name;
            EXPECT_EQ(win_list().size(), records_before) << name;
        }
        type_draw();
        console.type("y" + std::string(static_cast<std::size_t>(c.breaks), ' '));
        EXPECT_EQ(check(), "script ended") << name;
        EXPECT_TRUE(shows(screen(), 24, 2, "Press <SPACE BAR> For Menu")) << name;
        // Winners already shown on earlier pages. For 45 it is 40, so winners 41 to 45 land on
        // rows 6 to 10.
        const int offset = c.breaks * 10;
        for (int w = offset + 1; w <= c.winners; ++w) {
            EXPECT_TRUE(shows(screen(), w - offset + 5, 2, ticket_text_of(tickets[w - 1])))
                << name << " entry " << w;
        }
        // The last page must not keep entries of the page before it: for 45 winners rows 11 to 15
        // have to be blank. With 10 winners the page is full and the loop starts at 16, so it
        // checks nothing.
        for (int row = c.winners - offset + 6; row <= 15; ++row) {
            EXPECT_EQ(text_at(screen(), row), "") << name << " row " << row;
        }
        EXPECT_EQ(win_list().size(), records_before + static_cast<std::size_t>(c.winners)) << name;
    }
}

// A page of the WINNERS screen is a function of the winners alone: the second page of twelve
// holds the last two on rows 6 and 7, a hand-edited ticket's long text stops before the matched
// numbers, and every other row stays blank.
TEST(WinnersPage, IsDrawnWholeFromTheWinnersAlone) {
    std::vector<WinnerEntry> winners(12, WinnerEntry{" 1 2 3 4 5 6", " 1 2 3", 3});
    winners[10] = {" 10 11 12 13 14 15 16 17 18 19", " 10 11 12 13", 4};
    // The last field marks the bonus: it turns five matches into "2nd Prize" instead of " 5
    // numbers".
    winners[11] = {" 3 11 19 25 38 44", " 3 11 19 25 38 B# 7", 5, true};
    Screen screen;
    // The last argument is the index of the first winner on the page, counted from 0, so 10 starts
    // with the eleventh.
    draw_winners_page(screen, winners, 10);

    std::vector<std::string> expected(kRows, std::string(kColumns, ' '));
    // Rows and columns count from 1 as on the screen. The text replaces as many blanks as it has
    // characters, so a row keeps its full width.
    const auto place = [&](int row, int column, std::string_view text) {
        expected[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1),
                                                            text.size(), text);
    };
    // The ticket column is 20 cells wide, 2 to 21: six numbers of three characters make 18, and
    // the seventh is cut after " 1".
    place(6, 2, " 10 11 12 13 14 15 1");
    place(6, 22, " 10 11 12 13");
    place(6, 45, " 4  numbers");
    place(7, 2, " 3 11 19 25 38 44");
    place(7, 22, " 3 11 19 25 38 B# 7");
    place(7, 45, "2nd Prize");
    for (int row = 1; row <= kRows; ++row)
        EXPECT_EQ(screen.row_text(row), expected[static_cast<std::size_t>(row - 1)])
            << "row " << row;
}

TEST_F(CheckForWinnerTest, ChecksEveryTicketOfAGroupPastFiftyTickets) {
    // None of these numbers is in the draw, so a search that stopped before ticket 60 would find
    // no winner at all.
    std::vector<Ticket> tickets(59, Ticket{1, 2, 4, 5, 6, 8});
    tickets.push_back({3, 7, 11, 19, 25, 38});  // ticket 60: five and the bonus
    write_groups({{"CLUB", tickets}});
    type_draw();
    console.type("y");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 35, "Big Winner"));
    type_draw();
    console.type("y ");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 6, 2, " 3 7 11 19 25 38"));
    EXPECT_EQ(text_at(screen(), 6, 45), "2nd Prize");
    const std::vector<WinListRecord> records = win_list();
    // One record, although the item ran twice: the first run ended at the alert, before anything
    // was saved.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].matched_text, "3 11 19 25 38 B# 7  ");
}

// The two tickets match none and two with the bonus, both short of the three needed. The three
// runs go on from the same files: one stops at the question, one answers "n" and one "y".
TEST_F(CheckForWinnerTest, NoWinnerSavesTheDrawOnlyWhenAsked) {
    write_groups({{"SMITHS", {{1, 2, 4, 5, 6, 8}, {3, 7, 11, 20, 30, 40}}}});
    type_draw();
    console.type("y");
    EXPECT_EQ(check(), "script ended");
    EXPECT_EQ(console.bells, 1);
    EXPECT_TRUE(shows(screen(), 12, 2, " Sorry no winning tickets this time!!!"));
    EXPECT_TRUE(shows(screen(), 22, 2, "Would you like to save the winning numbers? (y,n)"));

    type_draw();
    console.type("yn");
    EXPECT_EQ(check(), "script ended");
    EXPECT_EQ(read_file(session.profile.win_list_file), "");
    EXPECT_TRUE(shows(screen(), 22, 2, "Would you like to check another group"));

    type_draw();
    console.type("yy");
    EXPECT_EQ(check(), "script ended");
    const std::vector<WinListRecord> records = win_list();
    ASSERT_EQ(records.size(), 1u);
    // The draw alone takes up one record in the file, while its winner count of 0 tells it apart
    // from a record that carries a winning ticket.
    EXPECT_EQ(records[0].record_count, 1);
    EXPECT_EQ(records[0].winner_count, 0);
    EXPECT_EQ(records[0].group_name, "SMITHS ");
    EXPECT_EQ(records[0].draw_text, "3 11 19 25 38 44 B# 7  ");
}

TEST_F(CheckForWinnerTest, RecheckSavesTheDrawAndChecksTheNextGroupAgainstIt) {
    write_groups({{"SMITHS", {three_number_ticket(1)}},
                  {"JONES", {{1, 2, 4, 5, 6, 8}, {1, 3, 11, 19, 25, 40}}}});
    console.type("1");
    type_draw();
    // "y" confirms the draw, the Space leaves the WINNERS screen, "y" asks for another group and
    // "2" picks JONES.
    console.type("y y2");
    EXPECT_EQ(check(), "script ended");
    // The draw is saved sorted, not as typed, with the bonus on the seventh line.
    EXPECT_EQ(read_file(session.profile.saved_draw_file),
              "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n7\r\n");
    // JONES is checked against the same draw, without typing it.
    EXPECT_TRUE(shows(screen(), 6, 2, " 1 3 11 19 25 40"));
    EXPECT_EQ(text_at(screen(), 6, 45), " 4  numbers");

    console.type("1");
    type_draw();
    // The same path as before, then a Space to leave the winners of JONES, "n" to another group
    // and "n" to the hot list, which ends at the main menu.
    console.type("y y2 nn");
    const int reseeds_before = random.reseeds;
    EXPECT_EQ(check(), "main");
    // check() resets the state once before the item starts, so a rise of two needs another reset
    // inside the item.
    EXPECT_GE(random.reseeds, reseeds_before + 2) << "the working state is reset between groups";
    const std::vector<WinListRecord> records = win_list();
    // Both runs saved one winner for SMITHS and one for JONES, so the last JONES record is at
    // index 3.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].record_count, 4);
    EXPECT_EQ(records[3].group_name, "JONES  ");
    EXPECT_EQ(records[3].draw_text, "3 11 19 25 38 44 B# 7  ");
    EXPECT_EQ(records[3].match_count, 4);
    EXPECT_EQ(read_file(session.profile.saved_draw_file),
              "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n7\r\n");
    EXPECT_EQ(read_file(session.profile.hot_list_file), "<missing>");
}

TEST_F(CheckForWinnerTest, RecheckUsesThisProgramsDrawWhateverAnotherSavedMeanwhile) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}, {"JONES", {{3, 11, 19, 25, 38, 44}}}});
    // Another program in the folder saves its own draw while this one waits at the group choice.
    const auto another_saves_its_draw = [&] {
        // The other draw shares no number with the ticket of JONES, so if the re-check took it
        // from the file, JONES would have no winner and no alert would show.
        replace_file(path(session.profile.saved_draw_file),
                     saved_draw_bytes({{1, 2, 4, 5, 6, 8}, 9}));
    };
    console.type("1");
    type_draw();
    console.type("y y");
    // Queued between the keys, so it happens after "y" has led back to the group choice and before
    // "2" picks JONES.
    console.meanwhile(another_saves_its_draw);
    console.type("2");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 35, "Big Winner")) << "JONES holds this program's draw";
    console.type("1");
    type_draw();
    console.type("y y");
    console.meanwhile(another_saves_its_draw);
    // The Space after the group choice leaves the Big Winner alert, so this run reaches the
    // WINNERS screen and the saved record.
    console.type("2 ");
    EXPECT_EQ(check(), "script ended");
    EXPECT_EQ(text_at(screen(), 6, 45), "Jack Pot");
    EXPECT_EQ(win_list().back().draw_text, "3 11 19 25 38 44 B# 7  ");
}

TEST_P(CheckInEachEdition, LogsTheSixWinningNumbersIntoTheHotList) {
    write_groups({{"SMITHS", {three_number_ticket(1)}}});
    type_draw();
    // "y" confirms, the Space leaves the WINNERS screen and "n" turns down another group, which
    // brings up the hot list question.
    console.type("y n");
    EXPECT_EQ(check(), "script ended");
    EXPECT_TRUE(shows(screen(), 22, 2,
                      "Would you like to Log the winning numbers into the hot list? (y,n)"));
    EXPECT_TRUE(colored(screen(), 22, 2, 66, kReverse));

    type_draw();
    console.type("y ny");
    EXPECT_EQ(check(), "main");
    // The six numbers stand at 1 and the bonus 7 is not logged. The first run stopped at the
    // question without an answer, so it added nothing to these counts.
    EXPECT_EQ(read_file(session.profile.hot_list_file),
              hot_list_bytes(session.profile.maxnum,
                             {{3, 1}, {11, 1}, {19, 1}, {25, 1}, {38, 1}, {44, 1}}));
}

}  // namespace
}  // namespace varko::testing
