// statement GROUP [--html | --text] [--output FILE]: the members' statement of a group, made of
// its ledger, its draws in the win list, its tickets and the hot list. It changes no data file:
// the files are read as they stand (each write of the program replaces or appends whole), and
// the statement goes to standard output or to FILE, written whole.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_table.h"
#include "commands/ledger_command.h"
#include "core/built_in_games.h"
#include "core/hot_counts.h"
#include "core/statement.h"
#include "core/text_values.h"
#include "core/win_list_record.h"
#include "platform/hot_list_file.h"

namespace varko {
namespace {

// The command line once checked. With text false the statement is made as HTML, and without output
// it is returned for standard output.
struct StatementArguments {
    std::string group;
    bool text = false;
    std::optional<std::string> output;
};

// Goes through the arguments once from left to right, then checks what can only be known at the
// end: options that exclude each other and the number of plain words. Options may therefore stand
// before or after the group.
StatementArguments statement_arguments(std::span<const std::string> arguments) {
    StatementArguments parsed;
    bool html = false;
    std::vector<std::string> words;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--html") {
            html = true;
        } else if (argument == "--text") {
            parsed.text = true;
        } else if (argument == "--output" || argument.starts_with("--output=")) {
            // An accepted FILE is never empty, so a value already present means the option came
            // before, in either of its two spellings.
            if (parsed.output) throw UsageError{"statement: --output is given twice"};
            if (argument == "--output") {
                if (k + 1 == arguments.size()) throw UsageError{"statement: --output needs a FILE"};
                // The next argument is taken as the FILE whatever it looks like, and the increment
                // keeps the loop from reading it again as an option or the group.
                parsed.output = arguments[++k];
            } else {
                parsed.output = argument.substr(std::string_view("--output=").size());
            }
            // Catches both "--output=" and an empty argument after --output.
            if (parsed.output->empty()) throw UsageError{"statement: --output needs a FILE"};
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is not an option and falls through to the plain words.
            throw UsageError{"unknown option '" + argument + "'"};
        } else {
            words.push_back(argument);
        }
    }
    if (html && parsed.text) throw UsageError{"statement: --html and --text cannot both be given"};
    if (words.empty()) throw UsageError{"statement: missing arguments"};
    if (words.size() > 1) throw UsageError{"statement: unexpected argument '" + words[1] + "'"};
    parsed.group = words[0];
    return parsed;
}

// A FILE that would write over one of the program's files or a group's file in the data folder
// is refused before anything is read.
void refuse_data_file(const CommandContext& context, const std::string& output) {
    namespace fs = std::filesystem;
    std::error_code failed;
    // FILE usually does not exist yet, which weakly_canonical allows. Both paths are resolved the
    // same way, so a relative spelling, a ".." or a link to the folder still compares equal.
    const fs::path target = fs::weakly_canonical(fs::absolute(output, failed), failed);
    const fs::path folder =
        fs::weakly_canonical(fs::absolute(context.folder.path_of("."), failed), failed);
    // Only files directly in the data folder are compared; one in a subfolder has another parent
    // and passes.
    if (failed || target.parent_path() != folder) return;
    const std::string name = target.filename().string();
    bool taken = is_program_file_name(name) || name == ledger_journal_file;
    // A group of any edition keeps its file here; a directory that cannot be read lists none.
    std::vector<const Game*> games = other_built_in_games(context.game);
    games.insert(games.begin(), &context.game);
    for (const Game* game : games) {
        try {
            for (const std::string& listed : command_group_names(*game, context.folder))
                taken = taken || listed == name;
        } catch (const CommandFailure&) {
        }
    }
    if (taken) {
        throw UsageError{"statement: '" + output + "' is a file of the data folder; name another"};
    }
}

// Flattens one ledger entry into the plain values the statement shows. Fields that the entry's
// kind does not use keep their defaults: a join has shares but no amount, a leave has neither.
StatementEntry statement_entry(const Ledger& ledger, const LedgerEntry& entry) {
    StatementEntry shown;
    shown.number = static_cast<int>(entry.number);
    shown.date = iso_date_text(entry.date);
    shown.kind = std::string(entry_kind_name(entry.kind));
    shown.member = entry.member;
    switch (entry.kind) {
        case EntryKind::Join:
            shown.shares = entry.shares;
            break;
        case EntryKind::Leave:
            break;
        case EntryKind::Cancel: {
            shown.cancels = static_cast<int>(entry.cancels);
            // Entries are numbered from 1 and stored in that order, so a cancel of entry 3 reads
            // index 2. The amount shown is that of the entry taken back. The cast and subtraction
            // rely on the ledger holding no cancel of a number outside its entries.
            const LedgerEntry& taken_back =
                ledger.entries()[static_cast<std::size_t>(entry.cancels) - 1];
            shown.amount = taken_back.amount;
            break;
        }
        default:
            // Every kind not named above shows its own amount, and so would a kind added later
            // without a case here.
            shown.amount = entry.amount;
    }
    for (const EntryPart& part : entry.parts)
        shown.parts.push_back({part.member, part.cents});
    // The link in the other direction: cancels points from a cancel to its entry, this from an
    // entry to its cancel.
    shown.cancelled_by = static_cast<int>(ledger.cancelled_by(entry.number));
    return shown;
}

void add_ledger(Statement& statement, const Ledger& ledger, const LedgerDate& today) {
    statement.has_ledger = true;
    // members() and totals() run in parallel, and the same index m also names the member to
    // shares_on. The shares are those held today.
    for (std::size_t m = 0; m < ledger.members().size(); ++m) {
        const MemberTotals& totals = ledger.totals()[m];
        statement.members.push_back({ledger.members()[m], ledger.shares_on(m, today), totals.paid,
                                     totals.stakes, totals.prizes, totals.payouts,
                                     totals.balance()});
    }
    statement.cash = ledger.cash();
    for (const LedgerEntry& entry : ledger.entries())
        statement.entries.push_back(statement_entry(ledger, entry));
    for (const CashOnDate& day : ledger.cash_by_date()) {
        // Marks the days on which a prize was entered, going by kind and date alone.
        const bool prize = std::any_of(
            ledger.entries().begin(), ledger.entries().end(), [&](const LedgerEntry& entry) {
                return entry.kind == EntryKind::Prize && entry.date == day.date;
            });
        // The date is passed on as whole days since 1970-01-01, so 1970-01-02 becomes 1.
        statement.cash_over_time.push_back(
            {std::chrono::sys_days{day.date}.time_since_epoch().count(), day.cash, prize});
    }
    for (const MonthSums& month : ledger.month_sums()) {
        // The month is completed with day 1 to make a full date, then cut to its first seven
        // characters: 2024-03-01 becomes "2024-03".
        const std::string label = iso_date_text(month.month / std::chrono::day{1}).substr(0, 7);
        statement.months.push_back({label, month.stakes, month.prizes});
    }
}

// The ledger's stakes and prizes dated on the day of each draw.
void link_draws_to_ledger(Statement& statement) {
    // Dates are compared as text, so both sides must be written in the same form, and the kinds
    // must be spelled as entry_kind_name spells them. Two draws on one day both get that day's
    // entries.
    for (StatementDraw& draw : statement.draws) {
        for (const StatementEntry& entry : statement.entries) {
            if (entry.date == draw.date && (entry.kind == "stake" || entry.kind == "prize"))
                draw.ledger_entries.push_back(entry.number);
        }
    }
}

}  // namespace

std::string run_statement(const CommandContext& context, std::span<const std::string> arguments) {
    const StatementArguments parsed = statement_arguments(arguments);
    if (parsed.output) refuse_data_file(context, *parsed.output);
    const Game& game = context.game;
    const CommandGroup group = command_read_group(game, context.folder, parsed.group);
    // The day is read once, so the date of making and the shares held today agree even when the
    // run passes midnight.
    const LedgerDate today = context.clock.today();

    Statement statement;
    statement.group = group.name;
    statement.program = game.program_name;
    statement.edition = game.edition_name;
    statement.version = VARKO_VERSION;
    statement.made = iso_date_text(today);
    statement.maxnum = game.maxnum;

    const CommandLedger ledger = command_read_ledger(game, context.folder, group.name);
    if (context.notices != nullptr) *context.notices += ledger.notice;
    // A group without entries gets no ledger part at all, rather than one full of zeros.
    if (!ledger.ledger.entries().empty()) add_ledger(statement, ledger.ledger, today);

    // File errors from the win list and the hot list are turned into the failure that commands
    // report. The ledger is read outside this block because its reader already throws that
    // failure.
    try {
        const std::optional<std::string> win_list =
            read_whole_file(context.folder.path_of(game.win_list_file));
        // Without a win list the draws stay empty and the statement is still made.
        if (win_list) {
            statement.draws = statement_draws(*win_list, group.name, context.texts);
        }
        // A hot list that is there is read as the other commands read it, a damaged one refused.
        const std::filesystem::path hot_list = context.folder.path_of(game.hot_list_file);
        if (file_exists(hot_list)) {
            // The check comes before the counts are read, so a damaged list ends the command here.
            // The counts have one slot more than maxnum, which lets a number serve as its own
            // index: 50 slots for a maxnum of 49.
            command_check_hot_list(game, context.folder);
            const ReadResult<HotCounts> hot =
                hot_counts_of(read_hot_list_values(hot_list, game.maxnum),
                              HotCounts(static_cast<std::size_t>(game.maxnum) + 1, 0), game.maxnum,
                              IfMissing::Fails);
            if (const HotCounts* counts = std::get_if<HotCounts>(&hot)) {
                statement.hot_list = *counts;
                statement.hot_pick = statement_hot_pick(*counts);
            }
        }
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
    // Needs both the entries and the draws in place, so it must stay after the two steps that fill
    // them.
    link_draws_to_ledger(statement);

    for (std::size_t t = 0; t < group.tickets.size(); ++t) {
        StatementTicket ticket{static_cast<int>(t) + 1, {}};
        for (std::size_t j = 0; j < numbers_per_ticket; ++j) {
            std::string text = group.tickets[t].text(j);
            // Takes off one leading blank of padding, so " 7" is shown as "7".
            if (text.starts_with(' ')) text.erase(0, 1);
            ticket.numbers.push_back(text);
        }
        statement.tickets.push_back(std::move(ticket));
    }

    // The statement is complete in memory before FILE is touched, so a failure up to here leaves
    // an existing FILE as it was.
    const std::string made = parsed.text ? statement_text(statement) : statement_html(statement);
    if (!parsed.output) return made;
    try {
        replace_file(std::filesystem::absolute(*parsed.output), made);
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
    // Nothing is left for standard output once FILE has been written.
    return "";
}

}  // namespace varko
