/*
 * Replays one group's journal entries into member totals and share changes, and answers questions
 * about them. Each entry goes through refusal(), which only looks, and then add(), which takes the
 * entry as allowed and changes the state. A member's place in `members_` is also the place in
 * `changes_` and `totals_`, and entry n is at index n - 1 of `entries_` and `cancelled_by_`. A
 * cancel reverses the earlier entry in the totals, but both stay in the journal.
 */
#include "core/ledger.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace varko {
namespace {

bool moves_money(EntryKind kind) {
    return kind == EntryKind::Pay || kind == EntryKind::Stake || kind == EntryKind::Prize ||
           kind == EntryKind::Payout;
}

// What an entry that moves money does to the group's cash.
Cents cash_effect(const LedgerEntry& entry) {
    // The signs match MemberTotals::balance(): money paid in and prizes raise the cash, stakes and
    // payouts lower it.
    switch (entry.kind) {
        case EntryKind::Pay:
        case EntryKind::Prize:
            return entry.amount;
        case EntryKind::Stake:
        case EntryKind::Payout:
            return -entry.amount;
        default:
            return 0;
    }
}

}  // namespace

long Ledger::cancelled_by(long number) const {
    // A number the ledger does not hold gives 0, the same answer as an entry that is not
    // cancelled.
    if (number < 1 || static_cast<std::size_t>(number) > cancelled_by_.size()) return 0;
    return cancelled_by_[static_cast<std::size_t>(number - 1)];
}

std::optional<std::size_t> Ledger::member_index(const std::string& member) const {
    const auto found = std::find(members_.begin(), members_.end(), member);
    if (found == members_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - members_.begin());
}

int Ledger::shares_on(std::size_t member, const LedgerDate& date) const {
    const ShareChange* latest = nullptr;
    // Written order breaks a tie of dates: the later change on one day stands.
    for (const ShareChange& change : changes_[member]) {
        // Entries may be written out of date order, so every change is looked at. With 3 shares
        // from 1 May and, written later, 2 shares from 1 March, 10 April gives 2 and 1 May gives
        // 3.
        if (change.date <= date && (latest == nullptr || change.date >= latest->date)) {
            latest = &change;
        }
    }
    return latest == nullptr ? 0 : latest->shares;
}

std::vector<MemberShares> Ledger::members_in_on(const LedgerDate& date) const {
    std::vector<MemberShares> in;
    for (std::size_t k = 0; k < members_.size(); ++k) {
        const int shares = shares_on(k, date);
        if (shares > 0) in.push_back({k, shares});
    }
    return in;
}

// Adds up the members' parts, while cash_by_date() uses the entries' whole amounts. The two end on
// the same sum only when the parts of each stake and prize add up to its amount.
Cents Ledger::cash() const {
    Cents cash = 0;
    for (const MemberTotals& member : totals_)
        cash += member.balance();
    return cash;
}

std::vector<CashOnDate> Ledger::cash_by_date() const {
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Places are sorted, not the entries, because a cancel finds its target by its number in the
    // written order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries_[a].date < entries_[b].date;
    });
    std::vector<CashOnDate> cash;
    Cents running = 0;
    for (const std::size_t k : order) {
        const LedgerEntry& entry = entries_[k];
        // A cancel has no amount of its own here; it moves its target's money back. A stake of 500
        // on 1 May cancelled on 3 May gives -500 on the first date and 0 on the second.
        running += entry.kind == EntryKind::Cancel
                       ? -cash_effect(entries_[static_cast<std::size_t>(entry.cancels - 1)])
                       : cash_effect(entry);
        // The first entry of a date opens its row and later ones overwrite the cash. A date with
        // only a join or leave has a row too, with the cash unchanged.
        if (cash.empty() || cash.back().date != entry.date) cash.push_back({entry.date, 0});
        cash.back().cash = running;
    }
    return cash;
}

std::vector<MonthSums> Ledger::month_sums() const {
    std::map<std::chrono::year_month, MonthSums> months;
    for (const LedgerEntry& entry : entries_) {
        if (entry.kind != EntryKind::Stake && entry.kind != EntryKind::Prize) continue;
        // A cancelled entry is missing from its own month, even when the cancel is dated in a
        // later one.
        if (cancelled_by(entry.number) != 0) continue;
        const std::chrono::year_month month{entry.date.year(), entry.date.month()};
        // The map makes a month's row at its first entry and keeps the months in date order.
        MonthSums& sums = months.try_emplace(month, MonthSums{month, 0, 0}).first->second;
        (entry.kind == EntryKind::Stake ? sums.stakes : sums.prizes) += entry.amount;
    }
    std::vector<MonthSums> sums;
    for (const auto& [month, sum] : months)
        sums.push_back(sum);
    return sums;
}

std::optional<std::string> Ledger::refusal(const LedgerEntry& entry) const {
    const long next = static_cast<long>(entries_.size()) + 1;
    // Numbers without a gap let an entry be found at its number less one.
    if (entry.number != next) {
        return "entry " + std::to_string(entry.number) + " where entry " + std::to_string(next) +
               " comes next";
    }
    const std::string date = iso_date_text(entry.date);
    const std::optional<std::size_t> member = member_index(entry.member);
    switch (entry.kind) {
        case EntryKind::Join:
            // A join of a member who is in already is allowed: add() records it as a new number of
            // shares.
            return std::nullopt;
        case EntryKind::Leave:
            if (!member || shares_on(*member, entry.date) == 0) {
                return "'" + entry.member + "' is not in on " + date;
            }
            return std::nullopt;
        case EntryKind::Pay:
        case EntryKind::Payout:
            if (!member) return "'" + entry.member + "' never joined";
            // The balance counts all entries written so far, whatever their dates. A payout of
            // exactly the balance passes.
            if (entry.kind == EntryKind::Payout && totals_[*member].balance() - entry.amount < 0) {
                return "a payout of " + money_text(entry.amount) + " would take the balance of '" +
                       entry.member + "', " + money_text(totals_[*member].balance()) +
                       ", below zero";
            }
            return std::nullopt;
        case EntryKind::Stake:
        case EntryKind::Prize: {
            const std::vector<MemberShares> in = members_in_on(entry.date);
            if (in.empty()) {
                return "nobody is in on " + date + " to share the " +
                       std::string(entry_kind_name(entry.kind));
            }
            // The parts must name the same members in the order of joining. The sizes are compared
            // first, so parts[k] is not read past its end.
            bool named = in.size() == entry.parts.size();
            for (std::size_t k = 0; named && k < in.size(); ++k)
                named = entry.parts[k].member == members_[in[k].member];
            if (!named) return "its parts are not those of the members in on " + date;
            return std::nullopt;
        }
        case EntryKind::Cancel: {
            // Only an earlier entry can be cancelled, which keeps the index below within the
            // entries held.
            if (entry.cancels >= entry.number) {
                return "there is no entry " + std::to_string(entry.cancels) + " before it";
            }
            const LedgerEntry& target = entries_[static_cast<std::size_t>(entry.cancels - 1)];
            const std::string named = "entry " + std::to_string(target.number);
            if (target.kind == EntryKind::Cancel) return named + " is a cancel itself";
            if (!moves_money(target.kind)) {
                return named + " is a " + std::string(entry_kind_name(target.kind)) +
                       ": a later join or leave corrects it";
            }
            // A second cancel would take the same money back twice.
            if (const long by = cancelled_by(target.number); by != 0) {
                return named + " is cancelled already, by entry " + std::to_string(by);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The sign is 1 to count an entry and -1 to take it back. The parts come from the entry itself and
// are not split again, so a cancel removes exactly what was added even if shares have changed
// since. The members named must have joined, as the lookup is not checked.
void Ledger::apply(const LedgerEntry& entry, int sign) {
    const auto totals_of = [&](const std::string& member) -> MemberTotals& {
        return totals_[*member_index(member)];
    };
    switch (entry.kind) {
        case EntryKind::Pay:
            totals_of(entry.member).paid += sign * entry.amount;
            break;
        case EntryKind::Payout:
            totals_of(entry.member).payouts += sign * entry.amount;
            break;
        case EntryKind::Stake:
            for (const EntryPart& part : entry.parts)
                totals_of(part.member).stakes += sign * part.cents;
            break;
        case EntryKind::Prize:
            for (const EntryPart& part : entry.parts)
                totals_of(part.member).prizes += sign * part.cents;
            break;
        default:
            break;
    }
}

void Ledger::add(const LedgerEntry& entry) {
    if (entry.kind == EntryKind::Join && !member_index(entry.member)) {
        // All three lists grow together, so one index serves them. A member who left and joins
        // again keeps the old place and totals.
        members_.push_back(entry.member);
        changes_.emplace_back();
        totals_.emplace_back();
    }
    if (entry.kind == EntryKind::Join || entry.kind == EntryKind::Leave) {
        changes_[*member_index(entry.member)].push_back(
            {entry.date, entry.kind == EntryKind::Join ? entry.shares : 0});
    }
    if (entry.kind == EntryKind::Cancel) {
        // The target's money is taken back from the totals, and its place in `cancelled_by_` then
        // names this entry.
        apply(entries_[static_cast<std::size_t>(entry.cancels - 1)], -1);
        cancelled_by_[static_cast<std::size_t>(entry.cancels - 1)] = entry.number;
    } else {
        apply(entry, 1);
    }
    entries_.push_back(entry);
    // Gives the new entry its own place, 0 for not cancelled, so this list stays as long as
    // `entries_`.
    cancelled_by_.push_back(0);
}

// Only builds the entry and leaves the ledger as it is; it counts once it is given to add().
LedgerEntry Ledger::split_entry(const std::string& group, EntryKind kind, const LedgerDate& date,
                                Cents amount) const {
    LedgerEntry entry;
    entry.group = group;
    entry.number = static_cast<long>(entries_.size()) + 1;
    entry.date = date;
    entry.kind = kind;
    entry.amount = amount;
    const std::vector<MemberShares> in = members_in_on(date);
    std::vector<int> shares;
    for (const MemberShares& member : in)
        shares.push_back(member.shares);
    // The parts come back in the order of `shares`, which is that of `in`, so part k goes to
    // member k. This is also the order refusal() compares.
    const std::vector<Cents> parts = money_split(amount, shares);
    for (std::size_t k = 0; k < in.size(); ++k)
        entry.parts.push_back({members_[in[k].member], parts[k]});
    return entry;
}

std::variant<Ledger, std::string> ledger_of(std::span<const LedgerEntry> journal,
                                            const std::string& group, std::string_view file) {
    Ledger ledger;
    for (const LedgerEntry& entry : journal) {
        // Other groups' entries are passed over before any check, so numbers run separately for
        // each group.
        if (entry.group != group) continue;
        if (const std::optional<std::string> refused = ledger.refusal(entry)) {
            return std::string(file) + ":" + std::to_string(entry.line) + ": " + *refused;
        }
        ledger.add(entry);
    }
    return ledger;
}

}  // namespace varko
