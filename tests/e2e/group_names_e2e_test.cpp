// How the commands find the group a script names, as the real programs of both editions: the
// exact name first, another letter case only where it finds one group, and two groups that differ
// only in case refused as ambiguous rather than one taken for the other.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

struct GroupNamesEndToEnd : EditionTest {
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file,
                   directory_bytes({"SMITHS", "smiths", "Jones"}));
        write_file(folder.path / "SMITHS", group_bytes({{1, 2, 3, 4, 5, 6}}));
        write_file(folder.path / "smiths",
                   group_bytes({{1, 2, 3, 4, 5, 7}, {8, 9, 10, 11, 12, 13}}));
        write_file(folder.path / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
    }
    Captured run(const std::vector<std::string>& arguments) {
        return run_captured(GetParam().program, arguments, folder.path);
    }

    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, GroupNamesEndToEnd, ::testing::ValuesIn(editions()),
                         edition_name);

TEST_P(GroupNamesEndToEnd, TheExactNameFirstThenOneGroupInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"list", "SMITHS", "--csv"}, "ticket,n1,n2,n3,n4,n5,n6\n1,1,2,3,4,5,6\n"},
        {{"list", "smiths", "--csv"},
         "ticket,n1,n2,n3,n4,n5,n6\n1,1,2,3,4,5,7\n2,8,9,10,11,12,13\n"},
        {{"list", "JONES", "--csv"}, "ticket,n1,n2,n3,n4,n5,n6\n1,6,7,8,9,10,11\n"},
        // The lower-case group's ticket holds 7, the upper-case one's 6: each check finds its own.
        {{"check", "smiths", "1", "2", "3", "4", "5", "7", "20", "--csv"},
         "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\nsmiths,1,1,2,3,4,5,7,6,6\n"},
        {{"check", "SMITHS", "1", "2", "3", "4", "5", "7", "20", "--csv"},
         "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\nSMITHS,1,1,2,3,4,5,6,5,5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const Captured result = run(c.arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST_P(GroupNamesEndToEnd, ANameTwoGroupsShareInAnotherCaseIsRefusedNamingBoth) {
    const Edition& edition = GetParam();
    const std::string program = std::filesystem::path(edition.program).filename().string();
    const std::string refusal = program +
                                ": group 'Smiths' is ambiguous: " + edition.directory_file +
                                " lists 'SMITHS', 'smiths'; give the name exactly\n";
    const std::vector<std::vector<std::string>> commands{
        {"list", "Smiths"},
        {"check", "Smiths", "1", "2", "3", "4", "5", "6", "7", "--record", "--log"},
        {"backtest", "Smiths", "history.csv"},
    };
    for (const std::vector<std::string>& arguments : commands) {
        SCOPED_TRACE(arguments[0]);
        const Captured result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors, refusal);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / edition.win_list_file));
    EXPECT_FALSE(std::filesystem::exists(folder.path / edition.hot_list_file));
}

}  // namespace
}  // namespace varko::testing
