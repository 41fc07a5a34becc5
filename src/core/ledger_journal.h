// The syndicates' journal: one file of the data folder holding every entry of every group's
// ledger, one entry a line, appended and never rewritten. Its text, field by field:
//
//   GROUP TAB NUMBER TAB DATE TAB KIND [TAB FIELD]... CR LF
//
// NUMBER counts the group's entries from 1 in the order written, DATE is YYYY-MM-DD, and the
// fields after KIND are
//   join    MEMBER SHARES            leave   MEMBER
//   pay     MEMBER AMOUNT            payout  MEMBER AMOUNT
//   stake   AMOUNT [MEMBER PART]...  prize   AMOUNT [MEMBER PART]...
//   cancel  NUMBER (the entry it takes back)
// with amounts as money_text writes them. In a group name or a member a backslash is written
// "\\" and a byte below 32 or 127 "\xHH", so no field holds a TAB, CR or LF. An entry is whole
// only with its line end: a last line without one is a write that never finished.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/date.h"
#include "core/money.h"

namespace varko {

// The name every group's entries share; no group may take it.
inline constexpr std::string_view ledger_journal_file = "ledger";

using LedgerDate = Date;

// The real date from year 1 that "YYYY-MM-DD" writes (iso_date_text the other way); nothing
// for anything else.
std::optional<LedgerDate> ledger_date_of(std::string_view text);

// Why `name` cannot be a member's name, or nothing when it can: 1 to 40 code points of valid
// UTF-8, no control character, not beginning with "-", no blank or no-break space at either end.
std::optional<std::string> member_name_problem(std::string_view name);
inline constexpr std::size_t kLongestMemberName = 40;
// The code points of valid UTF-8 text, for columns.
std::size_t code_points(std::string_view text);

enum class EntryKind { Join, Leave, Pay, Stake, Prize, Payout, Cancel };
// "join", "leave", "pay", "stake", "prize", "payout", "cancel".
std::string_view entry_kind_name(EntryKind kind);

struct EntryPart {
    std::string member;
    Cents cents = 0;
    bool operator==(const EntryPart&) const = default;
};

struct LedgerEntry {
    std::string group;
    long number = 0;
    LedgerDate date{};
    EntryKind kind = EntryKind::Join;
    std::string member;            // join, leave, pay, payout
    int shares = 0;                // join
    Cents amount = 0;              // pay, payout, stake, prize
    long cancels = 0;              // cancel: the number of the entry it takes back
    std::vector<EntryPart> parts;  // stake, prize: the split kept as it was made
    std::size_t line = 0;          // the journal line it was read from

    bool operator==(const LedgerEntry& other) const;
};

// The entry's line, its CR LF included.
std::string journal_line(const LedgerEntry& entry);

struct Journal {
    std::vector<LedgerEntry> entries;  // every group's, in the order written
    std::size_t whole_bytes = 0;       // the length of the whole lines; the rest is unfinished
    std::size_t unfinished_line = 0;   // the line number of a last line without its end, or 0
};
// "FILE:LINE: reason" of the first line that is no whole entry.
struct JournalError {
    std::string message;
};

// The entries of the journal's bytes, each line checked for its fields alone (the ledger
// checks an entry against the ones before it). `file` names the journal in the error.
std::variant<Journal, JournalError> read_journal(std::string_view bytes, std::string_view file);

}  // namespace varko
