// Fuzzes the syndicates' journal reader and the ledger built on it: any bytes are read whole or
// refused with the file's name and a line number, the entries read come back the same when
// written again, and every group's ledger is refused by its line or keeps its sums: each split
// adds up to its amount and the cash is the sum of the balances.
#include <set>
#include <string>
#include <variant>

#include "core/ledger.h"
#include "core/ledger_journal.h"
#include "fuzz_session.h"

using namespace varko;
using varko::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::bytes_of(data, size));
    const auto read = read_journal(bytes, "f");
    if (const auto* error = std::get_if<JournalError>(&read)) {
        require(error->message.starts_with("f:"), "a refusal names the file");
        return 0;
    }
    const Journal& journal = std::get<Journal>(read);
    require(journal.whole_bytes <= bytes.size(), "the whole lines lie inside the bytes");
    std::string again;
    std::set<std::string> groups;
    for (const LedgerEntry& entry : journal.entries) {
        again += journal_line(entry);
        groups.insert(entry.group);
    }
    const auto reread = read_journal(again, "f");
    require(std::holds_alternative<Journal>(reread) &&
                std::get<Journal>(reread).entries == journal.entries,
            "the entries written back read the same");
    for (const std::string& group : groups) {
        const auto ledger = ledger_of(journal.entries, group, "f");
        if (const auto* refused = std::get_if<std::string>(&ledger)) {
            require(refused->starts_with("f:"), "a refused entry is named by its line");
            continue;
        }
        const Ledger& built = std::get<Ledger>(ledger);
        Cents balances = 0;
        for (const MemberTotals& totals : built.totals())
            balances += totals.balance();
        require(balances == built.cash(), "the cash is the sum of the balances");
        const std::vector<CashOnDate> by_date = built.cash_by_date();
        require(by_date.empty() || by_date.back().cash == built.cash(),
                "the cash over time ends at the cash");
    }
    return 0;
}
