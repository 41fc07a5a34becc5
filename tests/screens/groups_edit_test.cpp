// Editing a group from the file utilities menu: the edit list page by page, the command entry,
// editing, deleting and adding tickets, and the questions at the quit against the files left on
// disk; damaged group files; and the menu's ways back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editions/profiles.h"
#include "frame/recovery.h"
#include "groups/edit_group.h"
#include "groups/file_utilities.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::directory_bytes;
using testing::group_bytes;
using testing::GroupScreenTest;
using testing::list_entry;
using testing::numbered_ticket;
using testing::row_of;
using testing::shows;
using testing::text_at;
using testing::typed;

const std::string kLegend =
    "Enter <#> to Edit, <D> to Delete, <A> to Add, <Q> to Quit (+<ENTER KEY>)";
const std::string kMoreHint = "Press <M> + <ENTER KEY> For More or...";
const std::string kDeletePrompt = "Enter Ticket number to Delete...or Press <ENTER KEY> to Abort";

// The numbered tickets of the test groups, then the given extra rows.
std::vector<GroupTicket> tickets_of(const std::vector<int>& numbers,
                                    const std::vector<GroupTicket>& extra = {}) {
    std::vector<GroupTicket> tickets;
    for (const int i : numbers)
        tickets.push_back(numbered_ticket(i));
    tickets.insert(tickets.end(), extra.begin(), extra.end());
    return tickets;
}

std::string bytes_of(const std::vector<GroupTicket>& tickets) {
    return group_file_bytes(tickets);
}

class EditGroup : public GroupScreenTest {
  protected:
    using GroupScreenTest::GroupScreenTest;

    std::string edit(std::string_view keys) {
        console.bells = 0;
        console.type(keys);
        return run(edit_group_file);
    }

    bool shows_edit_list() const { return shows(screen(), 2, 25, "EDIT GROUP TICKETS LIST FOR "); }
};

TEST_F(EditGroup, TheListShowsNineteenLinesAPageAndMPagesOn) {
    struct Case {
        int count;
        const char* keys;
        int first_line;  // the line at row 4
        int last_line;   // the last line on the page (below first_line: no line at all)
        bool at_break;   // the page ends with the page-break prompt
        int bells;
    } cases[] = {
        {2, "", 1, 1, false, 0},           {38, "", 1, 19, false, 0},
        {38, "M\r", 1, 19, false, 1},      {39, "", 1, 19, true, 0},
        {39, "m\r", 20, 20, false, 0},     {39, "m\rM\r", 1, 19, true, 0},
        {76, "M\r", 20, 38, true, 0},      {76, "M\rM\r", 39, 38, false, 0},
        {76, "M\rM\rM\r", 1, 19, true, 0}, {77, "M\rM\r", 39, 39, false, 0},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.count) + " tickets, keys " + c.keys;
        write_groups({"SMITHS"}, c.count);
        EXPECT_EQ(edit(c.keys), "script ended") << name;
        EXPECT_EQ(text_at(screen(), 2), std::string(24, ' ') + "EDIT GROUP TICKETS LIST FOR SMITHS")
            << name;
        EXPECT_TRUE(colored(screen(), 2, 25, 34, kReverse)) << name;
        expect_list_page(c.count, c.first_line, c.last_line, name);
        EXPECT_EQ(text_at(screen(), 23), c.count > 38 ? " " + kMoreHint : "") << name;
        EXPECT_EQ(text_at(screen(), 24), " " + kLegend) << name;
        // At a page break the legend carries one more blank, in reverse video too.
        const int legend_length = static_cast<int>(kLegend.size()) + (c.at_break ? 1 : 0);
        EXPECT_TRUE(colored(screen(), 24, 2, static_cast<std::size_t>(legend_length), kReverse))
            << name;
        EXPECT_TRUE(colored(screen(), 24, 2 + legend_length, 1, kNormal)) << name;
        EXPECT_EQ(screen().row(), 23) << name;
        EXPECT_EQ(screen().column(), 40) << name;
        EXPECT_EQ(console.bells, c.bells) << name;
    }
}

TEST_F(EditGroup, AnythingButATicketNumberOrACommandBeepsAndIsReadAgain) {
    write_groups({"G"}, 3);
    // Whole ticket numbers only: a fraction or a negative number is no ticket.
    for (const char* typed :
         {"4", "2.5", "-1", "0.5", "-0", "0", "", "x", "DA", "M", "99", "QQQQQQQQQQQQQQQQQQQQ"}) {
        EXPECT_EQ(edit(std::string(typed) + "\r"), "script ended") << typed;
        EXPECT_EQ(console.bells, 1) << typed;
        EXPECT_TRUE(shows_edit_list()) << typed;
        EXPECT_EQ(text_at(screen(), 23), "") << typed;
        EXPECT_EQ(screen().column(), 40) << typed;
    }
    // The same at a page break.
    write_groups({"G"}, 39);
    EXPECT_EQ(edit("40\r1.5\r-2\r"), "script ended");
    EXPECT_EQ(console.bells, 3);
    EXPECT_EQ(text_at(screen(), 23), " " + kMoreHint);
    EXPECT_TRUE(shows(screen(), 22, 2, list_entry(19)));
}

TEST_F(EditGroup, CommandsInCapitalsAndSmallLetters) {
    write_groups({"G"}, 3);
    const std::string heading = "ENTER NUMBERS OF TICKET # ";
    struct Case {
        const char* typed;
        int row;
        std::string text;
    } cases[] = {
        {"3", 4, heading + " 3   " + ticket_text(numbered_ticket(3))},
        {"2A", 4, heading + " 2   " + ticket_text(numbered_ticket(2))},
        {"d", 24, kDeletePrompt},
        {"D", 24, kDeletePrompt},
        {"a", 4, heading + " 4   -----"},
        {"A", 4, heading + " 4   -----"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edit(std::string(c.typed) + "\r"), "script ended") << c.typed;
        EXPECT_EQ(text_at(screen(), c.row, 2), c.text) << c.typed;
        EXPECT_EQ(console.bells, 0) << c.typed;
    }
    for (const char* quit : {"q\r", "Q\r"}) {
        EXPECT_EQ(edit(quit), "file utilities") << quit;
        // Nothing changed: nothing is asked and nothing written.
        EXPECT_TRUE(shows_edit_list()) << quit;
        EXPECT_EQ(read_file("G"), group_bytes(3));
    }
}

TEST_F(EditGroup, EditingATicketRefusesBadNumbersAndStoresThemSorted) {
    write_groups({"G"}, 3);
    EXPECT_EQ(edit("1\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 4, 2),
              "ENTER NUMBERS OF TICKET #  1   " + ticket_text(numbered_ticket(1)));
    EXPECT_TRUE(colored(screen(), 4, 2, 31, kNormal));
    EXPECT_TRUE(colored(screen(), 4, 33, ticket_text(numbered_ticket(1)).size(), kReverse));
    EXPECT_EQ(text_at(screen(), 20, 2), "Previous entry... -----");
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   "));
    EXPECT_TRUE(colored(screen(), 7, 2, 11, kReverse));
    EXPECT_EQ(screen().column(), 13);

    EXPECT_EQ(edit("2\r" + typed({9})), "script ended");
    EXPECT_EQ(text_at(screen(), 20, 2), "Previous entry... " + ticket_text(numbered_ticket(1)));
    EXPECT_TRUE(shows(screen(), 8, 2, "ENTRY  2   "));

    // Above the highest, 99, a fraction, a negative number and a repeat each beep.
    EXPECT_EQ(edit("1\r" + typed({50, 99, 30, 0}) + "r" + typed({30, 50, 99, 0}) + "r" +
                   typed({30, 7}) + "7.5\r-3\r30\r" + typed({4, 17, 9, 2})),
              "script ended");
    EXPECT_EQ(console.bells, 7);
    EXPECT_TRUE(shows_edit_list());
    EXPECT_TRUE(shows(screen(), 4, 2, list_entry(1, row_of({2, 4, 7, 9, 17, 30}))));
    // Nothing reaches the file before the quit.
    EXPECT_EQ(read_file("G"), group_bytes(3));

    EXPECT_EQ(edit("1\r" + typed({44, 2, 30, 17, 4, 9}) + "q\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 12, 2), "File G has been changed...Save Changes?...(y/n)");
    EXPECT_TRUE(colored(screen(), 12, 7, 1, kReverse));
    EXPECT_TRUE(colored(screen(), 12, 8, 20, kNormal));
    EXPECT_TRUE(colored(screen(), 12, 28, 13, kBlinking));
    EXPECT_TRUE(colored(screen(), 12, 41, 8, kReverse));
    EXPECT_EQ(edit("1\r" + typed({44, 2, 30, 17, 4, 9}) + "q\ry"), "file utilities");
    EXPECT_EQ(read_file("G"),
              bytes_of({row_of({2, 4, 9, 17, 30, 44}), numbered_ticket(2), numbered_ticket(3)}));
}

class EditGroupInEachEdition : public testing::InEachEdition<EditGroup> {};
INSTANTIATE_TEST_SUITE_P(Editions, EditGroupInEachEdition, testing::each_edition(),
                         testing::edition_name);

// Every number of the edition is taken for a ticket, the one above it and 99 are refused.
TEST_P(EditGroupInEachEdition, EveryNumberOfTheGameIsTakenAndTheNextRefused) {
    write_groups({"G"}, 3);
    const int maxnum = session.profile.maxnum;
    std::string keys = "1\r" + typed({maxnum + 1, 99});
    std::vector<int> last;
    for (int start = 1; start <= maxnum; start += 6) {
        const int first = std::min(start, maxnum - 5);
        last = {first + 5, first + 4, first + 3, first + 2, first + 1, first};
        keys += (start == 1 ? "" : "1\r") + typed(last);
    }
    EXPECT_EQ(edit(keys + "q\ry"), "file utilities");
    EXPECT_EQ(console.bells, 2);
    std::reverse(last.begin(), last.end());
    EXPECT_EQ(read_file("G"), bytes_of({row_of(last), numbered_ticket(2), numbered_ticket(3)}));
}

TEST_F(EditGroup, ZeroOffersQuitOrReEnter) {
    write_groups({"G"}, 3);
    EXPECT_EQ(edit("1\r" + typed({5, 6, 0})), "script ended");
    EXPECT_EQ(text_at(screen(), 23, 2), "Press <Q> to Quit or <R> to Re-enter Last Number");
    EXPECT_TRUE(colored(screen(), 23, 2, 48, kReverse));
    // R asks the whole ticket again; its stored numbers are still the old ones.
    EXPECT_EQ(edit("1\r" + typed({5, 6, 0}) + "x r"), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 33, ticket_text(numbered_ticket(1))));
    EXPECT_TRUE(shows(screen(), 7, 2, "ENTRY  1   "));
    EXPECT_EQ(text_at(screen(), 8), "");
    EXPECT_EQ(text_at(screen(), 23), "");
    // Q quits editing: with nothing changed nothing is asked.
    EXPECT_EQ(edit("1\r" + typed({5, 6, 0}) + "q"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(3));
    // After a change the quit asks, and N leaves the file as it was.
    EXPECT_EQ(edit("d\r\r1\r0\rQ"), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "File G has been changed..."));
    EXPECT_EQ(edit("d\r\r1\r0\rQn"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(3));
}

TEST_F(EditGroup, DeletingTickets) {
    write_groups({"G"}, 4);
    EXPECT_EQ(edit("d\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 24), " " + kDeletePrompt);
    EXPECT_TRUE(colored(screen(), 24, 2, kDeletePrompt.size(), kReverse));
    EXPECT_EQ(text_at(screen(), 23, 40), "");
    EXPECT_EQ(screen().column(), 40);

    // Above the count, a fraction and a negative number beep; 2 deletes ticket 2.
    EXPECT_EQ(edit("d\r5\r1.5\r-1\r2\r"), "script ended");
    EXPECT_EQ(console.bells, 3);
    EXPECT_TRUE(shows(screen(), 4, 2, list_entry(1)));
    EXPECT_TRUE(shows(screen(), 4, 40, list_entry(3, numbered_ticket(4))));
    EXPECT_TRUE(shows(screen(), 5, 2, list_entry(2, numbered_ticket(3))));
    EXPECT_EQ(text_at(screen(), 5, 39), "");
    EXPECT_EQ(read_file("G"), group_bytes(4));

    // Deleting the last ticket only lowers the count.
    EXPECT_EQ(edit("d\r2\rd\r3\rq\ry"), "file utilities");
    EXPECT_EQ(read_file("G"), bytes_of(tickets_of({1, 3})));
}

TEST_F(EditGroup, DeletingNothingStillAsksWhetherToSave) {
    write_groups({"G"}, 3);
    for (const char* nothing : {"d\r\r", "d\rx\r", "d\r0\r"}) {
        EXPECT_EQ(edit(std::string(nothing) + "q\r"), "script ended") << nothing;
        EXPECT_TRUE(shows(screen(), 12, 2, "File G has been changed...Save Changes?")) << nothing;
    }
    EXPECT_EQ(edit("d\r\rq\rn"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(3));
    EXPECT_EQ(edit("d\r\rq\ry"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(3));
}

TEST_F(EditGroup, DeletingEveryTicketOffersToDeleteTheFile) {
    write_groups({"A", "B", "C"}, 2);
    EXPECT_EQ(edit("2d\r1\rd\r1\rq\r"), "script ended");
    EXPECT_EQ(text_at(screen(), 12, 2), "File B is empty...Delete This File...(y/n)");
    EXPECT_TRUE(colored(screen(), 12, 7, 1, kReverse));
    EXPECT_TRUE(colored(screen(), 12, 8, 12, kNormal));
    EXPECT_TRUE(colored(screen(), 12, 20, 16, kBlinking));
    EXPECT_TRUE(colored(screen(), 12, 36, 8, kReverse));

    // N writes and deletes nothing.
    EXPECT_EQ(edit("2d\r1\rd\r1\rq\rn"), "file utilities");
    EXPECT_EQ(read_file("B"), group_bytes(2));
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"A", "B", "C"}));

    // Y deletes the group that was chosen, by its slot.
    EXPECT_EQ(edit("2d\r1\rd\r1\rq\ry"), "file utilities");
    EXPECT_EQ(read_file("B"), "<missing>");
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"A", "C"}));
    EXPECT_EQ(read_file("A"), group_bytes(2));
    EXPECT_EQ(read_file("C"), group_bytes(2));
}

TEST_F(EditGroup, AddingTheFiftyFirstTicketKeepsTheFifty) {
    write_groups({"G"}, 50);
    EXPECT_EQ(edit("a\r" + typed({6, 5, 4, 3, 2, 1})), "script ended");
    EXPECT_EQ(working_group(session).tickets.size(), 51u);
    // 51 tickets take two pages: the list stops at the first page break.
    EXPECT_TRUE(shows(screen(), 4, 40, list_entry(27)));
    EXPECT_EQ(text_at(screen(), 23), " " + kMoreHint);
    EXPECT_EQ(edit("a\r" + typed({6, 5, 4, 3, 2, 1}) + "M\r"), "script ended");
    EXPECT_TRUE(shows(screen(), 9, 40, list_entry(51, row_of({1, 2, 3, 4, 5, 6}))));

    EXPECT_EQ(edit("a\r" + typed({6, 5, 4, 3, 2, 1}) + "q\ry"), "file utilities");
    std::vector<int> fifty;
    for (int i = 1; i <= 50; ++i)
        fifty.push_back(i);
    EXPECT_EQ(read_file("G"), bytes_of(tickets_of(fifty, {row_of({1, 2, 3, 4, 5, 6})})));
}

TEST_F(EditGroup, AnAddedTicketLeftWithoutNumbersIsNeverSaved) {
    write_groups({"G"}, 2);
    EXPECT_EQ(edit("a\r" + typed({7, 0}) + "q"), "script ended");
    // The add is a change, so the quit asks; the empty ticket is not counted.
    EXPECT_TRUE(shows(screen(), 12, 2, "File G has been changed...Save Changes?"));
    EXPECT_EQ(working_group(session).tickets.size(), 2u);
    EXPECT_EQ(edit("a\r" + typed({7, 0}) + "qy"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(2));

    // An empty group that gains no ticket is still empty at the quit.
    write_groups({"G"}, 0);
    EXPECT_EQ(edit("a\r0\rq"), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 2, "File G is empty...Delete This File"));
    EXPECT_EQ(edit("a\r0\rqn"), "file utilities");
    EXPECT_EQ(read_file("G"), group_bytes(0));
}

TEST_F(EditGroup, AHandDamagedGroupFileIsEditedAndSavedWellFormed) {
    // The count says 5; the file holds one whole ticket, one ticket of garbage and a long text,
    // and the first number of a third.
    const std::string long_text(200, '7');
    std::string bytes = "5\r\n";
    for (const std::string& text : numbered_ticket(1))
        bytes += "\"" + text + "\"\r\n";
    for (const char* text : {"x7", " 8", "  12  ", "-3", "7.5"})
        bytes += "\"" + std::string(text) + "\"\r\n";
    bytes += long_text + "\r\n\" 9\"\r\n";
    write_file("lotlist", directory_bytes({"G"}));
    write_file("G", bytes);

    EXPECT_EQ(edit(""), "script ended");
    EXPECT_TRUE(shows(screen(), 4, 2, list_entry(1)));
    EXPECT_TRUE(shows(screen(), 5, 2, " 2 . x7- 8-  12  --3-7.5-777"));
    EXPECT_TRUE(shows(screen(), 4, 40, " 4 . -----"));
    EXPECT_TRUE(shows(screen(), 5, 40, " 5 . -----"));

    // Editing ticket 3 and saving drops the two tickets that hold nothing; the others stay
    // as they were read.
    EXPECT_EQ(edit("3\r" + typed({3, 2, 1, 4, 5, 6}) + "q\ry"), "file utilities");
    EXPECT_EQ(read_file("G"),
              bytes_of({numbered_ticket(1), TicketRow{"x7", " 8", "  12  ", "-3", "7.5", long_text},
                        row_of({1, 2, 3, 4, 5, 6})}));
    session.reset_working_state();
    read_group_file(session, "G");
    EXPECT_EQ(working_group(session).tickets.size(), 3u);

    // A file without a usable count goes to the recovery before anything is shown.
    write_file("G", "many\r\n\" 1\"\r\n");
    EXPECT_EQ(edit(""), "failure");
    EXPECT_EQ(failure->notice, "");
}

TEST_F(EditGroup, TheFileUtilitiesMenuAndItsWaysBack) {
    write_groups({"A", "B"}, 2);
    console.type("x");
    EXPECT_EQ(run(file_utilities_menu), "script ended");
    EXPECT_TRUE(shows(screen(), 2, 33, "FILE UTILITIES"));
    EXPECT_TRUE(shows(screen(), 6, 2, "1. EDIT GROUP FILE"));
    EXPECT_TRUE(shows(screen(), 8, 2, "2. PRINT GROUP FILE"));
    EXPECT_TRUE(shows(screen(), 10, 2, "3. DELETE GROUP FILE"));
    EXPECT_TRUE(shows(screen(), 23, 25, session.profile.main_menu_hint));

    struct Case {
        const char* keys;
        const char* went;
        int row;
        int column;
        const char* text;
    } cases[] = {
        // Abandoning the choice of a group goes back to this menu from every item.
        {"1\r", "file utilities", 0, 0, ""},
        {"2\r", "file utilities", 0, 0, ""},
        {"3\r", "file utilities", 0, 0, ""},
        {"12", "script ended", 2, 25, "EDIT GROUP TICKETS LIST FOR B"},
        {"22", "script ended", 12, 20, "PRINTING GROUP TICKETS LIST FOR B"},
        {"3", "script ended", 2, 35, "DELETE FILE"},
        {"\r", "main", 0, 0, ""},
    };
    for (const Case& c : cases) {
        session.reset_working_state();
        console.type(c.keys);
        EXPECT_EQ(run(file_utilities_menu), c.went) << c.keys;
        if (c.row > 0) {
            EXPECT_TRUE(shows(screen(), c.row, c.column, c.text)) << c.keys;
        }
    }
    EXPECT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"A", "B"}));
}

}  // namespace
}  // namespace varko
