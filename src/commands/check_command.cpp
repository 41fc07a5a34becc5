// check GROUP|--all N1..N6 BONUS [--csv] [--record] [--log] [--date DATE]: the winning tickets of a
// draw, and with --record the draw kept in the win list and with --log its numbers counted in the
// hot list.
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/matching.h"

namespace varko {
namespace {

// A whole number in 1..maxnum, else wrong usage naming the argument.
int draw_number(const std::string& argument, int maxnum) {
    const bool figures =
        !argument.empty() && argument.size() <= 6 &&
        std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = figures ? std::stoi(argument) : 0;
    if (value < 1 || value > maxnum) {
        throw UsageError{"check: '" + argument + "' is not a whole number from 1 to " +
                         std::to_string(maxnum)};
    }
    return value;
}

Draw draw_of(std::span<const std::string> words, int maxnum) {
    Draw draw;
    for (std::size_t k = 0; k < 6; ++k) {
        draw.numbers[k] = draw_number(words[k], maxnum);
        if (is_duplicate_entry(draw.numbers, static_cast<int>(k))) {
            throw UsageError{"check: the number '" + words[k] + "' is given twice"};
        }
    }
    draw.bonus = draw_number(words[6], maxnum);
    if (std::find(draw.numbers.begin(), draw.numbers.end(), draw.bonus) != draw.numbers.end()) {
        throw UsageError{"check: the bonus '" + words[6] + "' is one of the six numbers"};
    }
    sort_six(draw.numbers);
    return draw;
}

// The date a draw was drawn, written YYYY-MM-DD: a real date, today or before.
Date draw_date(const std::string& text, const Date& today) {
    const auto refused = [&text](const std::string& why) {
        return UsageError{"check: --date '" + text + "' " + why};
    };
    const bool form = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                      std::all_of(text.begin(), text.end(),
                                  [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (!form) throw refused("is no date written YYYY-MM-DD");
    const Date date = date_of(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                              std::stoi(text.substr(8, 2)));
    if (!is_real_date(date) || date.year() < std::chrono::year{1000}) {
        throw refused("is no real date");
    }
    if (date > today) throw refused("is after today");
    return date;
}

}  // namespace

std::string run_check(const CommandContext& context, std::span<const std::string> arguments) {
    const Game& game = context.game;
    const DataFolder& folder = context.folder;
    const Arguments split =
        split_arguments(arguments, {"--all", "--csv", "--record", "--log"}, {"--date"});
    const bool all = split.has("--all");
    const bool csv = split.has("--csv");
    const bool record = split.has("--record");
    const bool log = split.has("--log");
    expect_words(split, all ? 7 : 8, "check");
    const std::span<const std::string> words(split.words);
    const Draw draw = draw_of(words.subspan(all ? 0 : 1, 7), game.maxnum);
    const Date today = context.clock.today();
    const std::optional<std::string> date_text = split.value("--date");
    const Date drawn = date_text ? draw_date(*date_text, today) : today;
    if (date_text && !split.has("--record") && !split.has("--log")) {
        throw UsageError{
            "check: --date is the date of a draw recorded or logged: give --record or --log "
            "with it"};
    }

    // A check that writes reads the directory and its groups under the folder's lock, so a
    // group another program deletes meanwhile is checked whole or not listed at all. A lock it
    // cannot have leaves every file as it was.
    std::optional<FileLock> folder_lock;
    if (record || log) {
        folder_lock.emplace(command_lock_folder(folder, context.clock, context.lock_wait_seconds));
    }
    std::vector<std::string> names;
    if (all) names = command_group_names(game, folder);

    // The group column holds the longest name and a blank after it.
    std::size_t group_width = 8;
    for (const std::string& name : names)
        group_width = std::max(group_width, name.size() + 1);
    // The rows follow their heading, which holds the group column's width.
    const auto heading = [&] {
        if (csv) return std::string("group,ticket,n1,n2,n3,n4,n5,n6,matched,prize\n");
        return "Draw " + numbers_columns(draw.numbers) + "  bonus " + std::to_string(draw.bonus) +
               "\n\n" + pad_right("group", group_width) +
               "  ticket  numbers             matched  prize\n";
    };
    std::string out;
    std::string summary;
    std::vector<NewDrawEntry> entries;
    // The draw's numbers are six different ones of 1..maxnum, so a ticket's share of them is
    // seen in their set of bits.
    const std::uint64_t drawn_bits = ticket_number_bits(draw.numbers);
    // One group at a time: only its winners are kept once it is checked.
    const auto check_group = [&](const CommandGroup& group) {
        NewDrawEntry entry{group.name, {}};
        std::size_t winners = 0;
        for (std::size_t t = 0; t < group.tickets.size(); ++t) {
            const Ticket& numbers = group.tickets[t].numbers();
            if (!holds_three_of(numbers, drawn_bits)) continue;
            const TicketMatch match = match_ticket(numbers, draw);
            const std::optional<Prize> won = prize_of(match);
            if (!won) continue;
            ++winners;
            // The win list's entry is made only for a draw recorded in it.
            if (record) entry.winners.push_back(*winner_entry(group.tickets[t], match, draw));
            const std::string ticket = std::to_string(t + 1);
            const std::string prize(prize_label(*won));
            if (csv) {
                out += csv_field(group.name) + "," + ticket;
                append_numbers_csv(out, group.tickets[t]);
                out += "," + std::to_string(match.match_count) + "," + prize + "\n";
            } else {
                out += pad_right(group.name, group_width) + pad_left(ticket, 8) + "  ";
                append_numbers_columns(out, group.tickets[t]);
                out += pad_left(std::to_string(match.match_count), 9) + "  " + prize + "\n";
            }
        }
        summary += group.name + ": " + counted(winners, "winning ticket") + " of " +
                   std::to_string(group.tickets.size()) + "\n";
        entries.push_back(std::move(entry));
    };
    std::vector<std::string> unread;
    if (all) {
        out = heading();
        // Every group that can be read is checked; those that cannot are named at the end.
        for (const std::string& name : names) {
            try {
                check_group(command_read_listed_group(folder, name));
            } catch (const CommandFailure& failure) {
                unread.push_back(failure.reason);
            }
        }
        // Not one group read: nothing was checked, there is nothing to print or write.
        if (entries.empty() && !unread.empty()) throw CommandIncomplete{"", std::move(unread)};
    } else {
        const CommandGroup group = command_read_group(game, folder, split.words[0]);
        group_width = std::max(group_width, group.name.size() + 1);
        out = heading();
        check_group(group);
    }

    // The hot list is changed before the win list: its change can be undone whole, while the
    // win list's append, when it fails, undoes itself.
    HotListCounted logged;
    std::optional<HotListUndo> undo_log;
    if (log) {
        // A damaged list is never counted into.
        command_check_hot_list(game, folder);
        const HotListFiles files = command_hot_list_files(game, folder);
        undo_log.emplace(files);
        logged = command_hot_list_done(game, log_kept_draws(files, {KeptDraw{drawn, draw, false}}));
    }
    std::vector<std::string> already_recorded;
    if (record && !entries.empty()) {
        try {
            already_recorded = command_append_entries(
                game, folder, context.clock, context.lock_wait_seconds, drawn, draw, entries);
        } catch (const CommandFailure&) {
            if (undo_log) undo_log->undo();
            throw;
        }
    }
    const bool recorded = record && already_recorded.size() < entries.size();
    std::vector<std::string> done;
    if (recorded) done.push_back("recorded the draw in " + game.win_list_file);
    if (log && logged.counted > 0) done.push_back("logged it into " + game.hot_list_file);
    *context.written = done.empty() ? "" : done.size() == 1 ? done[0] : done[0] + " and " + done[1];

    std::string notes;
    std::string again;  // what was not written again
    if (record) {
        if (names.empty() && all) {
            notes += "Nothing recorded: " + game.directory_file + " lists no group.\n";
        } else if (entries.empty()) {
            notes += "Nothing recorded: no group could be read.\n";
        } else {
            if (recorded) notes += "Recorded in " + game.win_list_file + ".\n";
            for (const std::string& name : already_recorded) {
                again += "Not recorded again: " + game.win_list_file + " holds this draw for " +
                         name + " already.\n";
            }
        }
    }
    if (log && logged.counted > 0) notes += "Logged into " + game.hot_list_file + ".\n";
    if (log && logged.counted == 0) {
        again += "Not logged again: " + game.kept_draws_file + " keeps this draw already, so " +
                 game.hot_list_file + " counted nothing.\n";
    }
    std::string result;
    if (csv) {
        // The CSV holds the rows alone; what was not written again is said beside it.
        for (std::size_t at = 0; at < again.size();) {
            const std::size_t end = again.find('\n', at);
            *context.notices += game.program_name + ": " + again.substr(at, end + 1 - at);
            at = end + 1;
        }
        result = std::move(out);
    } else {
        out += '\n';
        out += summary;
        out += notes;
        out += again;
        result = std::move(out);
    }
    // The groups that could not be read are named after the others' results.
    if (!unread.empty()) throw CommandIncomplete{std::move(result), std::move(unread)};
    return result;
}

}  // namespace varko
