// The syndicates' journal as text and a group's ledger computed from its entries: members and
// shares by date, splits kept as written, cancels, the rules that refuse an entry, the cash.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/ledger.h"
#include "core/ledger_journal.h"

namespace varko {
namespace {

// Builds ledger entries with small helpers and drives them through both halves of the ledger:
// journal text by journal_line and read_journal, and the rules and sums of Ledger. Entries reach a
// Ledger in the order written, since refusal, split_entry and add work from what it already holds.
// The helpers report a failure without stopping the test and hand back a default value, so tests
// assert before they index or unwrap a result. Amounts are whole cents: 300 is the journal's 3.00.
LedgerDate date_of(const char* text) {
    const std::optional<LedgerDate> date = ledger_date_of(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(LedgerDate{});
}

// The base of the other helpers, which call it and then overwrite the kind and whatever belongs to
// a join alone. Every entry gets the group SMITHS, so a test that needs another group has to set
// it afterwards.
LedgerEntry join(long number, const char* date, std::string member, int shares) {
    LedgerEntry entry;
    entry.group = "SMITHS", entry.number = number, entry.date = date_of(date);
    entry.kind = EntryKind::Join, entry.member = std::move(member), entry.shares = shares;
    return entry;
}
// Serves stakes and prizes too, with an empty member. Such an entry has no parts yet: ledger_after
// replaces it with the one split_entry works out.
LedgerEntry with_member(long number, const char* date, EntryKind kind, std::string member,
                        Cents amount = 0) {
    LedgerEntry entry = join(number, date, std::move(member), 0);
    entry.kind = kind, entry.shares = 0, entry.amount = amount;
    return entry;
}
// Here number is the cancel's own place in the ledger and cancels is the number of the entry it
// takes back, so cancel(8, date, 4) is entry 8 undoing entry 4.
LedgerEntry cancel(long number, const char* date, long cancels) {
    LedgerEntry entry = join(number, date, "", 0);
    entry.kind = EntryKind::Cancel, entry.shares = 0, entry.cancels = cancels;
    return entry;
}

// Adds each entry as a command would: split when written, refused by the rules.
Ledger ledger_after(const std::vector<LedgerEntry>& entries) {
    Ledger ledger;
    // Takes each entry by value because a stake or prize is replaced below. Splitting must wait
    // until the entries before it are added, as the parts come from the shares the ledger holds at
    // that moment.
    for (LedgerEntry entry : entries) {
        if (entry.kind == EntryKind::Stake || entry.kind == EntryKind::Prize) {
            // Only group, kind, date and amount go in, so the number the test gave is dropped
            // here. The one in the list still has to be the true position, because later cancels
            // refer to it.
            entry = ledger.split_entry(entry.group, entry.kind, entry.date, entry.amount);
        }
        const auto refused = ledger.refusal(entry);
        // The message is streamed only when the expectation fails, which is when refused holds a
        // text, so the dereference never meets an empty optional. The entry is added even after a
        // failure.
        EXPECT_FALSE(refused) << *refused;
        ledger.add(entry);
    }
    return ledger;
}

// A JournalError becomes a test failure plus an empty Journal, so callers can go on without
// unwrapping the variant. A test that expects an error calls read_journal itself.
Journal journal_of(const std::string& bytes) {
    auto read = read_journal(bytes, "ledger");
    if (const auto* error = std::get_if<JournalError>(&read)) ADD_FAILURE() << error->message;
    return std::get_if<Journal>(&read) ? std::get<Journal>(read) : Journal{};
}

TEST(LedgerJournal, EveryKindOfEntryReadsBackAsWritten) {
    // Names with every byte the line format must keep apart from its own.
    std::vector<LedgerEntry> entries{
        join(1, "2026-01-03", "Ann:Lee  ; [x] (y)", 2),
        join(2, "2026-01-03", "Zoë \\x41 \\", 1),
        with_member(3, "2026-01-04", EntryKind::Pay, "Ann:Lee  ; [x] (y)", 2050),
        with_member(4, "2026-02-28", EntryKind::Payout, "Zoë \\x41 \\", 1),
        cancel(6, "2026-03-01", 3),
        with_member(7, "2026-03-02", EntryKind::Leave, "Zoë \\x41 \\"),
    };
    // Built by hand because no Ledger is involved here to split it. The parts have to add up to
    // the amount, 201 + 100 = 301, or reading the line back would be refused.
    LedgerEntry stake = join(5, "2026-02-01", "", 0);
    stake.kind = EntryKind::Stake, stake.shares = 0, stake.amount = 301;
    stake.parts = {{"Ann:Lee  ; [x] (y)", 201}, {"Zoë \\x41 \\", 100}};
    // Goes in between entries 4 and 6, so the numbers run from 1 to 7 and the stake lands at index
    // 4, the one whose line is checked below.
    entries.insert(entries.begin() + 4, stake);
    // A group name holding a tab, a line end and a backslash, the bytes that separate fields, end
    // lines and start escapes. Written raw, the tab would shift every later field by one.
    for (LedgerEntry& entry : entries)
        entry.group = "Tab\there\r\nand \\ \x7F";
    std::string bytes;
    for (const LedgerEntry& entry : entries) {
        const std::string line = journal_line(entry);
        EXPECT_TRUE(line.ends_with("\r\n"));
        // The first CR or LF found must be the one that ends the line, two bytes before its end.
        // This shows that the line end inside the group name was escaped.
        EXPECT_EQ(line.find_first_of("\r\n"), line.size() - 2) << line;
        bytes += line;
    }
    const Journal journal = journal_of(bytes);
    // None of the written entries has its line set, while those read back do, so this comparison
    // holds only as long as equality of entries leaves the line out.
    EXPECT_EQ(journal.entries, entries);
    EXPECT_EQ(journal.whole_bytes, bytes.size());
    EXPECT_EQ(journal.unfinished_line, 0U);
    EXPECT_EQ(journal.entries[4].line, 5U);
    // LF alone ends a line as well.
    EXPECT_EQ(journal_of("G\t1\t2026-01-03\tleave\tAnn\n").entries.size(), 1U);
}

TEST(LedgerJournal, ALastLineWithoutItsEndIsLeftOut) {
    const std::string whole = journal_line(join(1, "2026-01-03", "Ann", 1));
    const std::string next = journal_line(join(2, "2026-01-03", "Bob", 1));
    // Tries every cut from one byte up to all but the final LF. At the longest cut the line is
    // complete except that it ends in a bare CR, and it still counts as unfinished.
    for (std::size_t cut = 1; cut < next.size(); ++cut) {
        const Journal journal = journal_of(whole + next.substr(0, cut));
        ASSERT_EQ(journal.entries.size(), 1U) << cut;
        // whole_bytes stops after the last finished line, so it marks where the unfinished text
        // begins, and unfinished_line gives that text's line number, here 2.
        EXPECT_EQ(journal.whole_bytes, whole.size());
        EXPECT_EQ(journal.unfinished_line, 2U);
    }
    EXPECT_TRUE(journal_of("").entries.empty());
}

TEST(LedgerJournal, ALineThatIsNoWholeEntryIsNamed) {
    // Stands before and after each bad line. The one before makes the bad line number 2, and the
    // one after keeps it from being the last, where a line without its end would be left out
    // instead of reported.
    const std::string good = "G\t1\t2026-01-03\tjoin\tAnn\t1\r\n";
    struct Case {
        std::string line;
        std::string message;
    } cases[] = {
        {"\r\n", "ledger:2: not an entry (too few fields)"},
        {"G\t2\t2026-01-03\tjoin\tAnn\r\n", "ledger:2: a join entry with 5 fields, not 6"},
        {"G\tx\t2026-01-03\tleave\tAnn\r\n", "ledger:2: 'x' is no entry number"},
        {"G\t0\t2026-01-03\tleave\tAnn\r\n", "ledger:2: '0' is no entry number"},
        {"G\t2\t2026-02-30\tleave\tAnn\r\n", "ledger:2: '2026-02-30' is no date"},
        {"G\t2\t2026-1-3\tleave\tAnn\r\n", "ledger:2: '2026-1-3' is no date"},
        {"G\t2\t2026-01-03\tgift\tAnn\r\n", "ledger:2: 'gift' is no kind of entry"},
        {"G\t2\t2026-01-03\tjoin\tAnn\t1001\r\n", "ledger:2: '1001' is no count of shares"},
        {"G\t2\t2026-01-03\tpay\tAnn\t-5\r\n", "ledger:2: '-5' is no amount"},
        {"G\t2\t2026-01-03\tpay\tAnn\t0.00\r\n", "ledger:2: '0.00' is no amount"},
        {"G\t2\t2026-01-03\tpay\t-Ann\t5\r\n", "ledger:2: the member '-Ann' begins with \"-\""},
        {"G\t2\t2026-01-03\tpay\tA\\q\t5\r\n", "ledger:2: a member's name with a broken \\ escape"},
        {"G\t2\t2026-01-03\tstake\t3.00\tAnn\r\n", "ledger:2: a member's part without its amount"},
        {"G\t2\t2026-01-03\tstake\t3.00\tAnn\t2.99\r\n",
         "ledger:2: the parts add up to 2.99, not 3.00"},
        {"G\t2\t2026-01-03\tstake\t3.00\tAnn\t1.50\tAnn\t1.50\r\n",
         "ledger:2: two parts for the member 'Ann'"},
        {"\t2\t2026-01-03\tleave\tAnn\r\n", "ledger:2: no group name"},
        {"G\\x4\t2\t2026-01-03\tleave\tAnn\r\n", "ledger:2: a group name with a broken \\ escape"},
        {"G\t2\t2026-01-03\tcancel\tone\r\n", "ledger:2: 'one' is no entry number"},
    };
    for (const Case& c : cases) {
        const auto read = read_journal(good + c.line + good, "ledger");
        // Stops the test here when the line was accepted, since std::get on the other alternative
        // would throw.
        ASSERT_TRUE(std::holds_alternative<JournalError>(read)) << c.line;
        EXPECT_EQ(std::get<JournalError>(read).message, c.message);
    }
}

TEST(LedgerJournal, MemberNames) {
    // The limit of 40 counts code points, not bytes, and spaces at either end are refused even as
    // the no-break space C2 A0. That literal is written in two pieces because the A of Ann is a
    // hex digit and would otherwise be read as part of the \xA0 escape.
    struct Case {
        std::string name;
        bool allowed;
    } cases[] = {
        {"Ann", true},
        {"José", true},
        {"Zoë", true},
        {"A", true},
        {std::string(40, 'x'), true},
        {std::string(40, 'x') + "y", false},
        {"Zoë" + std::string(37, 'x'), true},  // 40 code points, 41 bytes
        {"", false},
        {"-Ann", false},
        {" Ann", false},
        {"Ann ", false},
        {"\xC2\xA0"
         "Ann",
         false},
        {"Ann\xC2\xA0", false},
        {"Ann Lee", true},
        {"Ann\tLee", false},
        {"Ann\x7F", false},
        {"Ann\xC2\x85", false},  // C1 next line
        {"Ann\xC3", false},
        {"Ann\xC0\xAF", false},      // overlong
        {"Ann\xED\xA0\x80", false},  // a surrogate
        {"a:b;c  [d]", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!member_name_problem(c.name), c.allowed) << "'" << c.name << "'";
}

TEST(Ledger, SharesByDateAndSplitsKeptAsWritten) {
    // Ann's second join does not add to her two shares but sets them to one from 2026-02-01 on.
    // Cid's join is written after two stakes and a prize, so only the last prize is split with Cid
    // in it.
    Ledger ledger = ledger_after({
        join(1, "2026-01-01", "Ann", 2),
        join(2, "2026-01-01", "Bob", 1),
        with_member(3, "2026-01-10", EntryKind::Stake, "", 300),
        join(4, "2026-02-01", "Ann", 1),
        with_member(5, "2026-02-01", EntryKind::Stake, "", 300),
        with_member(6, "2026-03-01", EntryKind::Leave, "Bob"),
        with_member(7, "2026-03-05", EntryKind::Prize, "", 1001),
        // Written late, dated before the first stake: that split stays as it was.
        join(8, "2026-01-05", "Cid", 1),
        with_member(9, "2026-03-06", EntryKind::Prize, "", 100),
    });
    // Members keep one index each, used by shares_on and totals below: Ann 0, Bob 1, Cid 2.
    // Asserted, as a shorter list would make those calls read out of range.
    ASSERT_EQ(ledger.members(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    const auto& entries = ledger.entries();
    // 300 over 2 + 1 shares gives 200 and 100. With Cid's share counted it would be 150, 75 and
    // 75, although Cid's join is dated before this stake.
    EXPECT_EQ(entries[2].parts, (std::vector<EntryPart>{{"Ann", 200}, {"Bob", 100}}));
    EXPECT_EQ(entries[4].parts, (std::vector<EntryPart>{{"Ann", 150}, {"Bob", 150}}));
    // Bob left on 2026-03-01, so the whole 1001 goes to Ann four days later.
    EXPECT_EQ(entries[6].parts, (std::vector<EntryPart>{{"Ann", 1001}}));
    EXPECT_EQ(entries[8].parts, (std::vector<EntryPart>{{"Ann", 50}, {"Cid", 50}}));
    // A change of shares counts from its own date: two up to 31 January, one from 1 February.
    EXPECT_EQ(ledger.shares_on(0, date_of("2026-01-31")), 2);
    EXPECT_EQ(ledger.shares_on(0, date_of("2026-02-01")), 1);
    EXPECT_EQ(ledger.shares_on(1, date_of("2026-02-28")), 1);
    EXPECT_EQ(ledger.shares_on(1, date_of("2026-03-01")), 0);  // the day of leaving is out
    EXPECT_EQ(ledger.shares_on(2, date_of("2026-01-04")), 0);
    // Ann's parts of the two stakes, 200 + 150. Her prizes below are 1001 + 50.
    EXPECT_EQ(ledger.totals()[0].stakes, 350);
    EXPECT_EQ(ledger.totals()[0].prizes, 1051);
    // Bob paid nothing in, so his parts of the stakes, 100 + 150, leave him below zero. Stakes may
    // do that, whereas a payout may not.
    EXPECT_EQ(ledger.totals()[1].balance(), -250);
    // Prizes of 1001 + 100 less the two stakes of 300.
    EXPECT_EQ(ledger.cash(), 1101 - 600);
}

TEST(Ledger, AShareChangeOnTheDayOfJoiningTakesTheLaterWritten) {
    // All four entries bear one date, so only the order written can decide: 2, then 5, then out,
    // then 3. Joining again after leaving brings back the same member, not a second one.
    const Ledger ledger = ledger_after(
        {join(1, "2026-01-01", "Ann", 2), join(2, "2026-01-01", "Ann", 5),
         with_member(3, "2026-01-01", EntryKind::Leave, "Ann"), join(4, "2026-01-01", "Ann", 3)});
    EXPECT_EQ(ledger.members().size(), 1U);
    EXPECT_EQ(ledger.shares_on(0, date_of("2026-01-01")), 3);
}

TEST(Ledger, CancelsTakeEntriesBackExactly) {
    // The stake of 100 over shares of 1 and 2 does not divide evenly. By the cancel's date the
    // shares are 1 and 1, so a split worked out anew would give 50 each and leave both members
    // with a remainder.
    Ledger ledger = ledger_after({
        join(1, "2026-01-01", "Ann", 1),
        join(2, "2026-01-01", "Bob", 2),
        with_member(3, "2026-01-02", EntryKind::Pay, "Ann", 5000),
        with_member(4, "2026-01-03", EntryKind::Stake, "", 100),
        with_member(5, "2026-01-04", EntryKind::Prize, "", 1000),
        with_member(6, "2026-01-05", EntryKind::Payout, "Ann", 1000),
        // Bob's shares change: the cancel still takes back the parts as written.
        join(7, "2026-01-06", "Bob", 1),
        cancel(8, "2026-02-01", 4),
        cancel(9, "2026-02-01", 5),
        cancel(10, "2026-02-02", 6),
        cancel(11, "2026-02-03", 3),
    });
    for (std::size_t k = 0; k < 2; ++k) {
        const MemberTotals& totals = ledger.totals()[k];
        EXPECT_EQ(totals.paid, 0);
        EXPECT_EQ(totals.stakes, 0);
        EXPECT_EQ(totals.prizes, 0);
        EXPECT_EQ(totals.payouts, 0);
    }
    // Gives the number of the cancel, or 0 for an entry that stands, which is free to mean none
    // because entry numbers start at 1.
    EXPECT_EQ(ledger.cancelled_by(4), 8);
    EXPECT_EQ(ledger.cancelled_by(3), 11);
    EXPECT_EQ(ledger.cancelled_by(8), 0);
    // Cash by date counts each entry on its own date.
    const std::vector<CashOnDate> cash = ledger.cash_by_date();
    std::vector<Cents> figures;
    for (const CashOnDate& day : cash)
        figures.push_back(day.cash);
    // Nine dates for eleven entries. The two cancels of 2026-02-01 make one figure, 4900 + 100 -
    // 1000 = 4000, and a join gives its date a figure without moving the cash.
    EXPECT_EQ(figures, (std::vector<Cents>{0, 5000, 4900, 5900, 4900, 4900, 4000, 5000, 0}));
    EXPECT_EQ(cash.back().date, date_of("2026-02-03"));
    // The cancelled stake and prize drop out of their own month, and the cancels open no month of
    // their own.
    EXPECT_TRUE(ledger.month_sums().empty());
}

TEST(Ledger, CashByDateFollowsTheDatesNotTheOrderWritten) {
    const Ledger ledger = ledger_after({
        join(1, "2026-01-01", "Ann", 1),
        with_member(2, "2026-03-01", EntryKind::Pay, "Ann", 700),
        with_member(3, "2026-01-15", EntryKind::Pay, "Ann", 300),
        with_member(4, "2026-01-20", EntryKind::Stake, "", 200),
        with_member(5, "2026-01-20", EntryKind::Prize, "", 50),
        with_member(6, "2026-03-02", EntryKind::Stake, "", 100),
        cancel(7, "2026-03-03", 6),
    });
    std::vector<std::pair<std::string, Cents>> cash;
    // Entry 3 is dated before entry 2 and so comes first. The two entries of 20 January share one
    // row, 300 - 200 + 50 = 150, and the cancel gives its 100 back on its own date, not on the
    // stake's.
    for (const CashOnDate& day : ledger.cash_by_date())
        cash.emplace_back(iso_date_text(day.date), day.cash);
    EXPECT_EQ(cash, (std::vector<std::pair<std::string, Cents>>{{"2026-01-01", 0},
                                                                {"2026-01-15", 300},
                                                                {"2026-01-20", 150},
                                                                {"2026-03-01", 850},
                                                                {"2026-03-02", 750},
                                                                {"2026-03-03", 850}}));
    const std::vector<MonthSums> months = ledger.month_sums();
    ASSERT_EQ(months.size(), 1U);  // the March stake is cancelled
    EXPECT_EQ(months[0].month, std::chrono::year(2026) / std::chrono::January);
    EXPECT_EQ(months[0].stakes, 200);
    EXPECT_EQ(months[0].prizes, 50);
}

TEST(Ledger, RefusalsByWhatTheLedgerHolds) {
    // Leaves Ann and Bob at -1.00 each: the stake of 200, dated while Bob was still in, costs both
    // 100, and the cancel takes back Ann's payment. A cancel is accepted even when it puts a
    // member below zero.
    const std::vector<LedgerEntry> before{
        join(1, "2026-01-01", "Ann", 1),
        with_member(2, "2026-01-02", EntryKind::Pay, "Ann", 1000),
        join(3, "2026-01-01", "Bob", 1),
        with_member(4, "2026-02-01", EntryKind::Leave, "Bob"),
        with_member(5, "2026-01-03", EntryKind::Stake, "", 200),
        cancel(6, "2026-01-04", 2),
    };
    const Ledger ledger = ledger_after(before);
    // Six entries are held, so each case bears number 7 and passes the rule on numbers to meet the
    // one it is about. Only the last, numbered 9, breaks that rule itself.
    struct Case {
        LedgerEntry entry;
        std::string reason;
    } cases[] = {
        {with_member(7, "2026-01-05", EntryKind::Pay, "Cid", 100), "'Cid' never joined"},
        {with_member(7, "2026-01-05", EntryKind::Payout, "ann", 100), "'ann' never joined"},
        {with_member(7, "2026-02-01", EntryKind::Leave, "Bob"), "'Bob' is not in on 2026-02-01"},
        {with_member(7, "2025-12-31", EntryKind::Leave, "Ann"), "'Ann' is not in on 2025-12-31"},
        {with_member(7, "2026-01-05", EntryKind::Leave, "Cid"), "'Cid' is not in on 2026-01-05"},
        {with_member(7, "2026-01-05", EntryKind::Payout, "Bob", 1),
         "a payout of 0.01 would take the balance of 'Bob', -1.00, below zero"},
        {ledger.split_entry("SMITHS", EntryKind::Stake, date_of("2025-12-31"), 100),
         "nobody is in on 2025-12-31 to share the stake"},
        {ledger.split_entry("SMITHS", EntryKind::Prize, date_of("2025-12-31"), 100),
         "nobody is in on 2025-12-31 to share the prize"},
        {cancel(7, "2026-01-05", 2), "entry 2 is cancelled already, by entry 6"},
        {cancel(7, "2026-01-05", 6), "entry 6 is a cancel itself"},
        {cancel(7, "2026-01-05", 1), "entry 1 is a join: a later join or leave corrects it"},
        {cancel(7, "2026-01-05", 4), "entry 4 is a leave: a later join or leave corrects it"},
        {cancel(7, "2026-01-05", 7), "there is no entry 7 before it"},
        {join(9, "2026-01-05", "Cid", 1), "entry 9 where entry 7 comes next"},
    };
    // An entry that is let through shows up as "(allowed)" in the failure, next to the reason
    // expected.
    for (const Case& c : cases)
        EXPECT_EQ(ledger.refusal(c.entry).value_or("(allowed)"), c.reason);
    // A split whose parts are not those of the members in on its date, as a hand edit makes.
    LedgerEntry stake = ledger.split_entry("SMITHS", EntryKind::Stake, date_of("2026-01-10"), 100);
    // A part of 0 cents leaves the sum at 100, so the refusal must come from comparing the
    // members, not from adding up the amounts.
    stake.parts.push_back({"Ann", 0});
    EXPECT_EQ(ledger.refusal(stake).value_or(""),
              "its parts are not those of the members in on 2026-01-10");
}

TEST(Ledger, ReadFromTheJournalOfEveryGroup) {
    std::string bytes;
    std::vector<LedgerEntry> entries{join(1, "2026-01-01", "Ann", 1),
                                     with_member(2, "2026-01-02", EntryKind::Pay, "Ann", 100)};
    // The group differs only in case and has its own entry 1. Both are accepted, since names of
    // groups are compared exactly and each group numbers its entries by itself.
    LedgerEntry other = join(1, "2026-01-01", "Ann", 1);
    other.group = "smiths";
    for (const LedgerEntry& entry : {entries[0], other, entries[1]})
        bytes += journal_line(entry);
    const Journal journal = journal_of(bytes);
    auto read = ledger_of(journal.entries, "SMITHS", "ledger");
    ASSERT_TRUE(std::holds_alternative<Ledger>(read)) << std::get<std::string>(read);
    // Two of the three entries: the one of smiths between them is passed over and does not upset
    // the numbering.
    EXPECT_EQ(std::get<Ledger>(read).entries().size(), 2U);
    EXPECT_EQ(std::get<Ledger>(read).totals()[0].paid, 100);
    // An entry that breaks a rule is named by its line, whichever group it is of.
    LedgerEntry overdrawn = with_member(2, "2026-01-03", EntryKind::Payout, "Ann", 100);
    // Ann's 100 was paid into SMITHS, so in smiths her balance is 0 and the payout overdraws it.
    // It is the fourth line of the whole journal though only the second entry of its group, and
    // the message counts by line.
    overdrawn.group = "smiths";
    bytes += journal_line(overdrawn);
    const Journal damaged = journal_of(bytes);
    read = ledger_of(damaged.entries, "smiths", "ledger");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read),
              "ledger:4: a payout of 1.00 would take the balance of 'Ann', 0.00, below zero");
}

}  // namespace
}  // namespace varko
