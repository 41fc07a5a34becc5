// The commands: their arguments, what each reads and writes, and their plain and CSV output.
#include "commands/commands.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <variant>
#include <vector>

#include "commands/command_files.h"
#include "core/backtest.h"
#include "core/draw_history.h"
#include "core/matching.h"
#include "core/number_text.h"
#include "core/odds.h"
#include "core/ticket.h"

namespace varko {
namespace {

// Wrong usage: status 2, the reason and the usage.
struct UsageError {
    // Written without the program's name, which run_command puts before it.
    std::string reason;
};

// Options may stand anywhere among the words: "--csv NAME" and "NAME --csv" split alike.
struct Arguments {
    std::vector<std::string> words;  // in order, the options taken out
    // Spelled with their dashes, as they were typed, each at most once.
    std::vector<std::string> flags;

    bool has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

// Splits the arguments after the command word; an option not in `allowed` is wrong usage. A
// minus and figures is a (wrong) number, not an option.
Arguments split_arguments(std::span<const std::string> arguments,
                          std::initializer_list<const char*> allowed) {
    Arguments split;
    for (const std::string& argument : arguments) {
        // A lone "-" is a word, as is "-5", which the command can then refuse as a number. "-x"
        // and "--csv" are options, so a group or file name that starts with a minus and a letter
        // is taken for one too.
        const bool option = argument.size() > 1 && argument[0] == '-' &&
                            !(argument[1] >= '0' && argument[1] <= '9');
        if (!option) {
            split.words.push_back(argument);
            continue;
        }
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* name) { return argument == name; })) {
            throw UsageError{"unknown option '" + argument + "'"};
        }
        // Repeating an option has no further effect.
        if (!split.has(argument)) split.flags.push_back(argument);
    }
    return split;
}

// Demands exactly `count` words. With too many, the message names the first one beyond the count,
// words[count], which the second test has shown to exist.
void expect_words(const Arguments& split, std::size_t count, const std::string& command) {
    if (split.words.size() < count) throw UsageError{command + ": missing arguments"};
    if (split.words.size() > count) {
        throw UsageError{command + ": unexpected argument '" + split.words[count] + "'"};
    }
}

// The size test comes before the subtraction, which is unsigned and would wrap to a huge count for
// a text wider than the column. Such a text is returned whole, never cut.
std::string pad_left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string pad_right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// A stored number text as the output shows it: the number it holds (" 7.5", typed with a
// fraction, is 7.5), or nothing for a text that is no number.
std::string number_field(const std::string& stored) {
    const std::optional<double> value = typed_number_value(stored);
    // A value of 0 counts only when the text really holds a figure 0; a text read as 0 without one
    // is shown as blank.
    if (!value || (*value == 0 && stored.find('0') == std::string::npos)) return "";
    const std::string text = number_text(*value);
    // number_text may lead its text with a blank, which would upset both the column widths and the
    // CSV fields.
    return text.starts_with(' ') ? text.substr(1) : text;
}

// Up to two characters are padded to three, so "7" gives two blanks and the 7, and an empty field
// gives three blanks. From three characters on one blank goes in front, so "7.5" takes four and
// stays apart from its neighbour.
std::string number_column(const std::string& field) {
    return field.size() >= 3 ? " " + field : pad_left(field, 3);
}

// Three characters for each number keep a blank between numbers of up to two figures.
std::string numbers_columns(const Ticket& numbers) {
    std::string text;
    for (const int number : numbers)
        text += pad_left(std::to_string(number), 3);
    return text;
}

// Shows the stored texts, not the numbers the ticket is matched by, so a fraction typed into a
// ticket stays visible. Six fields of up to two characters make 18, the width the table headings
// allow for.
std::string numbers_columns(const GroupTicket& ticket) {
    std::string text;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j)
        text += number_column(number_field(ticket.text(j)));
    return text;
}

// A text as one CSV field: quoted when it holds a comma or blanks at its ends, as a group's
// name may.
std::string csv_field(const std::string& text) {
    // A quote inside the text forces quoting as well, since it has to be doubled: a"b becomes
    // "a""b". An empty text stays empty, and the test for it guards front() and back().
    const bool plain = text.find_first_of(",\"") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Every field brings its own leading comma, so the result can be put straight after the ticket
// number. A blank field still leaves its comma, which keeps the later numbers in their columns.
std::string numbers_csv(const GroupTicket& ticket) {
    std::string text;
    for (std::size_t j = 0; j < numbers_per_ticket; ++j)
        text += "," + number_field(ticket.text(j));
    return text;
}

// --- list -----------------------------------------------------------------------------------

std::string run_list(const CommandGame& game, const DataFolder& folder,
                     std::span<const std::string> arguments) {
    const Arguments split = split_arguments(arguments, {"--csv"});
    expect_words(split, 1, "list");
    const CommandGroup group = command_read_group(game, folder, split.words[0]);
    std::string out = split.has("--csv")
                          ? "ticket,n1,n2,n3,n4,n5,n6\n"
                          : "Group " + group.name + ": " + std::to_string(group.tickets.size()) +
                                " tickets\n\nticket  numbers\n";
    // Tickets are counted from 1 in the output and from 0 in the vector.
    for (std::size_t t = 0; t < group.tickets.size(); ++t) {
        const GroupTicket& ticket = group.tickets[t];
        out += split.has("--csv")
                   ? std::to_string(t + 1) + numbers_csv(ticket) + "\n"
                   : pad_left(std::to_string(t + 1), 6) + "  " + numbers_columns(ticket) + "\n";
    }
    return out;
}

// --- check ----------------------------------------------------------------------------------

// A whole number in 1..highest, else wrong usage naming the argument.
int draw_number(const std::string& argument, int highest) {
    // At most six figures keep std::stoi inside the range of int, so it cannot throw here. A sign,
    // a point or a blank fails the test, while leading zeros pass: "007" is 7.
    const bool figures =
        !argument.empty() && argument.size() <= 6 &&
        std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Anything that is not plain figures becomes 0, which the range test below refuses with the
    // same message as a number too high.
    const int value = figures ? std::stoi(argument) : 0;
    if (value < 1 || value > highest) {
        throw UsageError{"check: '" + argument + "' is not a whole number from 1 to " +
                         std::to_string(highest)};
    }
    return value;
}

// Needs seven words, the six numbers and then the bonus; run_check has counted them before
// calling.
Draw draw_of(std::span<const std::string> words, int highest) {
    Draw draw;
    for (std::size_t k = 0; k < 6; ++k) {
        draw.numbers[k] = draw_number(words[k], highest);
        // Tested as soon as number k is stored, so the message can name the word that repeats an
        // earlier one.
        if (is_duplicate_entry(draw.numbers, static_cast<int>(k))) {
            throw UsageError{"check: the number '" + words[k] + "' is given twice"};
        }
    }
    draw.bonus = draw_number(words[6], highest);
    // The bonus has its own test because it is kept apart from the six.
    if (std::find(draw.numbers.begin(), draw.numbers.end(), draw.bonus) != draw.numbers.end()) {
        throw UsageError{"check: the bonus '" + words[6] + "' is one of the six numbers"};
    }
    // Sorting waits until the tests are done: up to here position k in the numbers is also
    // position k in the words.
    sort_six(draw.numbers);
    return draw;
}

// Works in a fixed order: arguments and draw, then reading the groups, matching them in memory,
// and only then the writes. Wrong usage or an unreadable group therefore stops the command before
// any file has changed.
std::string run_check(const CommandGame& game, const DataFolder& folder, Clock& clock,
                      double lock_wait_seconds, std::span<const std::string> arguments) {
    const Arguments split = split_arguments(arguments, {"--all", "--csv", "--record", "--log"});
    const bool all = split.has("--all");
    // With --all there is no group name, so seven words are needed instead of eight, and the draw
    // begins at word 0 instead of word 1.
    expect_words(split, all ? 7 : 8, "check");
    const std::span<const std::string> words(split.words);
    const Draw draw = draw_of(words.subspan(all ? 0 : 1, 7), game.maxnum);

    // Every group is read before anything is written.
    std::vector<CommandGroup> groups;
    if (all) {
        for (const std::string& name : command_group_names(game, folder))
            groups.push_back(command_read_listed_group(folder, name));
    } else {
        groups.push_back(command_read_group(game, folder, split.words[0]));
    }

    const bool csv = split.has("--csv");
    // The group column holds the longest name and a blank after it.
    std::size_t group_width = 8;
    // A longest name of ten characters gives a width of 11; names of up to seven keep the starting
    // width of 8.
    for (const CommandGroup& group : groups)
        group_width = std::max(group_width, group.name.size() + 1);
    std::string out;
    if (csv) {
        out = "group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n";
    } else {
        out = "Draw " + numbers_columns(draw.numbers) + "  bonus " + std::to_string(draw.bonus) +
              "\n\n" + pad_right("group", group_width) +
              "  ticket  numbers             matched  prize\n";
    }
    // Gathered while the groups are matched, but shown after the table.
    std::string summary;
    std::vector<NewDrawEntry> entries;
    for (const CommandGroup& group : groups) {
        // A group without a winner still gets an entry, so `entries` is empty only when no group
        // was read.
        NewDrawEntry entry{group.name, {}};
        for (std::size_t t = 0; t < group.tickets.size(); ++t) {
            const Ticket& numbers = group.tickets[t].numbers();
            const TicketMatch match = match_ticket(numbers, draw);
            // Tickets without an entry are left out of the table. The prize is dereferenced below
            // without a test, so winner_entry must give an entry only for a match that has a
            // prize.
            const std::optional<WinnerEntry> winner = winner_entry(group.tickets[t], match, draw);
            if (!winner) continue;
            entry.winners.push_back(*winner);
            const std::string ticket = std::to_string(t + 1);
            const std::string prize(prize_label(*prize_of(match)));
            if (csv) {
                out += csv_field(group.name) + "," + ticket + numbers_csv(group.tickets[t]) + "," +
                       std::to_string(match.match_count) + "," + prize + "\n";
            } else {
                out += pad_right(group.name, group_width) + pad_left(ticket, 8) + "  " +
                       numbers_columns(group.tickets[t]) +
                       pad_left(std::to_string(match.match_count), 9) + "  " + prize + "\n";
            }
        }
        // Has to come before the move below, which leaves the entry's list of winners in no state
        // to be counted.
        summary += group.name + ": " + std::to_string(entry.winners.size()) +
                   " winning tickets of " + std::to_string(group.tickets.size()) + "\n";
        entries.push_back(std::move(entry));
    }
    // A logged check holds the folder's lock before the win list is appended, so a lock it
    // cannot have leaves both files as they were.
    std::optional<FileLock> folder_lock;
    if (split.has("--log")) {
        // Kept in a variable of the whole function, so the lock is held from here over both writes
        // until the function returns.
        folder_lock.emplace(command_lock_folder(folder, lock_wait_seconds));
        // Done ahead of the win list, so a hot list that makes this throw leaves the win list
        // without the draw.
        command_check_hot_list(game, folder);
    }
    // The entries carry today's date from the clock passed in, not a date from the arguments.
    if (split.has("--record") && !entries.empty())
        command_append_entries(game, folder, lock_wait_seconds, clock.today(), draw, entries);
    if (folder_lock) {
        // The one draw is passed as a span of length 1, its six numbers without the bonus. The
        // last argument, false, adds to the list instead of replacing it.
        command_count_into_hot_list(game, folder, *folder_lock, std::span(&draw.numbers, 1), false);
    }
    // CSV output ends with its last row; the summary and the notes on what was written would not
    // parse as rows.
    if (!csv) {
        out += "\n" + summary;
        if (split.has("--record")) {
            // Follows the same condition as the append above. No entries can only mean --all with
            // no group listed, as a single group always gives one.
            out += entries.empty()
                       ? "Nothing recorded: " + game.directory_file + " lists no group.\n"
                       : "Recorded in " + game.win_list_file + ".\n";
        }
        if (split.has("--log")) out += "Logged into " + game.hot_list_file + ".\n";
    }
    return out;
}

// --- history files --------------------------------------------------------------------------

// Far more than any lottery's whole history; a larger file (or a device that never ends) is
// refused before it fills the memory.
constexpr std::size_t kLargestHistoryBytes = std::size_t{64} << 20;

// Returns at least one draw or throws CommandFailure; its callers and date_span count on a list
// that is not empty.
std::vector<HistoryDraw> read_history_file(const CommandGame& game, const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw CommandFailure{"cannot read " + name};
    std::string bytes;
    std::array<char, 65536> chunk;
    // The last, short read fails but still delivers bytes, so gcount decides as well. A file of
    // 70000 bytes comes as 65536 and then 4464, and the third read gives 0 and ends the loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so the text never passes the limit by more than one chunk of
        // 65536 bytes, however long the input goes on.
        if (bytes.size() > kLargestHistoryBytes) {
            throw CommandFailure{name + ": larger than 64 MiB, too large for a draw history"};
        }
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart,
    // so half a history is not taken for a whole one.
    if (in.bad()) throw CommandFailure{"cannot read " + name};
    HistoryResult result = read_draw_history(bytes, name, game.maxnum);
    if (const auto* error = std::get_if<HistoryError>(&result)) {
        throw CommandFailure{error->message};
    }
    // The error case has thrown above, so the variant holds the draws and they can be moved out
    // without a copy.
    auto draws = std::get<std::vector<HistoryDraw>>(std::move(result));
    if (draws.empty()) throw CommandFailure{name + ": no draw in the file"};
    return draws;
}

// Needs at least one draw. It takes the first and the last in the order of the list and does not
// look for the earliest and latest dates.
std::string date_span(const std::vector<HistoryDraw>& draws) {
    return "from " + history_date_text(draws.front().date) + " to " +
           history_date_text(draws.back().date);
}

std::string run_hotlist(const CommandGame& game, const DataFolder& folder, double lock_wait_seconds,
                        std::span<const std::string> arguments) {
    // The empty case is tested first, both here and in the message, as arguments[0] exists only
    // after that.
    if (arguments.empty() || arguments[0] != "import") {
        throw UsageError{arguments.empty() ? "hotlist: missing arguments"
                                           : "hotlist: unknown action '" + arguments[0] + "'"};
    }
    const Arguments split = split_arguments(arguments.subspan(1), {"--replace"});
    expect_words(split, 1, "hotlist import");
    // The file is read and checked before the lock is taken, so a long history does not keep other
    // programs waiting and a bad one leaves the folder alone.
    const std::vector<HistoryDraw> draws = read_history_file(game, split.words[0]);
    // Only the six numbers of each draw are counted; the dates serve the closing message, and no
    // bonus is passed on.
    std::vector<Ticket> numbers;
    numbers.reserve(draws.size());
    for (const HistoryDraw& draw : draws)
        numbers.push_back(draw.numbers);
    const bool replace = split.has("--replace");
    // Named, so it lasts until the function returns; a temporary would release the lock before the
    // list is written.
    const FileLock lock = command_lock_folder(folder, lock_wait_seconds);
    command_count_into_hot_list(game, folder, lock, numbers, replace);
    // Reads "Made LIST from 120 draws ..." with the backup named after --replace, and "Added 120
    // draws ... to LIST." without it.
    return (replace ? "Made " + game.hot_list_file + " from " : "Added ") +
           std::to_string(draws.size()) + " draws " + date_span(draws) +
           (replace ? " (the old list kept in " + game.hot_list_backup_file + ")."
                    : " to " + game.hot_list_file + ".") +
           "\n";
}

// --- backtest -------------------------------------------------------------------------------

std::string run_backtest(const CommandGame& game, const DataFolder& folder,
                         std::span<const std::string> arguments) {
    const Arguments split = split_arguments(arguments, {"--csv"});
    expect_words(split, 2, "backtest");
    const CommandGroup group = command_read_group(game, folder, split.words[0]);
    const std::vector<HistoryDraw> draws = read_history_file(game, split.words[1]);
    // Kept in the group's order, because a hit names its ticket by its place in this list, and
    // that place plus one is the number shown to the user.
    std::vector<Ticket> tickets;
    for (const GroupTicket& ticket : group.tickets)
        tickets.push_back(ticket.numbers());
    const Payouts& payouts = game.payouts;
    const BacktestResult result = backtest(tickets, draws, payouts);

    const bool csv = split.has("--csv");
    std::string out = csv ? "date,ticket,matched,prize\n" : "date        ticket  matched  prize\n";
    // hit.draw is a place in `draws`, which is why the dates can be looked up there after the
    // backtest.
    for (const BacktestHit& hit : result.hits) {
        const std::string date = history_date_text(draws[hit.draw].date);
        const std::string ticket = std::to_string(hit.ticket + 1);
        const std::string prize(prize_label(hit.prize));
        out += csv ? date + "," + ticket + "," + std::to_string(hit.matched) + "," + prize + "\n"
                   : date + pad_left(ticket, 8) + pad_left(std::to_string(hit.matched), 9) + "  " +
                         prize + "\n";
    }
    // The totals below are for reading only; CSV holds one row per hit, or just the heading when
    // nothing won.
    if (csv) return out;
    out += "\nGroup " + group.name + ", " + std::to_string(tickets.size()) + " tickets, " +
           std::to_string(draws.size()) + " draws " + date_span(draws) + "\n\n";
    out += "prize        count        amount\n";
    for (std::size_t k = 0; k < kPrizeCount; ++k) {
        // The columns of 8, 10 and 14 make 32 characters, and the totals below use 18 and 14, so
        // all the amounts end at the same place.
        out += pad_right(std::string(prize_label(static_cast<Prize>(k))), 8) +
               pad_left(std::to_string(result.counts[k]), 10) +
               pad_left(grouped_thousands(result.counts[k] * payouts[k]), 14) + "\n";
    }
    out += pad_right("winnings", 18) + pad_left(grouped_thousands(result.winnings), 14) + "\n";
    out += pad_right("stake", 18) + pad_left(grouped_thousands(result.stake), 14) + "\n";
    // Winnings as a percentage of the stake, in whole percent; the sign is added before padding,
    // so it takes the last place of the column.
    out += pad_right("return", 18) +
           pad_left(std::to_string(whole_percent(result.winnings, result.stake)) + "%", 14) + "\n";
    return out;
}

// --- odds -----------------------------------------------------------------------------------

std::string run_odds(const CommandGame& game, std::span<const std::string> arguments) {
    // No option is allowed, so even --csv is wrong usage here.
    const Arguments split = split_arguments(arguments, {});
    expect_words(split, 0, "odds");
    const Payouts& payouts = game.payouts;
    const auto odds = prize_odds(game.maxnum);
    std::string out = "Odds of one ticket of 6 numbers from 1 to " + std::to_string(game.maxnum) +
                      " (" + game.edition_name + " edition)\n\n" + pad_right("prize", 9) +
                      pad_right("odds", 29) + pad_left("payout", 11) + "\n";
    // The jackpot first, as the prizes are told.
    for (std::size_t k = kPrizeCount; k-- > 0;) {
        const std::string fraction =
            std::to_string(odds[k].ways) + "/" + std::to_string(odds[k].of);
        // The fraction and "1 in" columns of 13 and 16 together fill the 29 characters the heading
        // gives to the odds, so the payouts line up under their title.
        out += pad_right(std::string(prize_label(static_cast<Prize>(k))), 9) +
               pad_right(fraction, 13) +
               pad_right("1 in " + grouped_thousands(odds_one_in(odds[k])), 16) +
               pad_left(grouped_thousands(payouts[k]), 11) + "\n";
    }
    // Uses the same highest number and payouts as the table, so the expected return agrees with
    // the rows above it.
    const ExpectedReturn expected = expected_return(game.maxnum, payouts);
    out += "\nExpected return of one ticket: " +
           percent_hundredths_text(expected.winnings, expected.stake) + "%\n";
    return out;
}

}  // namespace

// Must name the same words as the branches of run_command: a word accepted here without a branch
// there would run nothing and report no error.
bool is_command_word(const std::string& word) {
    return word == "list" || word == "check" || word == "hotlist" || word == "backtest" ||
           word == "odds";
}

// odds is listed without --data-dir, as it works from the game alone and is given no folder.
std::string command_usage(const CommandGame& game) {
    const std::string name = game.program_name + " [--data-dir DIR] ";
    return "Usage: " + name + "list GROUP [--csv]\n" +  //
           "       " + name +
           "check GROUP|--all N1 N2 N3 N4 N5 N6 BONUS [--csv] [--record] [--log]\n" + "       " +
           name + "hotlist import FILE [--replace]\n" +          //
           "       " + name + "backtest GROUP FILE [--csv]\n" +  //
           "       " + game.program_name + " odds\n";
}

// The arguments must hold at least the command word, which is read without a test. Each runner
// returns its whole output as one text, so a command that throws gives none of it, only a status
// and a reason.
CommandRun run_command(const CommandGame& game, const DataFolder& folder, Clock& clock,
                       double lock_wait_seconds, std::span<const std::string> arguments) {
    CommandRun run;
    const std::string prefix = game.program_name + ": ";
    try {
        const std::string& word = arguments[0];
        const auto rest = arguments.subspan(1);
        // The words differ, so at most one branch runs; a word that fits none leaves the run as it
        // was made.
        if (word == "list") run.out = run_list(game, folder, rest);
        if (word == "check") run.out = run_check(game, folder, clock, lock_wait_seconds, rest);
        if (word == "hotlist") run.out = run_hotlist(game, folder, lock_wait_seconds, rest);
        if (word == "backtest") run.out = run_backtest(game, folder, rest);
        if (word == "odds") run.out = run_odds(game, rest);
    } catch (const UsageError& error) {
        // Status 2 marks wrong usage and is the one case that adds the usage text; the failures
        // below give status 1 and their reason alone.
        run = {2, "", prefix + error.reason + "\n" + command_usage(game)};
    } catch (const CommandFailure& failure) {
        run = {1, "", prefix + failure.reason + "\n"};
    } catch (const FileError& error) {
        run = {1, "", prefix + error.what + "\n"};
    }
    return run;
}

}  // namespace varko
