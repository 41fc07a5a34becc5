// The ledger command's verbs: their arguments, the entry each appends under the folder's lock,
// and the balances, entries and export they print.
#include "commands/ledger_command.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "core/built_in_games.h"
#include "core/group_formats.h"
#include "core/ledger_journal.h"
#include "core/text_values.h"

namespace varko {
namespace {

// Turns the ledger arguments into one of three listings or into one new journal entry. run_ledger
// hands them to run_verbs, which parts options from words, checks the usage, finds the group's
// listed name and replays that group's journal entries into a Ledger. A change is first built as a
// function of a Ledger; change_ledger calls it under the folder's lock, on the journal as it
// stands then, so the number and the split fit the newest state. Wrong arguments throw UsageError,
// trouble with files or a refused entry CommandFailure. The notice of an unfinished line travels
// apart, by reference, so it outlives a throw.
struct LedgerArguments {
    std::vector<std::string> words;  // GROUP, then the verb and its parameters
    bool csv = false;
    std::optional<std::string> date;
};

// Options may stand anywhere among the words, and a later --date overrides an earlier one. "Club
// pay Ann 5 --date 2024-01-31" gives the words Club, pay, Ann and 5 with the date beside them.
// Dates and amounts stay plain text here; run_verbs has them checked once it knows the verb.
LedgerArguments split_ledger_arguments(std::span<const std::string> arguments) {
    LedgerArguments split;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // A minus and figures is a (wrong) amount, not an option.
        if (!is_option(argument)) {
            split.words.push_back(argument);
        } else if (argument == "--csv") {
            split.csv = true;
        } else if (argument == "--date") {
            if (k + 1 == arguments.size()) throw UsageError{"ledger: --date needs a DATE"};
            // The next argument is the date whatever it looks like, even another option. Stepping
            // k over it keeps it from being read again as a word.
            split.date = arguments[++k];
        } else if (argument.starts_with("--date=")) {
            // 7 is the length of "--date=". With nothing after it the date is an empty string,
            // which counts as given and does not mean today.
            split.date = argument.substr(7);
        } else {
            throw UsageError{"unknown option '" + argument + "'"};
        }
    }
    return split;
}

// Words the refusal, which the caller throws: SHARES with the value 0 reads "ledger: SHARES '0' is
// not a whole number from 1 to 1000".
std::string parameter_problem(const char* parameter, const std::string& value,
                              const std::string& problem) {
    return "ledger: " + std::string(parameter) + " '" + value + "' " + problem;
}

std::string member_argument(const std::string& value) {
    if (const auto problem = member_name_problem(value)) {
        throw UsageError{parameter_problem("MEMBER", value, *problem)};
    }
    return value;
}

int shares_argument(const std::string& value) {
    // The length and the digits are checked before std::stoi, so it can neither throw nor
    // overflow. The test for empty is needed because all_of holds for an empty range. A text that
    // fails becomes 0 and falls to the range check: "0012" is 12 shares, while "00012" and "+5"
    // are refused.
    const bool figures =
        !value.empty() && value.size() <= 4 &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int shares = figures ? std::stoi(value) : 0;
    if (shares < 1 || shares > kMostShares) {
        throw UsageError{
            parameter_problem("SHARES", value, "is not a whole number from 1 to 1000")};
    }
    return shares;
}

Cents amount_argument(const std::string& value) {
    const std::optional<Cents> cents = money_value(value);
    // A text that is no money and a zero share one refusal, so no pay, payout, stake or prize is
    // built with an amount of nothing.
    if (!cents || *cents == 0) {
        throw UsageError{parameter_problem(
            "AMOUNT", value,
            "is not money: digits with an optional point and one or two decimals, more than 0 "
            "and at most 1000000000.00")};
    }
    return *cents;
}

// Checks the form alone; the number is weighed against the group's ledger later, in change_ledger.
// Nine digits at most keep the value within a long of 32 bits.
long entry_argument(const std::string& value) {
    const bool figures =
        !value.empty() && value.size() <= 9 &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    const long number = figures ? std::stol(value) : 0;
    if (number < 1) {
        throw UsageError{parameter_problem("ENTRY", value, "is not an entry number (1 or more)")};
    }
    return number;
}

// A missing date is today by the clock, which is also how the balances get their day. A date that
// was given must parse, even an empty one.
LedgerDate date_argument(const std::optional<std::string>& value, Clock& clock) {
    if (!value) return clock.today();
    const std::optional<LedgerDate> date = ledger_date_of(*value);
    if (!date) throw UsageError{parameter_problem("DATE", *value, "is not a real date YYYY-MM-DD")};
    return *date;
}

// --- columns --------------------------------------------------------------------------------

// Columns count code points, so "Zoë" takes three.
std::string pad_name_left(const std::string& text, std::size_t width) {
    const std::size_t length = code_points(text);
    // The comparison comes before the subtraction, which would wrap round to a huge count of
    // blanks for a longer text. Such a text goes out whole and pushes its line wider, so callers
    // measure their columns first.
    return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string pad_name_right(const std::string& text, std::size_t width) {
    const std::size_t length = code_points(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}

// The least width makes room for the column's heading: callers pass 6, the length of "member", so
// a ledger of short names or of no members still lines up.
std::size_t member_width(const Ledger& ledger, std::size_t least) {
    std::size_t width = least;
    for (const std::string& member : ledger.members())
        width = std::max(width, code_points(member));
    return width;
}

// --- reading --------------------------------------------------------------------------------

struct JournalOnDisk {
    Journal journal;
    // Empty unless the journal ends in an unfinished line. That is no failure, so it is kept
    // beside the entries for standard error.
    std::string notice;
};

// A file error or a journal that cannot be read fails the command, but a cut last line does not:
// the whole entries before it are used and the notice tells of the rest.
JournalOnDisk read_journal_file(const Game& game, const DataFolder& folder) {
    const std::string file(ledger_journal_file);
    std::optional<std::string> bytes;
    try {
        bytes = read_whole_file(folder.path_of(file));
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
    // No journal is a normal state, not a failure: it reads as one without entries, and the first
    // change goes through the same path as later ones.
    if (!bytes) return {};
    auto read = read_journal(*bytes, file);
    if (const auto* error = std::get_if<JournalError>(&read)) throw CommandFailure{error->message};
    JournalOnDisk on_disk{std::get<Journal>(std::move(read)), ""};
    // unfinished_line is the number of the line without an end, and 0 means that there is none.
    if (on_disk.journal.unfinished_line != 0) {
        on_disk.notice = game.program_name + ": " + file + ":" +
                         std::to_string(on_disk.journal.unfinished_line) +
                         ": the last entry has no line end (a write that never finished); it is "
                         "left out, and the next change removes it\n";
    }
    return on_disk;
}

// The group's listed name, refused while a group of either edition takes the journal's name:
// its file would be read as the journal and the journal's appends would run into its tickets.
std::string ledger_group(const Game& game, const DataFolder& folder, const std::string& argument) {
    const std::vector<std::string> names = command_group_names(game, folder);
    // The edition's own names come first, so a clash in its own directory is the one reported when
    // both editions have one.
    std::vector<std::pair<const Game*, std::vector<std::string>>> listings{{&game, names}};
    for (const Game* other : other_built_in_games(game)) {
        try {
            // The other edition's directory counts only where it can be read.
            const ReadResult<GroupDirectory> read = group_directory_of(
                read_values(folder.path_of(other->directory_file), kDirectoryValues),
                IfMissing::ReadsEmpty);
            if (const auto* directory = std::get_if<GroupDirectory>(&read)) {
                listings.emplace_back(other, directory_names(*directory));
            }
        } catch (const FileError&) {
        }
    }
    for (const auto& [lister, listed_names] : listings) {
        for (const std::string& listed : listed_names) {
            // The comparison ignores case, since names that differ in capitals alone are one file
            // on many file systems. Each listed name is tested, not just the group asked for, so
            // one such group stops the ledgers of all groups.
            if (lower_case(listed) == ledger_journal_file) {
                throw CommandFailure{lister->directory_file + " lists a group named '" + listed +
                                     "', the name of the ledgers' journal file '" +
                                     std::string(ledger_journal_file) +
                                     "': rename or delete that group to keep ledgers"};
            }
        }
    }
    const std::optional<std::string> listed = command_listed_name(game, names, argument);
    if (!listed) {
        throw CommandFailure{"group '" + argument + "' is not listed in " + game.directory_file};
    }
    // The listed name, not the argument, is what entries are stored under and looked up by, so
    // callers must go on with this value.
    return *listed;
}

// One journal holds the entries of the groups together; ledger_of picks those of this group. What
// it gives back instead of a ledger is the reason, passed on as the command's failure.
Ledger group_ledger(const Journal& journal, const std::string& group) {
    auto read = ledger_of(journal.entries, group, ledger_journal_file);
    if (auto* refused = std::get_if<std::string>(&read)) throw CommandFailure{*refused};
    return std::get<Ledger>(std::move(read));
}

// --- ledger GROUP ---------------------------------------------------------------------------

std::string balances_text(const std::string& group, const Ledger& ledger, const LedgerDate& today,
                          bool csv) {
    const auto& members = ledger.members();
    const auto& totals = ledger.totals();
    // The CSV comes before the test for no members, so an empty ledger still gives its heading
    // line. It has no total and no cash line, so each row after the heading is a member.
    if (csv) {
        std::string out = "member,shares,paid,stakes,prizes,payouts,balance\n";
        for (std::size_t k = 0; k < members.size(); ++k) {
            const MemberTotals& t = totals[k];
            out += csv_field(members[k]) + "," + std::to_string(ledger.shares_on(k, today)) + "," +
                   money_text(t.paid) + "," + money_text(t.stakes) + "," + money_text(t.prizes) +
                   "," + money_text(t.payouts) + "," + money_text(t.balance()) + "\n";
        }
        return out;
    }
    if (members.empty()) return "The ledger of " + group + " has no member yet.\n";
    // The sum is a MemberTotals too, so the balance of the total line follows from the same rule
    // as a member's.
    MemberTotals sum;
    int shares = 0;
    for (std::size_t k = 0; k < members.size(); ++k) {
        sum.paid += totals[k].paid;
        sum.stakes += totals[k].stakes;
        sum.prizes += totals[k].prizes;
        sum.payouts += totals[k].payouts;
        shares += ledger.shares_on(k, today);
    }
    // Every money column holds the widest of its figures.
    std::size_t money_width = 10;
    for (const Cents figure : {sum.paid, sum.stakes, sum.prizes, sum.payouts, sum.balance()})
        money_width = std::max(money_width, money_text(figure).size() + 2);
    // The sums are no measure for the balances, which can cancel out: -50000.00 and 50000.00 total
    // 0.00, yet the first takes 9 characters and, with two blanks, a column of 11 instead of 10.
    for (const MemberTotals& t : totals)
        money_width = std::max(money_width, money_text(t.balance()).size() + 2);
    const std::size_t name_width = member_width(ledger, 6);
    // Members and the total line share this layout. The heading below spells out the same widths
    // by hand, so a change to a column must be made in both.
    const auto row = [&](const std::string& name, int row_shares, const MemberTotals& t) {
        return pad_name_right(name, name_width) + pad_name_left(std::to_string(row_shares), 8) +
               pad_name_left(money_text(t.paid), money_width) +
               pad_name_left(money_text(t.stakes), money_width) +
               pad_name_left(money_text(t.prizes), money_width) +
               pad_name_left(money_text(t.payouts), money_width) +
               pad_name_left(money_text(t.balance()), money_width) + "\n";
    };
    std::string out = "Ledger of " + group + " on " + iso_date_text(today) + "\n\n" +
                      pad_name_right("member", name_width) + pad_name_left("shares", 8) +
                      pad_name_left("paid", money_width) + pad_name_left("stakes", money_width) +
                      pad_name_left("prizes", money_width) + pad_name_left("payouts", money_width) +
                      pad_name_left("balance", money_width) + "\n";
    for (std::size_t k = 0; k < members.size(); ++k)
        out += row(members[k], ledger.shares_on(k, today), totals[k]);
    out += row("total", shares, sum);
    return out + "\nCash of the group: " + money_text(ledger.cash()) + "\n";
}

// --- entries --------------------------------------------------------------------------------

// The entry a cancel takes back, or the entry itself.
const LedgerEntry& shown_entry(const Ledger& ledger, const LedgerEntry& entry) {
    // Entry numbers count from 1 and the list from 0, so a cancel of entry 3 takes element 2. The
    // index is not checked: pass a cancel the ledger has already taken in. The result refers into
    // the ledger or to the entry given, and both must outlive its use.
    return entry.kind == EntryKind::Cancel
               ? ledger.entries()[static_cast<std::size_t>(entry.cancels - 1)]
               : entry;
}

// Each entry gives one line, and each part of a stake or prize one more below it. A cancel keeps
// its own number, date and kind but shows the member, amount and parts of the entry it takes back.
std::string entries_text(const Ledger& ledger, bool csv) {
    std::string out = csv ? "entry,date,kind,member,shares,amount,cancels,cancelled_by\n" : "";
    const std::size_t name_width = member_width(ledger, 6);
    if (!csv) {
        out = "entry  date        kind    " + pad_name_right("member", name_width) +
              "  shares          amount  note\n";
    }
    const auto line = [&](const std::string& number, const std::string& date, std::string_view kind,
                          const std::string& member, const std::string& shares,
                          const std::string& amount, long cancels, long cancelled_by) {
        // A 0 in cancels or cancelled_by means that there is none and becomes an empty field.
        if (csv) {
            out += number + "," + date + "," + std::string(kind) + "," + csv_field(member) + "," +
                   shares + "," + amount + "," + (cancels ? std::to_string(cancels) : "") + "," +
                   (cancelled_by ? std::to_string(cancelled_by) : "") + "\n";
            return;
        }
        std::string note;
        if (cancels) note = "cancels " + std::to_string(cancels);
        if (cancelled_by) note = "cancelled by " + std::to_string(cancelled_by);
        // The widths repeat those of the heading: 5 for the number, 10 for the date and 6 for the
        // kind, each followed by two blanks, then the member, 8 for the shares and 16 for the
        // amount.
        std::string text = pad_name_left(number, 5) + "  " + pad_name_right(date, 10) + "  " +
                           pad_name_right(std::string(kind), 6) + "  " +
                           pad_name_right(member, name_width) + pad_name_left(shares, 8) +
                           pad_name_left(amount, 16) + "  " + note;
        // Empty columns at the end leave padding: a join has no amount and often no note, so its
        // line is cut back to the shares.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text + "\n";
    };
    for (const LedgerEntry& entry : ledger.entries()) {
        const LedgerEntry& shown = shown_entry(ledger, entry);
        const std::string number = std::to_string(entry.number);
        const std::string date = iso_date_text(entry.date);
        // A join or a leave moves no money, so its amount stays blank instead of reading 0.00.
        const bool has_amount = shown.kind != EntryKind::Join && shown.kind != EntryKind::Leave;
        line(number, date, entry_kind_name(entry.kind), shown.member,
             entry.kind == EntryKind::Join ? std::to_string(entry.shares) : "",
             has_amount ? money_text(shown.amount) : "", entry.cancels,
             ledger.cancelled_by(entry.number));
        // In the CSV a part repeats the number and date of its entry, so the row can be read or
        // sorted by itself; the text leaves them blank to show that it belongs to the line above.
        for (const EntryPart& part : shown.parts) {
            line(csv ? number : "", csv ? date : "", "part", part.member, "",
                 money_text(part.cents), 0, 0);
        }
    }
    return out;
}

std::string shares_text(int shares) {
    return std::to_string(shares) + (shares == 1 ? " share" : " shares");
}

// --- export ---------------------------------------------------------------------------------

// A member as the last level of an account name both tools read the same way: a "%" and a
// ":" (which would start a level) are written as %25 and %3A, and a blank after a blank (two
// blanks end an account name) as %20, so distinct members keep distinct accounts.
std::string member_account(const std::string& member) {
    std::string name = "liabilities:members:";
    for (std::size_t k = 0; k < member.size(); ++k) {
        const char c = member[k];
        // Writing "%" as %25 keeps the codes distinct: a name that really holds "%3A" becomes
        // "%253A" and cannot meet one with a colon. "Ann  B:1%", with two blanks, ends as "Ann
        // %20B%3A1%25".
        if (c == '%') {
            name += "%25";
        } else if (c == ':') {
            name += "%3A";
        } else if (c == ' ' && k > 0 && member[k - 1] == ' ') {
            name += "%20";
        } else {
            name += c;
        }
    }
    return name;
}

constexpr const char* kCashAccount = "assets:cash";

// One posting line: the account, two blanks and more, the amount.
std::string posting(const std::string& account, Cents cents) {
    // Amounts line up at 48 code points, and a longer account moves its own amount to the right.
    // Adding 2 before taking the larger keeps the two blanks that end the account name: an account
    // of 60 takes 62.
    const std::size_t width = std::max<std::size_t>(code_points(account) + 2, 48);
    return "    " + pad_name_right(account, width) + pad_name_left(money_text(cents), 14) + "\n";
}

// The postings of an entry that moves money: what the group owes each member is a credit
// (a negative amount) on the member's account, the cash a debit.
std::string postings(const LedgerEntry& entry, int sign) {
    // A sign of 1 writes the entry as it happened, -1 the reverse for a cancel. The postings must
    // add up to zero: a pay of 25.00 puts 25.00 on the cash and -25.00 on the member, and a stake
    // of 10.00 with parts of 6.00 and 4.00 takes 10.00 from the cash.
    std::string out;
    switch (entry.kind) {
        case EntryKind::Pay:
            out += posting(kCashAccount, sign * entry.amount);
            out += posting(member_account(entry.member), -sign * entry.amount);
            break;
        case EntryKind::Payout:
            out += posting(member_account(entry.member), sign * entry.amount);
            out += posting(kCashAccount, -sign * entry.amount);
            break;
        case EntryKind::Stake:
            // A part of nothing gets no posting, as it would change no balance.
            for (const EntryPart& part : entry.parts)
                if (part.cents != 0) out += posting(member_account(part.member), sign * part.cents);
            out += posting(kCashAccount, -sign * entry.amount);
            break;
        case EntryKind::Prize:
            out += posting(kCashAccount, sign * entry.amount);
            for (const EntryPart& part : entry.parts)
                if (part.cents != 0)
                    out += posting(member_account(part.member), -sign * part.cents);
            break;
        default:
            // Kinds without a case move no money here. export_text writes the zero postings of
            // joins and leaves itself, and for a cancel passes the entry taken back.
            break;
    }
    return out;
}

std::string export_text(const Game& game, const std::string& group, const Ledger& ledger) {
    // A line end in the group's name would end the comment line, and the rest would be read as
    // part of the export, so control characters become "?". The cast matters where char is signed:
    // the bytes of "ë" would be negative, fall below 0x20 and be lost.
    std::string shown_group;
    for (const char c : group)
        shown_group += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    std::string out = "; The ledger of group " + shown_group + ", exported by " +
                      game.program_name +
                      ", one transaction per entry.\n"
                      "; A member's balance is what the group owes the member, on the account\n"
                      "; liabilities:members:NAME (a credit, so shown negative); the group's cash\n"
                      "; is on " +
                      std::string(kCashAccount) +
                      ". In a NAME, %3A is \":\", %25 \"%\" and %20 a second blank.\n";
    for (const LedgerEntry& entry : ledger.entries()) {
        out += "\n" + iso_date_text(entry.date) + " entry " + std::to_string(entry.number) + ": " +
               std::string(entry_kind_name(entry.kind));
        switch (entry.kind) {
            case EntryKind::Join:
                // A posting of nothing opens the member's account, so a member whose balance is
                // zero is listed with the tools' option for empty accounts.
                out += " (" + shares_text(entry.shares) + ")\n" +
                       posting(member_account(entry.member), 0);
                break;
            case EntryKind::Leave:
                out += "\n" + posting(member_account(entry.member), 0);
                break;
            case EntryKind::Cancel:
                // The cancelled entry keeps its own transaction, and the cancel adds the opposite
                // one under its own date: for a pay of 25.00, -25.00 on the cash and 25.00 on the
                // member.
                out += " of entry " + std::to_string(entry.cancels) + "\n" +
                       postings(shown_entry(ledger, entry), -1);
                break;
            default:
                out += "\n" + postings(entry, 1);
                break;
        }
    }
    return out;
}

// --- changing -------------------------------------------------------------------------------

// What the appended entry did, for standard output.
std::string written_text(const std::string& group, const Ledger& before, const Ledger& after,
                         const LedgerEntry& entry) {
    const std::string head =
        "Entry " + std::to_string(entry.number) + ", " + iso_date_text(entry.date) + ": ";
    const auto balance = [&](const std::string& member) {
        // The index is used unchecked, so the member must be one the later ledger knows. The cases
        // below ask for the entry's own member, once the entry has been added.
        return money_text(after.totals()[*after.member_index(member)].balance());
    };
    switch (entry.kind) {
        case EntryKind::Join:
            // The ledger before the entry tells the two joins apart: a new member "joins Club with
            // 3 shares", one already there "holds 3 shares of Club".
            return head + entry.member +
                   (before.member_index(entry.member) ? " holds " : " joins " + group + " with ") +
                   shares_text(entry.shares) +
                   (before.member_index(entry.member) ? " of " + group : "") + ".\n";
        case EntryKind::Leave:
            return head + entry.member + " leaves " + group + "; balance " + balance(entry.member) +
                   ".\n";
        case EntryKind::Pay:
            return head + entry.member + " paid in " + money_text(entry.amount) + "; balance " +
                   balance(entry.member) + ".\n";
        case EntryKind::Payout:
            return head + entry.member + " was paid out " + money_text(entry.amount) +
                   "; balance " + balance(entry.member) + ".\n";
        case EntryKind::Stake:
        case EntryKind::Prize: {
            std::string out = head + std::string(entry_kind_name(entry.kind)) + " of " +
                              money_text(entry.amount) + " split among " +
                              std::to_string(entry.parts.size()) +
                              (entry.parts.size() == 1 ? " member:\n" : " members:\n");
            const std::size_t width = member_width(after, 6);
            for (const EntryPart& part : entry.parts)
                out += "  " + pad_name_right(part.member, width) +
                       pad_name_left(money_text(part.cents), 16) + "\n";
            return out;
        }
        case EntryKind::Cancel: {
            // The later ledger already holds the cancel and its target. A stake or prize belongs
            // to no single member, so its empty name is left out of the text.
            const LedgerEntry& target = shown_entry(after, entry);
            return head + "cancels entry " + std::to_string(target.number) + " (" +
                   std::string(entry_kind_name(target.kind)) + " of " + money_text(target.amount) +
                   (target.member.empty() ? "" : ", " + target.member) + ").\n";
        }
    }
    return head + "\n";
}

// The lock is held from the reading to the end of the append. Without it two programs could read
// the same journal and both append an entry with the same number.
std::string change_ledger(const Game& game, const DataFolder& folder, Clock& clock,
                          double lock_wait_seconds, const std::string& group,
                          const std::function<LedgerEntry(const Ledger&)>& make_entry,
                          std::string& notice) {
    const FileLock lock = command_lock_folder(folder, clock, lock_wait_seconds);
    JournalOnDisk on_disk = read_journal_file(game, folder);
    // Handed out before the steps that can throw, so a refused change still tells of the
    // unfinished line.
    notice = on_disk.notice;
    const Ledger before = group_ledger(on_disk.journal, group);
    const LedgerEntry entry = make_entry(before);
    // The entry is tested against the ledger before the append, so a refusal leaves the journal as
    // it was.
    if (const std::optional<std::string> refused = before.refusal(entry)) {
        throw CommandFailure{*refused};
    }
    try {
        // whole_bytes is where the finished lines end. Appending from there drops an unfinished
        // tail, which would otherwise run into the new entry.
        append_file(folder.path_of(ledger_journal_file), on_disk.journal.whole_bytes,
                    journal_line(entry));
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
    // The entry is added to a copy, which saves reading the file again and keeps the earlier
    // ledger for the wording.
    Ledger after = before;
    after.add(entry);
    return written_text(group, before, after, entry);
}

// The bounds count GROUP and the verb as well: "Club join Ann 3" is four words. As words count
// from 0, the one at index most is the first too many.
void expect_count(const LedgerArguments& split, std::size_t least, std::size_t most,
                  const std::string& verb) {
    if (split.words.size() < least) throw UsageError{"ledger " + verb + ": missing arguments"};
    if (split.words.size() > most) {
        throw UsageError{"ledger " + verb + ": unexpected argument '" + split.words[most] + "'"};
    }
}

std::string run_verbs(const Game& game, const DataFolder& folder, Clock& clock,
                      double lock_wait_seconds, std::span<const std::string> arguments,
                      std::string& notice) {
    const LedgerArguments split = split_ledger_arguments(arguments);
    if (split.words.empty()) throw UsageError{"ledger: missing arguments"};
    // GROUP alone leaves the verb empty, which means the balances. An empty second argument also
    // gives an empty verb, but expect_count then refuses it as one word too many.
    const std::string verb = split.words.size() > 1 ? split.words[1] : "";
    // Whatever is not a reading counts as a change until the chain below ends, so an unknown verb
    // with --csv is refused for the option first.
    const bool reads = verb.empty() || verb == "entries" || verb == "export";
    if (reads && split.date) throw UsageError{"ledger: --date is only for a change"};
    if (!reads && split.csv) throw UsageError{"ledger " + verb + ": --csv is only for a listing"};
    if (verb == "export" && split.csv)
        throw UsageError{"ledger export: --csv is only for a listing"};

    if (reads) {
        expect_count(split, verb.empty() ? 1 : 2, verb.empty() ? 1 : 2, verb.empty() ? "" : verb);
        // A reading takes no folder lock here. If the last line has no end yet, it is left out and
        // the notice says so.
        const std::string group = ledger_group(game, folder, split.words[0]);
        JournalOnDisk on_disk = read_journal_file(game, folder);
        notice = on_disk.notice;
        const Ledger ledger = group_ledger(on_disk.journal, group);
        if (verb == "entries") return entries_text(ledger, split.csv);
        if (verb == "export") return export_text(game, group, ledger);
        return balances_text(group, ledger, date_argument(std::nullopt, clock), split.csv);
    }

    // Every argument is checked before the folder is touched.
    std::function<LedgerEntry(const Ledger&)> make_entry;
    // Today is settled here, before the wait for the lock, so a change begun just before midnight
    // keeps the day it was asked for.
    const LedgerDate date = date_argument(split.date, clock);
    const auto with_member = [&](EntryKind kind, std::string member, int shares, Cents amount) {
        // Captured by copy, because the function returned outlives this call and its parameters.
        // The number is counted when it runs, on the ledger read under the lock: seven entries
        // make the new one number 8.
        return [=](const Ledger& ledger) {
            LedgerEntry entry;
            entry.number = static_cast<long>(ledger.entries().size()) + 1;
            entry.date = date, entry.kind = kind, entry.member = member;
            entry.shares = shares, entry.amount = amount;
            return entry;
        };
    };
    if (verb == "join") {
        expect_count(split, 3, 4, verb);
        const std::string member = member_argument(split.words[2]);
        const int shares = split.words.size() > 3 ? shares_argument(split.words[3]) : 1;
        make_entry = with_member(EntryKind::Join, member, shares, 0);
    } else if (verb == "leave") {
        expect_count(split, 3, 3, verb);
        make_entry = with_member(EntryKind::Leave, member_argument(split.words[2]), 0, 0);
    } else if (verb == "pay" || verb == "payout") {
        expect_count(split, 4, 4, verb);
        const std::string member = member_argument(split.words[2]);
        const Cents amount = amount_argument(split.words[3]);
        make_entry =
            with_member(verb == "pay" ? EntryKind::Pay : EntryKind::Payout, member, 0, amount);
    } else if (verb == "stake" || verb == "prize") {
        expect_count(split, 3, 3, verb);
        const Cents amount = amount_argument(split.words[2]);
        const EntryKind kind = verb == "stake" ? EntryKind::Stake : EntryKind::Prize;
        // The split needs the ledger as it is under the lock, so just the kind, date and amount
        // are fixed now. The group is passed empty and filled in below.
        make_entry = [=](const Ledger& ledger) {
            return ledger.split_entry("", kind, date, amount);
        };
    } else if (verb == "cancel") {
        expect_count(split, 3, 3, verb);
        const long cancels = entry_argument(split.words[2]);
        // A cancel carries no member or amount of its own; the listings fetch them through
        // shown_entry.
        make_entry = [=](const Ledger& ledger) {
            LedgerEntry entry;
            entry.number = static_cast<long>(ledger.entries().size()) + 1;
            entry.date = date, entry.kind = EntryKind::Cancel, entry.cancels = cancels;
            return entry;
        };
    } else {
        throw UsageError{"ledger: unknown action '" + verb + "'"};
    }
    const std::string group = ledger_group(game, folder, split.words[0]);
    return change_ledger(
        game, folder, clock, lock_wait_seconds, group,
        [&](const Ledger& ledger) {
            // Each kind gets its group here, since the entry's function is made before the listed
            // name is known. Capturing by reference holds because change_ledger calls it before it
            // returns.
            LedgerEntry entry = make_entry(ledger);
            entry.group = group;
            return entry;
        },
        notice);
}

}  // namespace

// Gives other code the ledger under the same checks as a listing, again without a folder lock
// here. The notice is returned for the caller to pass on; when the reading throws, it goes with
// it.
CommandLedger command_read_ledger(const Game& game, const DataFolder& folder,
                                  const std::string& group_argument) {
    const std::string group = ledger_group(game, folder, group_argument);
    JournalOnDisk on_disk = read_journal_file(game, folder);
    return {group, group_ledger(on_disk.journal, group), on_disk.notice};
}

std::string run_ledger(const CommandContext& context, std::span<const std::string> arguments) {
    std::string notice;
    try {
        std::string out = run_verbs(context.game, context.folder, context.clock,
                                    context.lock_wait_seconds, arguments, notice);
        if (context.notices != nullptr) *context.notices += notice;
        return out;
    } catch (...) {
        // A failed run passes its notice on too, and the bare throw keeps the exception's type, so
        // wrong usage and failure stay distinct. A context without notices drops the text.
        if (context.notices != nullptr) *context.notices += notice;
        throw;
    }
}

}  // namespace varko
