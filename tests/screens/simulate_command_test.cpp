// The simulate command against the QUICK PICK simulation screen: the same tickets and a source
// of the same seed give the screen's tallies, winnings and return, in both editions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/random.h"
#include "editions/edition.h"
#include "numbers/simulation.h"
#include "screens/groups_fixture.h"

namespace varko {
namespace {

class SimulateCommandInEachEdition : public testing::InEachEdition<testing::GroupScreenTest> {};
INSTANTIATE_TEST_SUITE_P(Editions, SimulateCommandInEachEdition, testing::each_edition(),
                         testing::edition_name);

// The figures of a row as numbers, the "$" and "%" taken off: row 4 holds the five tallies and
// the winnings, row 22 the return.
std::vector<long long> figures(const std::string& row) {
    std::string text = row;
    for (char& c : text) {
        if (c < '0' || c > '9') c = ' ';
    }
    std::istringstream in(text);
    std::vector<long long> values;
    for (long long value = 0; in >> value;)
        values.push_back(value);
    return values;
}

TEST_P(SimulateCommandInEachEdition, TheSameSeedAndTicketsGiveTheScreensTallies) {
    // A ticket in order, one out of order (the scan finds fewer of it), and tickets near each
    // other so that the larger prizes come up in a few thousand draws.
    const std::vector<std::vector<int>> tickets{{1, 2, 3, 4, 5, 6},       {6, 5, 4, 3, 2, 1},
                                                {2, 3, 4, 5, 6, 7},       {3, 4, 5, 6, 7, 8},
                                                {10, 11, 12, 13, 14, 15}, {1, 3, 5, 7, 9, 11}};
    write_file(session.profile.directory_file, testing::directory_bytes({"TESTED"}));
    write_file("TESTED", testing::group_bytes(tickets));
    for (const std::uint64_t seed : {1ULL, 20261225ULL, 18446744073709551615ULL}) {
        SCOPED_TRACE(seed);
        RepeatableRandom seeded(seed);
        testing::TestConsole keys(clock);
        Platform seeded_platform{clock, seeded, printer, starter, DataFolder(folder_)};
        Session run(*GetParam(), keys, seeded_platform);
        add_feature_set_up(run);
        run.set_up_working_state();
        // The group numbers of the TEST MENU (the one group is taken), then the draw count.
        keys.type("2");
        keys.type_line("3000");
        EXPECT_EQ(testing::run_screen(run, test_menu), "script ended");
        const std::vector<long long> shown = figures(keys.screen().row_text(4));
        const std::vector<long long> shown_return = figures(keys.screen().row_text(22));
        ASSERT_EQ(shown.size(), 6U) << keys.screen().row_text(4);
        ASSERT_EQ(shown_return.size(), 1U) << keys.screen().row_text(22);

        const CommandRun command =
            run_command(*GetParam(), DataFolder(folder_), clock, 60,
                        std::vector<std::string>{"simulate", "TESTED", "--draws", "3000", "--seed",
                                                 std::to_string(seed), "--csv"});
        ASSERT_EQ(command.status, 0) << command.errors;
        std::istringstream lines(command.out);
        std::string head, record;
        std::getline(lines, head);
        std::getline(lines, record);
        const std::vector<long long> printed = figures(record);
        // draws, tickets, the five tallies, winnings, stake, return, expected return (2 parts).
        ASSERT_EQ(printed.size(), 12U) << record;
        EXPECT_EQ(printed[0], 3000);
        EXPECT_EQ(printed[1], 6);
        EXPECT_EQ(std::vector<long long>(printed.begin() + 2, printed.begin() + 8), shown)
            << record << "\n"
            << keys.screen().row_text(4);
        EXPECT_EQ(printed[8], 3000 * 6);
        EXPECT_EQ(printed[9], shown_return[0]);
    }
}

}  // namespace
}  // namespace varko
