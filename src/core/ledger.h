// One group's ledger: its members, their shares by date, what each paid, staked, won and was
// paid out, and the group's cash, all computed from the group's journal entries in the order
// they were written. Each entry is checked against the ones before it by the same rules a new
// entry is refused by, so a ledger the program wrote reads back whole and a hand-edited one that
// breaks a rule is named by its line.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/ledger_journal.h"
#include "core/money.h"

namespace varko {

// A member's sums, each a positive sum of entries that are not cancelled.
struct MemberTotals {
    Cents paid = 0;
    Cents stakes = 0;  // the member's parts of stakes
    Cents prizes = 0;  // the member's parts of prizes
    Cents payouts = 0;
    Cents balance() const { return paid - stakes + prizes - payouts; }
};

// A member in on a date and the shares held that day.
struct MemberShares {
    std::size_t member = 0;  // the place in the order of joining
    int shares = 0;
};

// The group's cash after every entry dated up to `date`.
struct CashOnDate {
    LedgerDate date{};
    Cents cash = 0;
};

// The stakes and prizes of the entries dated in one month, those cancelled left out.
struct MonthSums {
    std::chrono::year_month month{};
    Cents stakes = 0;
    Cents prizes = 0;
};

class Ledger {
  public:
    // The members in the order their first join was written.
    const std::vector<std::string>& members() const { return members_; }
    const std::vector<MemberTotals>& totals() const { return totals_; }
    // The entries in the order written; entries()[n - 1] is entry n.
    const std::vector<LedgerEntry>& entries() const { return entries_; }
    // The number of the entry that cancels entry `number`, or 0.
    long cancelled_by(long number) const;

    // The place of `member` in the order of joining, or nothing for a name that never joined.
    std::optional<std::size_t> member_index(const std::string& member) const;
    // The shares the member holds on `date`: those of the latest join or leave dated that day or
    // before (the later written on one day), 0 after a leave or before a first join.
    int shares_on(std::size_t member, const LedgerDate& date) const;
    // The members in on `date` with their shares, in the order of joining.
    std::vector<MemberShares> members_in_on(const LedgerDate& date) const;

    // The sum of every member's balance.
    Cents cash() const;
    // The cash at the end of each date an entry is dated, in date order (an entry cancelled
    // counts on its date, its cancel on the cancel's date).
    std::vector<CashOnDate> cash_by_date() const;
    // The months of the stakes and prizes, in order.
    std::vector<MonthSums> month_sums() const;

    // Why the entry cannot follow the ones the ledger holds, or nothing when it can. Its number
    // must be the next; the parts of a stake or prize must name members in on its date.
    std::optional<std::string> refusal(const LedgerEntry& entry) const;
    // Adds an entry refusal() allows.
    void add(const LedgerEntry& entry);

    // The entry a stake or prize of `amount` dated `date` would be, split among the members in
    // on that date by their shares; its number the next. Nobody in gives no parts (refused).
    LedgerEntry split_entry(const std::string& group, EntryKind kind, const LedgerDate& date,
                            Cents amount) const;

  private:
    struct ShareChange {
        LedgerDate date;
        int shares;  // 0 for a leave
    };
    // The money an entry moves for each member, signed as it counts in the balance.
    void apply(const LedgerEntry& entry, int sign);

    std::vector<std::string> members_;
    std::vector<std::vector<ShareChange>> changes_;  // per member, in the order written
    std::vector<MemberTotals> totals_;
    std::vector<LedgerEntry> entries_;
    std::vector<long> cancelled_by_;
};

// The ledger of `group` from every group's journal entries; the first entry of the group that
// breaks a rule is "FILE:LINE: reason".
std::variant<Ledger, std::string> ledger_of(std::span<const LedgerEntry> journal,
                                            const std::string& group, std::string_view file);

}  // namespace varko
