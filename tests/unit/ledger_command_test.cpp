// The ledger command run in-process on a test folder: a crash at every step of writing the
// journal leaves it as it was or as the command leaves it, an unfinished last line is left out
// and removed by the next change, and a journal that is damaged or a group that takes its name
// stops every verb with nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "core/built_in_games.h"
#include "core/ledger_journal.h"
#include "platform/files.h"
#include "support/data_files.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko::testing {
namespace {

// Runs the ledger command as a user would, on a folder with two groups, and judges it by status,
// output, error text and the bytes of the journal. The journal is one file shared by all groups,
// so what spoils it for one stops the others as well. SetUp lists the groups and writes their
// files; ledger() runs a command and must() also expects it to succeed. The crash test replays a
// command with a limit on its write steps, while the other tests put journals or group lists in
// place by hand.
struct LedgerCommandTest : ::testing::Test {
    void SetUp() override {
        write_file(folder.path / game.directory_file, directory_bytes({"SMITHS", "Jones"}));
        write_file(folder.path / "SMITHS", group_bytes({{1, 2, 3, 4, 5, 6}}));
        write_file(folder.path / "Jones", group_bytes({{1, 2, 3, 4, 5, 6}}));
    }
    CommandRun ledger(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ledger");
        return run_command(game, DataFolder(folder.path), clock, 60, arguments);
    }
    CommandRun must(std::vector<std::string> arguments) {
        const CommandRun run = ledger(arguments);
        // Not fatal: the test goes on after a failed command, with its error text in the report.
        EXPECT_EQ(run.status, 0) << run.errors;
        return run;
    }
    // A journal that does not exist comes back as the text <missing>, which the tests compare like
    // any other content.
    std::string journal() const { return file_bytes(folder.path / "ledger"); }

    TempFolder folder;
    FakeClock clock;
    const Game& game = lotto_game();
};

TEST_F(LedgerCommandTest, ACrashAtEveryWriteStepLeavesTheJournalBeforeOrAfter) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> before;  // run first, in full
        std::string tail;                              // an unfinished line left after them
        std::vector<std::string> command;
    } cases[] = {
        {"the first entry makes the journal", {}, "", {"SMITHS", "join", "Ann"}},
        {"an entry appended",
         {{"SMITHS", "join", "Ann", "2"}, {"Jones", "join", "Bob"}},
         "",
         {"SMITHS", "stake", "3.01"}},
        {"an unfinished line removed first",
         {{"SMITHS", "join", "Ann"}},
         "SMITHS\t2\t1992-10-15\tpay\tAnn\t5",
         {"SMITHS", "pay", "Ann", "7.50"}},
    };
    // Each case first runs the command undisturbed to learn its number of write steps and its
    // final journal. It then repeats the command from the old journal, stopped after 0, 1, 2 and
    // so on up to one step short of the full number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.path / "ledger");
        for (const auto& command : c.before)
            must(command);
        // Appended without a line end, as a write cut short would leave it.
        if (!c.tail.empty()) write_file(folder.path / "ledger", journal() + c.tail);
        const std::string old_journal = journal();
        const std::string old_entries = must({"SMITHS", "entries", "--csv"}).out;
        long steps = 0;
        {
            // The inner block ends the counting before the entries are read below.
            const WriteSteps counted;
            must(c.command);
            steps = counted.taken();
        }
        const std::string new_journal = journal();
        const std::string new_entries = must({"SMITHS", "entries", "--csv"}).out;
        // If both listings were equal, the check after each crash would prove nothing.
        ASSERT_NE(new_entries, old_entries);
        // With no steps counted, the loop below would never run.
        ASSERT_GT(steps, 0);
        for (long k = 0; k < steps; ++k) {
            write_file(folder.path / "ledger", old_journal);
            // The line above has just written the marker text into a file, so the file is removed
            // to restore the real state, no journal.
            if (old_journal == "<missing>") std::filesystem::remove(folder.path / "ledger");
            {
                const WriteSteps limit(k);
                // The limit ends with its block, so the commands that follow can write freely.
                EXPECT_THROW(ledger(c.command), WriteStopped) << "step " << k;
            }
            const std::string entries = must({"SMITHS", "entries", "--csv"}).out;
            // Listings are compared, not journals, because a crash may leave an unfinished line
            // that the listing leaves out.
            EXPECT_TRUE(entries == old_entries || entries == new_entries) << "step " << k;
            // The next run converges on the journal a run without the crash leaves.
            if (entries == old_entries) must(c.command);
            // The command is repeated only when its entry is absent; repeating it after a
            // completed write would enter it twice.
            EXPECT_EQ(journal(), new_journal) << "step " << k;
        }
    }
}

TEST_F(LedgerCommandTest, AnUnfinishedLastLineIsLeftOutAndRemovedByTheNextChange) {
    must({"SMITHS", "join", "Ann", "--date", "1992-01-01"});
    const std::string whole = journal();
    const std::string line = "SMITHS\t2\t1992-01-02\tpay\tAnn\t20.00\r\n";
    // Stops one byte short of the whole line. The longest cut ends in CR without LF and still
    // counts as unfinished, although its amount is complete.
    for (std::size_t cut = 1; cut < line.size(); ++cut) {
        SCOPED_TRACE(cut);
        write_file(folder.path / "ledger", whole + line.substr(0, cut));
        // The group is found although its name is typed in lower case.
        const CommandRun balances = must({"smiths", "--csv"});
        EXPECT_EQ(balances.out,
                  "member,shares,paid,stakes,prizes,payouts,balance\n"
                  "Ann,1,0.00,0.00,0.00,0.00,0.00\n");
        EXPECT_EQ(balances.errors,
                  "lvarko: ledger:2: the last entry has no line end (a write that never "
                  "finished); it is left out, and the next change removes it\n");
        // A refusal says so too, and writes nothing.
        const CommandRun refused = ledger({"SMITHS", "payout", "Ann", "1"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.errors, balances.errors +
                                      "lvarko: a payout of 1.00 would take the balance of 'Ann', "
                                      "0.00, below zero\n");
        EXPECT_EQ(journal(), whole + line.substr(0, cut));
        must({"SMITHS", "pay", "Ann", "3", "--date", "1992-01-03"});
        // The new entry takes number 2 again, since the removed line never counted as an entry.
        EXPECT_EQ(journal(), whole + "SMITHS\t2\t1992-01-03\tpay\tAnn\t3.00\r\n");
    }
}

TEST_F(LedgerCommandTest, ADamagedJournalStopsEveryVerbAndNothingIsWritten) {
    must({"SMITHS", "join", "Ann"});
    // The bad line has its line end, so it is damage and not an unfinished write. A sound entry of
    // the other group follows it, yet commands for Jones are stopped too.
    const std::string damaged = journal() + "SMITHS\t2\t1992-10-15\tpay\tAnn\t1.005\r\n" +
                                "Jones\t1\t1992-10-15\tjoin\tBob\t1\r\n";
    write_file(folder.path / "ledger", damaged);
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"SMITHS"},
                                               {"Jones", "--csv"},
                                               {"SMITHS", "entries"},
                                               {"Jones", "export"},
                                               {"Jones", "join", "Cid"},
                                               {"SMITHS", "pay", "Ann", "1"}}) {
        const CommandRun run = ledger(arguments);
        EXPECT_EQ(run.status, 1) << arguments.size();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors, "lvarko: ledger:2: '1.005' is no amount\n");
    }
    EXPECT_EQ(journal(), damaged);
}

TEST_F(LedgerCommandTest, AGroupNamedAsTheJournalStopsTheLedgerCommands) {
    // Being listed is enough: no file is written for the group Ledger. The name is matched without
    // regard to case.
    write_file(folder.path / game.directory_file, directory_bytes({"SMITHS", "Ledger"}));
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"SMITHS"}, {"SMITHS", "join", "Ann"}, {"Ledger", "entries"}}) {
        const CommandRun run = ledger(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors,
                  "lvarko: lotlist lists a group named 'Ledger', the name of the ledgers' journal "
                  "file 'ledger': rename or delete that group to keep ledgers\n");
    }
    // The other edition's group of that name takes the same file.
    write_file(folder.path / game.directory_file, directory_bytes({"SMITHS"}));
    // The first edition's list was put right above, so this list alone can cause the refusal.
    write_file(folder.path / lottario_game().directory_file, directory_bytes({"ledger"}));
    const CommandRun other = ledger({"SMITHS", "join", "Ann"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.errors,
              "lvarko: lorlist lists a group named 'ledger', the name of the ledgers' journal "
              "file 'ledger': rename or delete that group to keep ledgers\n");
    // The refused join commands must not have created a journal.
    EXPECT_EQ(journal(), "<missing>");
}

TEST_F(LedgerCommandTest, AChangeIsDatedTodayUnlessADateIsGiven) {
    must({"SMITHS", "join", "Ann"});
    must({"SMITHS", "pay", "Ann", "5", "--date=1992-10-01"});
    must({"SMITHS", "pay", "Ann", "6", "--date", "1992-10-02"});
    // Entries are numbered in the order they are made, not by date: entry 2 is dated before entry
    // 1. Both spellings of the date option work, and the amount 5 is stored as 5.00.
    EXPECT_EQ(journal(),
              "SMITHS\t1\t1992-10-15\tjoin\tAnn\t1\r\n"
              "SMITHS\t2\t1992-10-01\tpay\tAnn\t5.00\r\n"
              "SMITHS\t3\t1992-10-02\tpay\tAnn\t6.00\r\n");
}

}  // namespace
}  // namespace varko::testing
