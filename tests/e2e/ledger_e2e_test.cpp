// The ledger command run as the real programs of both editions: a made-up season whose balances
// are worked out here by hand, every verb and every refusal, two programs appending at once,
// and the export read by the real hledger and ledger.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/data_files.h"
#include "support/pty_editions.h"
#include "support/temp_folder.h"

namespace varko::testing {
namespace {

// Checks the ledger command from outside: each call starts a separate process in a temporary
// folder, so the files there are the only state that passes from one call to the next. The fixture
// lists two groups before each test; the tests build a history with must(), then compare exit
// status, both output streams and the raw journal. Entry numbers follow from the order of the
// calls, so later cancels and expected rows depend on the sequence before them. The last test
// exports the journal, lets two accounting tools add it up and turns their account names back into
// members.
struct LedgerEndToEnd : EditionTest {
    void SetUp() override {
        write_file(folder.path / GetParam().directory_file, directory_bytes({"SMITHS", "Jones"}));
        write_file(folder.path / "SMITHS", group_bytes({{3, 11, 19, 25, 38, 44}}));
        write_file(folder.path / "Jones", group_bytes({{6, 7, 8, 9, 10, 11}}));
    }
    // Takes its arguments by value, since the command word is put in front of them and the
    // caller's list must stay as it was.
    Captured ledger(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "ledger");
        return run_captured(GetParam().program, arguments, folder.path);
    }
    // For steps that have to succeed before the rest of a test means anything. The ASSERT macros
    // return from this function alone, so after a failure the calling test runs on with the
    // failure recorded. The list needs at least two arguments, because arguments[1], the action
    // after the group, goes into the message.
    void must(const std::vector<std::string>& arguments) {
        const Captured run = ledger(arguments);
        ASSERT_EQ(run.status, 0) << arguments[1] << ": " << run.errors;
        ASSERT_EQ(run.errors, "");
    }
    // The raw bytes, so that a comparison of two readings shows any change at all.
    std::string journal() { return file_bytes(folder.path / "ledger"); }
    // The bare file name of the binary, which is how the messages on standard error begin.
    std::string program() const {
        return std::filesystem::path(GetParam().program).filename().string();
    }

    // GoogleTest builds a new fixture for each test, so no ledger is carried from one test or
    // edition to another.
    TempFolder folder;
};
INSTANTIATE_TEST_SUITE_P(Editions, LedgerEndToEnd, ::testing::ValuesIn(editions()), edition_name);

// Seven members of one share each pay 20.00; stakes of 1.00 a share every draw; a prize of 3
// numbers (10.00) among seven; Ann to two shares; Gus leaves and is paid out; a mistaken pay
// cancelled; a stake that does not divide.
void play_season(LedgerEndToEnd& test) {
    // The order here is the order of joining, which decides who gets a left-over cent when the
    // rests are equal.
    const std::vector<std::string> members{"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus"};
    // Entries 1 to 7. The group is written in small letters here and in capitals below, and both
    // have to reach the same ledger.
    for (const std::string& member : members)
        test.must({"smiths", "join", member, "--date", "2026-01-03"});
    // Entries 8 to 14, 140.00 together.
    for (const std::string& member : members)
        test.must({"SMITHS", "pay", member, "20", "--date", "2026-01-03"});
    test.must({"SMITHS", "pay", "Bob", "200.00", "--date", "2026-01-05"});  // entry 15
    // The cancel becomes entry 16 and leaves entry 15 in the list, so the next number is 17.
    test.must({"SMITHS", "cancel", "15", "--date", "2026-01-06"});
    test.must({"SMITHS", "stake", "7", "--date", "2026-01-07"});
    test.must({"SMITHS", "stake", "7.00", "--date", "2026-01-10"});
    // Entry 19, won while seven members hold one share each. Gus keeps his part of it though he
    // leaves later.
    test.must({"SMITHS", "prize", "10", "--date", "2026-01-10"});
    // A second join sets the number of shares and does not add to it: Ann has 2 from here, not 3.
    // The next stake of 8 is then 1.00 for each of 2 + 6 shares.
    test.must({"SMITHS", "join", "Ann", "2", "--date", "2026-01-12"});
    test.must({"SMITHS", "stake", "8", "--date", "2026-01-14"});
    // After this 7 shares are left, Ann's 2 and five of 1, so the stake of 7 below still divides
    // evenly.
    test.must({"SMITHS", "leave", "Gus", "--date", "2026-01-15"});
    test.must({"SMITHS", "stake", "7", "--date", "2026-01-17"});
    // Gus's whole balance: 20.00 - 3.00 + 1.42 = 18.42. A cent more would be refused, since a
    // payout may not take a balance below zero.
    test.must({"SMITHS", "payout", "Gus", "18.42", "--date", "2026-01-20"});
    test.must({"SMITHS", "stake", "10", "--date", "2026-01-21"});
}

// Plays the season once and reads it in four forms: the balances as CSV and as a table, then the
// entries as CSV and as a table.
TEST_P(LedgerEndToEnd, ASeasonEndsWithTheBalancesWorkedOutByHand) {
    const Captured empty = ledger({"smiths", "--csv"});
    EXPECT_EQ(empty.status, 0) << empty.errors;
    EXPECT_EQ(empty.out, "member,shares,paid,stakes,prizes,payouts,balance\n");
    EXPECT_EQ(journal(), "<missing>");  // reading writes nothing
    play_season(*this);
    // The prize: 1000 cents * 1/7 is 142 rest 6 for each; the 6 cents left go to the first six
    // in the order of joining, so Gus has 1.42. The last stake, 10.00 among Ann's 2 shares and
    // five of 1: Ann 2000/7 = 285 rest 5, the others 1000/7 = 142 rest 6; the 5 cents left go to
    // the larger rests, Bob to Fay: 1.43 each, Ann 2.85.
    // Ann:     paid 20, stakes 1 + 1 + 2 + 2 + 2.85 = 8.85, prize 1.43: 12.58.
    // Bob-Fay: paid 20 (Bob's 200 cancelled), stakes 1 + 1 + 1 + 1 + 1.43 = 5.43, prize 1.43:
    //          16.00.
    // Gus:     paid 20, stakes 1 + 1 + 1 = 3, prize 1.42, paid out 18.42: 0.00.
    const Captured csv = ledger({"SMITHS", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    // The whole output is compared, so an extra or missing row fails too. Gus stays listed with 0
    // shares after leaving, and Bob's cancelled 200.00 counts in no column.
    EXPECT_EQ(csv.out,
              "member,shares,paid,stakes,prizes,payouts,balance\n"
              "Ann,2,20.00,8.85,1.43,0.00,12.58\n"
              "Bob,1,20.00,5.43,1.43,0.00,16.00\n"
              "Cid,1,20.00,5.43,1.43,0.00,16.00\n"
              "Dee,1,20.00,5.43,1.43,0.00,16.00\n"
              "Eve,1,20.00,5.43,1.43,0.00,16.00\n"
              "Fay,1,20.00,5.43,1.43,0.00,16.00\n"
              "Gus,0,20.00,3.00,1.42,18.42,0.00\n");
    // Cash: 140 paid - 39 staked + 10 won - 18.42 paid out = 92.58.
    const Captured plain = ledger({"SMITHS"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    // The plain table is searched for single rows, padding included; the text around them is not
    // fixed here.
    EXPECT_NE(plain.out.find("Gus          0     20.00      3.00      1.42     18.42      0.00\n"),
              std::string::npos)
        << plain.out;
    // The columns add up to the cent: stakes 8.85 + 5 * 5.43 + 3.00 = 39.00, prizes 6 * 1.43 +
    // 1.42 = 10.00, balances 12.58 + 5 * 16.00 + 0.00 = 92.58.
    EXPECT_NE(plain.out.find("total        7    140.00     39.00     10.00     18.42     92.58\n"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("\nCash of the group: 92.58\n"), std::string::npos) << plain.out;

    // The other group's ledger is apart.
    EXPECT_EQ(ledger({"jones", "--csv"}).out, "member,shares,paid,stakes,prizes,payouts,balance\n");

    const Captured entries = ledger({"SMITHS", "entries", "--csv"});
    ASSERT_EQ(entries.status, 0) << entries.errors;
    std::istringstream lines(entries.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // Fatal, because the fixed indexes below, up to 18, would read past the end of a shorter list.
    ASSERT_GT(rows.size(), 20U);
    EXPECT_EQ(rows[0], "entry,date,kind,member,shares,amount,cancels,cancelled_by");
    // With the heading in row 0 and one row for each entry up to 16, row number and entry number
    // agree until the first stake.
    EXPECT_EQ(rows[1], "1,2026-01-03,join,Ann,1,,,");
    // A cancel is told from both sides: row 15 ends with 16, the entry that cancelled it, and row
    // 16 repeats the member and amount and names 15.
    EXPECT_EQ(rows[15], "15,2026-01-05,pay,Bob,,200.00,,16");
    EXPECT_EQ(rows[16], "16,2026-01-06,cancel,Bob,,200.00,15,");
    EXPECT_EQ(rows[17], "17,2026-01-07,stake,,,7.00,,");
    // The parts of a stake follow it under the same entry number, so from here the row index runs
    // ahead of the entry number.
    EXPECT_EQ(rows[18], "17,2026-01-07,part,Ann,,1.00,,");
    // Later rows are looked up by their whole text, since the part rows have shifted the
    // positions.
    const auto has = [&](const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    // The prize's left-over cents at work: Fay, sixth to join, gets the last of the six, and Gus,
    // seventh, gets none.
    EXPECT_TRUE(has("19,2026-01-10,part,Fay,,1.43,,"));
    EXPECT_TRUE(has("19,2026-01-10,part,Gus,,1.42,,"));
    EXPECT_TRUE(has("20,2026-01-12,join,Ann,2,,,"));
    EXPECT_TRUE(has("25,2026-01-21,part,Ann,,2.85,,"));
    EXPECT_TRUE(has("25,2026-01-21,part,Bob,,1.43,,"));
    EXPECT_FALSE(has("25,2026-01-21,part,Gus,,0.00,,"));  // Gus left before the draw
    const Captured listing = ledger({"SMITHS", "entries"});
    EXPECT_NE(listing.out.find("   15  2026-01-05  pay     Bob                     200.00  "
                               "cancelled by 16\n"),
              std::string::npos)
        << listing.out;
    EXPECT_NE(listing.out.find("   16  2026-01-06  cancel  Bob                     200.00  "
                               "cancels 15\n"),
              std::string::npos)
        << listing.out;
}

// The five entries written first make the state that the later cases run into: Ann is in with a
// balance of 0.00, Bob has left, and entry 3 is cancelled by entry 5. Since no case may write,
// that state is the same for each of them.
TEST_P(LedgerEndToEnd, EveryRefusalNamesItsReasonAndWritesNothing) {
    must({"SMITHS", "join", "Ann", "--date", "2026-01-03"});
    must({"SMITHS", "join", "Bob", "--date", "2026-01-03"});
    must({"SMITHS", "pay", "Ann", "5", "--date", "2026-01-03"});
    must({"SMITHS", "leave", "Bob", "--date", "2026-01-04"});
    // Entry 5. It brings Ann's balance back from 5.00 to 0.00, so that even a payout of 0.01 is
    // too much.
    must({"SMITHS", "cancel", "3", "--date", "2026-01-05"});
    const std::string before = journal();
    const std::string usage_head = "Usage: " + program() + " ";
    // Status 2 goes with arguments that are wrong in themselves, status 1 with well-formed ones
    // that the group list or the entries rule out. first_line is the text after the program's name
    // and may stop early, as it is matched as a beginning. The cancel cases count on the five
    // entries above: 6 is the first number not in use, so one more entry in the setup would change
    // that case.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string first_line;
    } cases[] = {
        {{"SMITHS", "join", " Ann"}, 2, "ledger: MEMBER ' Ann' begins or ends with a blank"},
        {{"SMITHS", "join", std::string(41, 'x')},
         2,
         "ledger: MEMBER '" + std::string(41, 'x') + "' is longer than 40 characters"},
        {{"SMITHS", "join", "Ann\x01"}, 2, "ledger: MEMBER 'Ann\x01' holds a control character"},
        {{"SMITHS", "join", "-Ann"}, 2, "unknown option '-Ann'"},
        {{"SMITHS", "join", "Cid", "0"},
         2,
         "ledger: SHARES '0' is not a whole number from 1 to 1000"},
        {{"SMITHS", "join", "Cid", "1001"},
         2,
         "ledger: SHARES '1001' is not a whole number from 1 to 1000"},
        {{"SMITHS", "join", "Cid", "2.5"},
         2,
         "ledger: SHARES '2.5' is not a whole number from 1 to 1000"},
        {{"SMITHS", "pay", "Ann", "12.345"},
         2,
         "ledger: AMOUNT '12.345' is not money: digits with an optional point and one or two "
         "decimals, more than 0 and at most 1000000000.00"},
        {{"SMITHS", "pay", "Ann", "0"}, 2, "ledger: AMOUNT '0' is not money"},
        {{"SMITHS", "stake", "-5"}, 2, "ledger: AMOUNT '-5' is not money"},
        {{"SMITHS", "prize", "1,000"}, 2, "ledger: AMOUNT '1,000' is not money"},
        {{"SMITHS", "payout", "Ann", "1000000000.01"},
         2,
         "ledger: AMOUNT '1000000000.01' is not money"},
        {{"SMITHS", "pay", "Ann", "5", "--date", "2026-02-30"},
         2,
         "ledger: DATE '2026-02-30' is not a real date YYYY-MM-DD"},
        {{"SMITHS", "pay", "Ann", "5", "--date", "26-01-05"},
         2,
         "ledger: DATE '26-01-05' is not a real date YYYY-MM-DD"},
        {{"SMITHS", "cancel", "0"}, 2, "ledger: ENTRY '0' is not an entry number (1 or more)"},
        {{"SMITHS", "cancel", "x"}, 2, "ledger: ENTRY 'x' is not an entry number (1 or more)"},
        {{"SMITHS", "bet", "5"}, 2, "ledger: unknown action 'bet'"},
        {{"SMITHS", "pay", "Ann"}, 2, "ledger pay: missing arguments"},
        {{"SMITHS", "leave", "Ann", "now"}, 2, "ledger leave: unexpected argument 'now'"},
        {{"SMITHS", "entries", "--date", "2026-01-05"}, 2, "ledger: --date is only for a change"},
        {{"SMITHS", "export", "--csv"}, 2, "ledger export: --csv is only for a listing"},
        {{}, 2, "ledger: missing arguments"},
        {{"SMITHS", "pay", "Cid", "5"}, 1, "'Cid' never joined"},
        {{"SMITHS", "payout", "ann", "5"}, 1, "'ann' never joined"},
        {{"SMITHS", "leave", "Bob", "--date", "2026-01-04"}, 1, "'Bob' is not in on 2026-01-04"},
        {{"SMITHS", "leave", "Ann", "--date", "2026-01-02"}, 1, "'Ann' is not in on 2026-01-02"},
        {{"SMITHS", "payout", "Ann", "0.01"},
         1,
         "a payout of 0.01 would take the balance of 'Ann', 0.00, below zero"},
        {{"SMITHS", "stake", "5", "--date", "2026-01-02"},
         1,
         "nobody is in on 2026-01-02 to share the stake"},
        {{"SMITHS", "prize", "5", "--date", "2026-01-02"},
         1,
         "nobody is in on 2026-01-02 to share the prize"},
        {{"SMITHS", "cancel", "3"}, 1, "entry 3 is cancelled already, by entry 5"},
        {{"SMITHS", "cancel", "5"}, 1, "entry 5 is a cancel itself"},
        {{"SMITHS", "cancel", "1"}, 1, "entry 1 is a join: a later join or leave corrects it"},
        {{"SMITHS", "cancel", "4"}, 1, "entry 4 is a leave: a later join or leave corrects it"},
        {{"SMITHS", "cancel", "6"}, 1, "there is no entry 6 before it"},
        {{"Smyths", "join", "Ann"},
         1,
         "group 'Smyths' is not listed in " + std::string(GetParam().directory_file)},
    };
    for (const Case& c : cases) {
        const Captured run = ledger(c.arguments);
        // One case has no arguments at all, and back() on an empty vector is undefined.
        const std::string shown = c.arguments.empty() ? "" : c.arguments.back();
        EXPECT_EQ(run.status, c.status) << shown << ": " << run.errors;
        EXPECT_EQ(run.out, "") << shown;
        // Without a line break find() gives npos, and the whole text is taken.
        const std::string first = run.errors.substr(0, run.errors.find('\n'));
        EXPECT_TRUE(first.starts_with(program() + ": " + c.first_line)) << first;
        // Wrong usage gives the usage; a refusal gives its reason alone.
        EXPECT_EQ(run.errors.find(usage_head) != std::string::npos, c.status == 2) << shown;
        // Compared inside the loop, so that a write is reported at the case that made it.
        EXPECT_EQ(journal(), before) << shown;
    }
    // A leave of a member with money left is allowed; it stays to be paid out.
    must({"SMITHS", "join", "Cid", "--date", "2026-01-03"});
    // Dated before entry 5, which is of 2026-01-05: the ledger takes an entry with an earlier date
    // than the one written before it.
    must({"SMITHS", "pay", "Cid", "4", "--date", "2026-01-03"});
    must({"SMITHS", "leave", "Cid", "--date", "2026-01-06"});
    must({"SMITHS", "payout", "Cid", "4", "--date", "2026-01-07"});
    EXPECT_NE(ledger({"SMITHS", "--csv"}).out.find("Cid,0,4.00,0.00,0.00,4.00,0.00\n"),
              std::string::npos);
}

TEST_P(LedgerEndToEnd, TwoProgramsAppendingAtOnceLoseNoEntry) {
    // The joins come before the threads start, so that each pay finds its member; each is entry 1
    // of its own group.
    must({"SMITHS", "join", "Ann", "--date", "2026-01-03"});
    must({"Jones", "join", "Bob", "--date", "2026-01-03"});
    // The expected sums hang on this number: 2 * 15 * 1.01 = 30.30 for Ann and 15 * 1.01 = 15.15
    // for Bob.
    constexpr int kEach = 15;
    // Refers to the fixture through its captures, so the threads have to be joined before the test
    // returns.
    const auto pays = [&](const char* group, const char* member) {
        for (int k = 0; k < kEach; ++k) {
            const Captured run = ledger({group, "pay", member, "1.01", "--date", "2026-01-04"});
            EXPECT_EQ(run.status, 0) << run.errors;
        }
    };
    // Two threads write to one group under two spellings of its name, and the third writes to the
    // other group in the same folder.
    std::thread smiths(pays, "SMITHS", "Ann");
    std::thread also_smiths(pays, "smiths", "Ann");
    std::thread jones(pays, "Jones", "Bob");
    // Every append has to be finished before the totals are read.
    smiths.join();
    also_smiths.join();
    jones.join();
    // Numbers without gaps and every pay counted, each group's own.
    const Captured csv = ledger({"SMITHS", "--csv"});
    EXPECT_EQ(csv.errors, "");
    EXPECT_NE(csv.out.find("Ann,1,30.30,0.00,0.00,0.00,30.30\n"), std::string::npos) << csv.out;
    EXPECT_NE(ledger({"Jones", "--csv"}).out.find("Bob,1,15.15,"), std::string::npos);
    const std::string entries = ledger({"SMITHS", "entries", "--csv"}).out;
    // One join and 30 pays make 31 entries. The pays of Jones are not in that count, and the line
    // breaks on both sides fix the whole row.
    EXPECT_NE(entries.find("\n31,2026-01-04,pay,Ann,,1.01,,\n"), std::string::npos) << entries;
}

// What a tool that reads accounting journals says each account holds, in cents.
struct ToolBalances {
    // Stays -1 when the command ended without an exit status of its own, for example by a signal.
    int status = -1;
    std::string errors;
    // Keyed by the full account name, with the sign as the tool prints it.
    std::map<std::string, long long> cents;
};

// Runs `command` with the journal, in a UTF-8 locale (hledger reads names in the locale's
// encoding), and reads "AMOUNT  ACCOUNT" lines: the amount with or without decimals.
ToolBalances tool_balances(const std::filesystem::path& folder, const std::string& command) {
    // Both streams go to files, since std::system hands back only a status.
    const std::filesystem::path out = folder / "tool.out";
    const std::filesystem::path errors = folder / "tool.err";
    // Single quotes keep blanks in the paths from splitting them; a path that itself holds a
    // single quote would break the line. The command comes with its own quoting.
    const std::string line =
        "LC_ALL=C.UTF-8 " + command + " >'" + out.string() + "' 2>'" + errors.string() + "'";
    ToolBalances balances;
    // std::system gives a wait status, not an exit code, so it has to be taken apart. For a tool
    // that is not installed the shell exits with 127, which the caller's check of the status turns
    // into a failure.
    const int status = std::system(line.c_str());
    balances.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    balances.errors = file_bytes(errors);
    std::istringstream lines(file_bytes(out));
    for (std::string text; std::getline(lines, text);) {
        // For "  -12.5  assets:cash" start is 2 and gap is 7: the amount is the text between them,
        // and the account begins at 9.
        const std::size_t start = text.find_first_not_of(' ');
        const std::size_t gap = text.find("  ", start);
        // Drops blank lines and lines of a single column.
        if (start == std::string::npos || gap == std::string::npos) continue;
        const std::size_t account_start = text.find_first_not_of(' ', gap);
        if (account_start == std::string::npos) continue;  // the total under the line
        const std::string amount = text.substr(start, gap - start);
        const std::string account = text.substr(account_start);
        // The sign is taken off first, as "-0.50" would lose it: its whole part, -0, is read as 0.
        const bool negative = amount.starts_with('-');
        const std::string digits = negative ? amount.substr(1) : amount;
        const std::size_t point = digits.find('.');
        // Brought to two digits: "12" gives "00" and "12.5" gives "50". Digits after the second
        // are cut, so a cent is the finest unit read.
        std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
        fraction.resize(2, '0');
        long long value = std::stoll(digits.substr(0, point)) * 100 + std::stoll(fraction);
        balances.cents[account] = negative ? -value : value;
    }
    return balances;
}

// An account's member as the program wrote it: %3A, %25 and %20 undone.
std::string member_of(const std::string& account) {
    // The caller passes only accounts that begin with this prefix, so the loop can start behind
    // it.
    const std::string prefix = "liabilities:members:";
    std::string name;
    // One pass from left to right, so that decoded text is not decoded again: "a%253Ab" gives
    // "a%3Ab" and not "a:b".
    for (std::size_t k = prefix.size(); k < account.size(); ++k) {
        // A % with fewer than two characters after it is copied as it stands.
        if (account[k] == '%' && k + 2 < account.size()) {
            name += static_cast<char>(std::stoi(account.substr(k + 1, 2), nullptr, 16));
            // Skips the two hex digits; the loop's own step passes the %.
            k += 2;
        } else {
            name += account[k];
        }
    }
    return name;
}

TEST_P(LedgerEndToEnd, TheExportIsReadByHledgerAndLedgerWithTheProgramsBalances) {
    // Names an account cannot hold as they are, and names that look like their written forms.
    const std::vector<std::string> members{"Ann:Lee", "a:b",   "a%3Ab", "Bo  b", "; Cid", "# Dee",
                                           "[Eve]",   "(Fay)", "* Gus", "José",  "Zoë",   "100%",
                                           "x =y",    "@ z",   "Ann",   "ann"};
    for (const std::string& member : members)
        must({"SMITHS", "join", member, "--date", "2026-01-03"});
    // Stops one short of the end, so ann pays nothing here. The pays run from 1.25 to 15.25, all
    // different, so that two accounts mixed up would show.
    for (std::size_t k = 0; k + 1 < members.size(); ++k) {
        must({"SMITHS", "pay", members[k], std::to_string(k + 1) + ".25", "--date", "2026-01-03"});
    }
    // 6.25 staked and 3.12 or 3.13 won by each: ann, who paid nothing, ends below zero.
    must({"SMITHS", "stake", "100", "--date", "2026-01-07"});
    // 5000 cents over 16 shares are 312 rest 8, so eight members get 3.13. ann joined last and
    // gets 3.12: 0 - 6.25 + 3.12 = -3.13.
    must({"SMITHS", "prize", "50", "--date", "2026-01-07"});
    must({"SMITHS", "payout", "Ann", "2", "--date", "2026-01-08"});
    must({"SMITHS", "pay", "ann", "1", "--date", "2026-01-08"});
    // Entry 35 is ann's pay of 1: 16 joins, 15 pays, the stake, the prize and the payout make 34
    // before it. With it cancelled the balance is -3.13 again.
    must({"SMITHS", "cancel", "35", "--date", "2026-01-09"});
    must({"SMITHS", "join", "Zed", "--date", "2026-01-10"});  // a zero balance
    const Captured exported = ledger({"SMITHS", "export"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    write_file(folder.path / "smiths.journal", exported.out);

    const Captured csv = ledger({"SMITHS", "--csv"});
    std::map<std::string, long long> expected;
    long long cash = 0;
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    for (; std::getline(lines, line);) {
        // Every name here is one CSV field without quotes; the balance is the last field.
        const std::string member = line.substr(0, line.find(','));
        const std::string balance = line.substr(line.rfind(',') + 1);
        const bool negative = balance.starts_with('-');
        const std::string digits = negative ? balance.substr(1) : balance;
        // Counts on two decimals in the balance: "-3.13" gives 3 * 100 + 13, negated below.
        const long long cents = std::stoll(digits.substr(0, digits.find('.'))) * 100 +
                                std::stoll(digits.substr(digits.find('.') + 1));
        expected[member] = negative ? -cents : cents;
        // What the group holds is what it owes its members, so the balances add up to its cash:
        // 123.75 paid - 100 staked + 50 won - 2 paid out = 71.75.
        cash += expected[member];
    }
    // Has to come before the look-ups below: operator[] would add a missing Zed with 0 and let
    // that check pass. The full count also means that no two rows fell together in the map.
    ASSERT_EQ(expected.size(), members.size() + 1);
    ASSERT_EQ(expected["Zed"], 0);
    ASSERT_LT(expected["ann"], 0);

    const std::string file = "'" + (folder.path / "smiths.journal").string() + "'";
    // Accounts at zero are asked for, since Zed is among the expected ones, and --flat puts each
    // account's full name on its own line.
    for (const std::string& tool : {"hledger -f " + file + " balance --flat -E",
                                    "ledger -f " + file + " balance --flat --empty"}) {
        SCOPED_TRACE(tool);
        const ToolBalances read = tool_balances(folder.path, tool);
        ASSERT_EQ(read.status, 0) << read.errors;
        EXPECT_EQ(read.errors, "");
        // Filled by emplace, which refuses a name already there: two accounts that decode to one
        // member are an error and not a silent overwrite.
        std::map<std::string, long long> members_read;
        for (const auto& [account, cents] : read.cents) {
            if (!account.starts_with("liabilities:members:")) continue;
            // What the group owes a member is a credit: the tools show it negative.
            EXPECT_TRUE(members_read.emplace(member_of(account), -cents).second) << account;
        }
        EXPECT_EQ(members_read, expected);
        // at() throws when the tool shows no cash account, which fails the test.
        EXPECT_EQ(read.cents.at("assets:cash"), cash);
    }
    // Without the option for empty accounts both tools still read it without a word.
    for (const std::string& tool :
         {"hledger -f " + file + " balance", "ledger -f " + file + " balance"}) {
        // Only the status and standard error count here; the balances read are left aside.
        const ToolBalances read = tool_balances(folder.path, tool);
        EXPECT_EQ(read.status, 0) << tool;
        EXPECT_EQ(read.errors, "") << tool;
    }
}

}  // namespace
}  // namespace varko::testing
