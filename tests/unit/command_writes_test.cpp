// The commands that write, stopped or failed at every step of their writes. A command killed at
// any step and run again leaves the folder as one whole run leaves it; a command that fails at
// any step (a full or failing disk) and exits 1 has changed nothing. The file layer counts the
// steps (create, write, flush, rename, remove, truncate) and stops or fails the chosen one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "core/built_in_games.h"
#include "core/win_list_record.h"
#include "platform/files.h"
#include "support/data_files.h"
#include "support/history_fixture.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// Every file of the folder as the program reads it: the win list up to the records its count
// gives (a torn record past them is never read), the others whole. Lock and temporary files are
// the program's own business.
using FolderState = std::map<std::string, std::string>;

FolderState folder_state(const fs::path& folder, const std::string& win_list) {
    FolderState state;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == lock_file_name || name.starts_with(".varko-")) continue;
        std::string bytes = file_bytes(entry.path());
        if (name == win_list && !bytes.empty()) {
            const int count = decode_record(bytes).record_count;
            bytes.resize(std::min(
                bytes.size(), static_cast<std::size_t>(std::max(count, 0)) * kWinListRecordBytes));
        }
        state[name] = bytes;
    }
    return state;
}

struct Scenario {
    const char* name;
    std::function<void(const fs::path&)> set_up;
    std::vector<std::string> arguments;  // "HISTORY" stands for the history file's path
};

// A folder used before: the directory, two groups, a win list of one entry, a hot list, an
// earlier import kept.
void used_folder(const fs::path& folder) {
    write_file(folder / "lotlist", directory_bytes({"SMITHS", "Jones"}));
    write_file(folder / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}, {1, 3, 11, 19, 40, 42}}));
    write_file(folder / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
    write_file(folder / "history.csv", kHistoryFixture);
    write_file(folder / "old.csv", "1982-05-01,1,2,3,4,5,6,7\r\n");
    write_file(folder / "hotlist",
               hot_list_bytes(49, {{1, 4}, {2, 4}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    std::string counts = "counts,0000000000000000";
    for (int n = 1; n <= 49; ++n)
        counts += n <= 2 ? ",4" : n <= 6 ? ",1" : ",0";
    write_file(folder / "hotdraws", "1982-05-01,1,2,3,4,5,6,7,history\r\n" + counts + "\r\n");
    write_file(folder / "winlst",
               std::string(kWinListRecordBytes, ' ').replace(0, 4, "\1\0\0\0", 4));
}

// A folder of groups alone: every file the command writes is new.
void new_folder(const fs::path& folder) {
    write_file(folder / "lotlist", directory_bytes({"SMITHS", "Jones"}));
    write_file(folder / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}, {1, 3, 11, 19, 40, 42}}));
    write_file(folder / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
    write_file(folder / "history.csv", kHistoryFixture);
}

// A folder of groups and a file of tickets to make a group of.
void with_tickets(const fs::path& folder) {
    new_folder(folder);
    write_file(folder / "tickets.txt", "Tickets\r\n44 38 25 19 11 3\r\n1,2,3,4,5,6\r\n");
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all{
        {"check --record --log into a new folder",
         new_folder,
         {"check", "--all", "3", "11", "19", "25", "38", "2", "44", "--record", "--log"}},
        {"check --record --log into a used folder",
         used_folder,
         {"check", "SMITHS", "3", "11", "19", "25", "38", "2", "44", "--record", "--log"}},
        {"check --record into a new folder",
         new_folder,
         {"check", "Jones", "1", "2", "3", "4", "5", "6", "7", "--record"}},
        {"hotlist import into a new folder", new_folder, {"hotlist", "import", "HISTORY"}},
        {"hotlist import into a used folder", used_folder, {"hotlist", "import", "HISTORY"}},
        {"hotlist import --replace", used_folder, {"hotlist", "import", "HISTORY", "--replace"}},
        {"group import of a new group", with_tickets, {"group", "import", "Office", "TICKETS"}},
        {"group import --replace",
         with_tickets,
         {"group", "import", "Jones", "TICKETS", "--replace"}},
        {"check --record --log --date into a used folder",
         used_folder,
         {"check", "SMITHS", "3", "11", "19", "25", "38", "2", "44", "--record", "--log", "--date",
          "1982-06-19"}},
    };
    return all;
}

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

struct CommandWrites : ::testing::TestWithParam<Scenario> {
    CommandRun run() {
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& word : arguments)
            if (word == "HISTORY")
                word = (folder->path / "history.csv").string();
            else if (word == "TICKETS")
                word = (folder->path / "tickets.txt").string();
        return run_command(game, DataFolder(folder->path), clock, 1, arguments);
    }
    void fresh_folder() {
        folder.emplace();
        GetParam().set_up(folder->path);
    }
    FolderState state() const { return folder_state(folder->path, game.win_list_file); }

    std::optional<TempFolder> folder;
    FakeClock clock;
    const Game& game = lotto_game();
};

std::string scenario_name(const ::testing::TestParamInfo<Scenario>& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandWrites, ::testing::ValuesIn(scenarios()), scenario_name);

// The steps of one whole run, and the folder it leaves.
long whole_run(CommandWrites& test, FolderState& after) {
    test.fresh_folder();
    const WriteSteps counted;
    const CommandRun whole = test.run();
    EXPECT_EQ(whole.status, 0) << whole.errors;
    after = test.state();
    return counted.taken();
}

TEST_P(CommandWrites, AKilledRunRunAgainEndsAsOneWholeRun) {
    FolderState whole;
    const long steps = whole_run(*this, whole);
    ASSERT_GT(steps, 0);
    int diverged = 0;
    for (long k = 0; k < steps; ++k) {
        fresh_folder();
        {
            const WriteSteps limit(k);
            EXPECT_THROW(run(), WriteStopped) << "step " << k;
        }
        const CommandRun again = run();
        EXPECT_EQ(again.status, 0) << "killed at step " << k << ": " << again.errors;
        const bool same = state() == whole;
        EXPECT_TRUE(same) << "killed at step " << k << " of " << steps;
        diverged += same ? 0 : 1;
    }
    std::cout << GetParam().name << ": " << diverged << " of " << steps
              << " kills then a re-run differ from one whole run\n";
}

TEST_P(CommandWrites, ARunThatFailsAtAnyStepChangesNothing) {
    FolderState whole;
    const long steps = whole_run(*this, whole);
    int changed = 0;
    int failed = 0;
    for (long k = 0; k < steps; ++k) {
        fresh_folder();
        const FolderState before = state();
        CommandRun result;
        {
            const WriteSteps fail_at(k, WriteSteps::Ending::Fails);
            result = run();
        }
        // A failed flush of the folder keeps the rename: the run is whole.
        if (result.status == 0) {
            EXPECT_EQ(state(), whole) << "failed at step " << k << ", status 0";
            continue;
        }
        ++failed;
        EXPECT_EQ(result.status, 1) << "failed at step " << k;
        EXPECT_NE(result.errors.find("Input/output error"), std::string::npos) << result.errors;
        const bool same = state() == before;
        EXPECT_TRUE(same) << "failed at step " << k << ": " << result.errors;
        changed += same ? 0 : 1;
    }
    EXPECT_GT(failed, 0);
    std::cout << GetParam().name << ": " << changed << " of " << failed
              << " failed runs changed the folder\n";
}

}  // namespace
}  // namespace varko::testing
