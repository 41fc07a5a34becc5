// The ticket list display in list and confirmation modes, page by page, and main-menu item 4
// and the printout that use it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "editions/edition.h"
#include "frame/recovery.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

using testing::colored;
using testing::GroupScreenTest;
using testing::list_entry;
using testing::shows;
using testing::text_at;

class TicketList : public GroupScreenTest {
  protected:
    std::string show(int count, TicketListMode mode, std::string_view keys) {
        session.reset_working_state();
        fill_tickets(count);
        console.type(keys);
        return run([mode](Session& s) { show_ticket_list(s, mode); });
    }
};

TEST_F(TicketList, NineteenLinesAPageInBothModes) {
    struct Case {
        int count;
        int spaces;      // page breaks passed with the space bar
        int first_line;  // the line at row 4
        int last_line;   // the last line of the page
        bool at_break;   // the page ends with the page-break prompt
    } cases[] = {
        {38, 0, 1, 19, false}, {39, 0, 1, 19, true},  {39, 1, 20, 20, false},
        {77, 0, 1, 19, true},  {77, 1, 20, 38, true}, {77, 2, 39, 39, false},
    };
    for (const TicketListMode mode : {TicketListMode::List, TicketListMode::Confirmation}) {
        const bool list = mode == TicketListMode::List;
        for (const Case& c : cases) {
            const std::string name = std::to_string(c.count) + " tickets, page " +
                                     std::to_string(c.spaces + 1) + (list ? ", list" : ", review");
            const std::string went = show(c.count, mode, std::string(c.spaces, ' '));
            EXPECT_EQ(went, c.at_break || list ? "script ended" : "returned") << name;
            expect_list_page(c.count, c.first_line, c.last_line, name);
            EXPECT_EQ(text_at(screen(), 24).empty(), !c.at_break) << name;
            const bool menu_prompt = list && !c.at_break;
            EXPECT_EQ(text_at(screen(), 23, 2), menu_prompt ? "Press <SPACE BAR> For Menu..." : "")
                << name;
        }
    }
}

TEST_F(TicketList, PageBreakPromptAndEnterThere) {
    // Enter ends the list at once: no menu prompt, no Space bar awaited.
    EXPECT_EQ(show(39, TicketListMode::List, "x\r"), "returned");
    EXPECT_EQ(text_at(screen(), 23), "");
    EXPECT_EQ(text_at(screen(), 24, 2),
              "Press <SPACE BAR> For More NUMBERS or Press <ENTER KEY> to Abort List");
    EXPECT_TRUE(colored(screen(), 24, 2, 6, kNormal));
    EXPECT_TRUE(colored(screen(), 24, 8, 11, kBlinking));
    EXPECT_TRUE(colored(screen(), 24, 19, 27, kNormal));
    EXPECT_TRUE(colored(screen(), 24, 46, 11, kReverse));
    EXPECT_TRUE(colored(screen(), 24, 57, 16, kNormal));

    // In the review, Enter ends the display at once and leaves the page for the caller.
    EXPECT_EQ(show(77, TicketListMode::Confirmation, " \r"), "returned");
    EXPECT_TRUE(shows(screen(), 4, 2, list_entry(20)));
    EXPECT_TRUE(shows(screen(), 24, 2, "Press "));
    EXPECT_TRUE(console.script_empty());
}

TEST_F(TicketList, AnEmptyGroupShowsOnlyItsHeadingAndTheMenuPrompt) {
    write_groups({"EMPTY"}, 0);
    console.type(" ");
    EXPECT_EQ(run(list_group_numbers), "main");
    EXPECT_EQ(text_at(screen(), 2, 27), "GROUP TICKETS LIST FOR EMPTY");
    for (int row = 3; row <= 22; ++row)
        EXPECT_EQ(text_at(screen(), row), "") << row;
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu..."));
}

TEST_F(TicketList, ListGroupNumbersOfAChosenGroup) {
    write_groups({"SMITHS", "JONES"}, 3);
    console.type("2x");
    EXPECT_EQ(run(list_group_numbers), "script ended");
    EXPECT_EQ(text_at(screen(), 2), std::string(26, ' ') + "GROUP TICKETS LIST FOR JONES");
    EXPECT_TRUE(colored(screen(), 2, 27, 28, kReverse));
    EXPECT_TRUE(shows(screen(), 4, 2, list_entry(1)));
    EXPECT_TRUE(shows(screen(), 4, 40, list_entry(3)));
    EXPECT_TRUE(shows(screen(), 5, 2, list_entry(2)));
    EXPECT_TRUE(colored(screen(), 23, 2, 29, kReverse));
    EXPECT_TRUE(colored(screen(), 4, 2, 20, kNormal));
    EXPECT_EQ(console.bells, 0);
}

TEST_F(TicketList, PrintingAGroupHandsOneJobToThePrinter) {
    write_groups({"SMITHS"}, 3);
    console.type("x");
    EXPECT_EQ(run(print_group_file), "script ended");
    EXPECT_TRUE(shows(screen(), 12, 20, "PRINTING GROUP TICKETS LIST FOR SMITHS"));
    EXPECT_TRUE(colored(screen(), 12, 20, 38, kBlinking));
    EXPECT_TRUE(shows(screen(), 23, 2, "Press <SPACE BAR> For Menu..."));
    EXPECT_TRUE(colored(screen(), 23, 2, 29, kReverse));
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], printout_bytes(working_group(session).tickets));
    EXPECT_EQ(printer.jobs[0].substr(0, 2), "\r\n");

    console.type(" ");
    EXPECT_EQ(run(print_group_file), "main");
    EXPECT_EQ(printer.jobs.size(), 2u);
}

TEST_F(TicketList, APrinterThatIsNotReadyGoesToTheRecovery) {
    write_groups({"SMITHS"}, 3);
    printer.ready = false;
    EXPECT_EQ(run(print_group_file), "failure");
    EXPECT_EQ(failure->notice, kPrinterNotReady);
    EXPECT_EQ(failure->detail, printer.reason);
    EXPECT_TRUE(printer.jobs.empty());
}

// Sets the PATH to one folder while alive.
class PathOf {
  public:
    explicit PathOf(const std::filesystem::path& folder) {
        const char* before = std::getenv("PATH");
        saved_ = before ? before : "";
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~PathOf() { ::setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

// The printout through the real printer layer, with a stand-in `lp` as the only one on the
// PATH, which keeps what it is given.
TEST_F(TicketList, ThePrintoutReachesLpAsOneJob) {
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directory(bin);
    const PathOf path_of_stand_in(bin);
    const auto spooler = make_spooler_printer();
    Platform real{clock, random, *spooler, starter, DataFolder(folder_)};
    Session printing(session.profile, console, real);
    add_feature_set_up(printing);
    printing.set_up_working_state();
    write_groups({"SMITHS"}, 3);

    // No lp at all: the printer is not ready.
    EXPECT_EQ(run([&](Session&) { return print_group_file(printing); }), "failure");
    EXPECT_EQ(failure->kind, FailureKind::PrinterNotReady);

    std::ofstream(bin / "lp") << "#!/bin/sh\n/bin/cat > \"$0.job\"\n";
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    console.type(" ");
    EXPECT_EQ(run([&](Session&) { return print_group_file(printing); }), "main");
    // The bytes themselves are checked in the printout's unit test; here they arrive unchanged.
    EXPECT_EQ(testing::file_bytes(bin / "lp.job"), printout_bytes(working_group(printing).tickets));
    EXPECT_EQ(working_group(printing).tickets.size(), 3u);
}

}  // namespace
}  // namespace varko
