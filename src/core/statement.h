// A statement for a syndicate's members: what the group's ledger, win list, tickets and hot list
// hold, as one self-contained HTML page (inline CSS and SVG, no script, nothing fetched) or as
// plain text of at most 72 columns for a message. The statement is a value gathered from the
// files first; the two forms are functions of it alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/svg_chart.h"
#include "core/win_list_record.h"

namespace varko {

// The widest line of the text form.
inline constexpr std::size_t kStatementTextColumns = 72;

// A member's row of the balances, in cents.
struct StatementMember {
    std::string name;
    int shares = 0;  // today; 0 once left
    std::int64_t paid = 0;
    std::int64_t stakes = 0;
    std::int64_t prizes = 0;
    std::int64_t payouts = 0;
    std::int64_t balance = 0;
};

struct StatementPart {
    std::string member;
    std::int64_t cents = 0;
};

// A ledger entry as written.
struct StatementEntry {
    int number = 0;
    std::string date;    // YYYY-MM-DD
    std::string kind;    // join, leave, pay, stake, prize, payout, cancel
    std::string member;  // empty where the entry names none
    std::optional<std::int64_t> amount;
    std::optional<int> shares;
    std::vector<StatementPart> parts;  // a split's parts, in the order of joining
    int cancels = 0;                   // the entry a cancel takes back
    int cancelled_by = 0;              // the cancel that took this entry back
};

// A winning ticket of a draw: its numbers as stored, the winning ones marked.
struct StatementWinner {
    std::vector<std::string> numbers;
    std::vector<bool> matched;
    std::string prize;  // as the win list's listing words it
};

// A draw the group was checked against.
struct StatementDraw {
    std::string date;                  // YYYY-MM-DD, or as stored where that is no date
    std::vector<std::string> numbers;  // the six, as stored
    std::string bonus;
    std::vector<StatementWinner> winners;
    std::vector<int> ledger_entries;  // the stakes and prizes dated that day, by number
};

struct StatementTicket {
    int number = 0;                    // as `list` numbers it
    std::vector<std::string> numbers;  // as stored, the leading blank left out
};

// The six the HOT NUMBERS quick pick gives: `sure` always; where numbers of one count tie for
// the last places, `tied_places` of the `tied` ones, chosen at random when the pick is made.
struct StatementHotPick {
    std::vector<int> sure;
    std::vector<int> tied;
    int tied_places = 0;
};

struct Statement {
    std::string group;
    std::string program;  // "lvarko"
    std::string edition;  // "Lotto"
    std::string version;  // the software's
    std::string made;     // YYYY-MM-DD
    int maxnum = 0;

    bool has_ledger = false;
    std::vector<StatementMember> members;  // in the order of joining
    std::int64_t cash = 0;
    std::vector<StatementEntry> entries;        // in the order written
    std::vector<ChartPoint> cash_over_time;     // in date order
    std::vector<ChartBarPair> months;           // every month from the first entry's on
    std::vector<StatementDraw> draws;           // newest first
    std::vector<StatementTicket> tickets;       // in file order
    std::optional<std::vector<long>> hot_list;  // counts[n] for number n; none without a list
    StatementHotPick hot_pick;
};

// Cents as the ledger prints them: "1234.50", "-12.50".
std::string statement_amount(std::int64_t cents);

std::string statement_html(const Statement& statement);
std::string statement_text(const Statement& statement);

}  // namespace varko

namespace varko {

// The draw entries of the win list `records` (its whole bytes, record 1 first) whose stored
// group name is `group`'s, stored as the check stores it (its first 7 characters), newest
// first: by check date, and entries of one day in the reverse of their order in the file.
std::vector<StatementDraw> statement_draws(std::string_view records, std::string_view group,
                                           const EditionTexts& texts);

// The hot pick of `counts` (counts[n] for number n) as the HOT NUMBERS quick pick makes it.
StatementHotPick statement_hot_pick(std::span<const long> counts);

}  // namespace varko
