// winlist [--csv] [--group GROUP]: the win list's draw entries. Each winning ticket is a line of
// its own, led by its entry's date, group and draw; an entry without winners is one line with
// the ticket, the match and the prize empty.
#include <optional>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/number_text.h"
#include "core/prizes.h"
#include "core/win_list_record.h"
#include "platform/files.h"

namespace varko {
namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool all_figures(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "06-12-1982" as "1982-06-12"; a date the file holds in no such form stays as it is.
std::string iso_date(const std::string& stored) {
    const std::string_view date(stored);
    const bool ours = date.size() == 10 && date[2] == '-' && date[5] == '-' &&
                      all_figures(date.substr(0, 2)) && all_figures(date.substr(3, 2)) &&
                      all_figures(date.substr(6, 4));
    if (!ours) return trimmed(stored);
    return stored.substr(6, 4) + "-" + stored.substr(0, 2) + "-" + stored.substr(3, 2);
}

std::string number_word(double value) {
    const std::string text = number_text(value);
    return text.starts_with(' ') ? text.substr(1) : text;
}

std::string joined(const std::vector<double>& numbers) {
    std::string text;
    for (const double number : numbers)
        text += (text.empty() ? "" : " ") + number_word(number);
    return text;
}

// The same numbers in columns of three, as the other commands show tickets.
std::string columns(const std::vector<double>& numbers) {
    std::string text;
    for (const double number : numbers) {
        const std::string word = number_word(number);
        text += word.size() >= 3 ? " " + word : pad_left(word, 3);
    }
    return text;
}

// The bonus after "B#" in a draw text; nothing when the text holds none.
std::optional<double> bonus_of(const std::string& draw_text) {
    const std::size_t mark = draw_text.find("B#");
    if (mark == std::string::npos) return std::nullopt;
    return numeric_value(std::string_view(draw_text).substr(mark + 2));
}

struct Line {
    std::string date;
    std::string group;
    std::vector<double> draw;
    std::optional<double> bonus;
    std::optional<std::vector<double>> ticket;  // none for a draw without winners
    int matched = 0;
    std::string prize;
};

// The entries of the win list at `path`; a missing list holds none.
std::vector<Line> win_list_lines(const std::filesystem::path& path) {
    std::vector<Line> lines;
    if (!file_exists(path)) return lines;
    const RecordFile file(path, kWinListRecordBytes, RecordFile::Access::ReadOnly);
    const int count = counted_records(file.read(1), file.records_on_disk());
    if (count == 0) return lines;
    // An append writes its records before the count in record 1, so the records counted are
    // whole whatever another program appends meanwhile.
    const std::string bytes = file.read(1, static_cast<std::size_t>(count));
    const auto record = [&bytes](int number) {
        return decode_record(std::string_view(bytes).substr(
            static_cast<std::size_t>(number - 1) * kWinListRecordBytes, kWinListRecordBytes));
    };
    for (int r = 1; r <= count;) {
        const WinListRecord entry = record(r);
        Line line{iso_date(entry.check_date),
                  trimmed(entry.group_name),
                  split_number_text(entry.draw_text),
                  bonus_of(entry.draw_text),
                  std::nullopt,
                  0,
                  ""};
        if (entry.winner_count <= 0) lines.push_back(line);
        for (int w = 0; w < entry.winner_count && r + w <= count; ++w) {
            const WinListRecord winner = record(r + w);
            line.ticket = split_number_text(winner.winning_ticket_text);
            line.matched = winner.match_count;
            const bool bonus = winner.matched_text.find('B') != std::string::npos;
            const std::optional<Prize> prize = prize_of(winner.match_count, bonus);
            line.prize = prize ? std::string(prize_label(*prize)) : "";
            lines.push_back(line);
        }
        r += entry_length(entry);
    }
    return lines;
}

}  // namespace

std::string run_winlist(const CommandContext& context, std::span<const std::string> arguments) {
    const Game& game = context.game;
    const DataFolder& folder = context.folder;
    const Arguments split = split_arguments(arguments, {"--csv"}, {"--group"});
    expect_words(split, 0, "winlist");
    const bool csv = split.has("--csv");

    // A listed group is the one its name stands for, as in the other commands; the entries of a
    // group no longer listed are found by the name as given.
    std::optional<std::string> group = split.value("--group");
    if (group && file_exists(folder.path_of(game.directory_file))) {
        if (auto listed = command_listed_name(game, command_group_names(game, folder), *group)) {
            group = std::move(listed);
        }
    }
    // The record keeps a name's first 7 characters.
    const std::optional<std::string> stored =
        group ? std::optional(trimmed(win_list_group_name(*group))) : std::nullopt;

    std::vector<Line> lines;
    try {
        lines = win_list_lines(folder.path_of(game.win_list_file));
    } catch (const FileError& error) {
        throw CommandFailure{error.what};
    }
    std::string out = csv ? "date,group,draw,bonus,ticket,matched,prize\n"
                          : "date        group    draw                bonus  ticket"
                            "              matched  prize\n";
    std::size_t listed = 0;
    for (const Line& line : lines) {
        if (stored && line.group != *stored) continue;
        ++listed;
        const std::string bonus = line.bonus ? number_word(*line.bonus) : "";
        const std::string matched = line.ticket ? std::to_string(line.matched) : "";
        if (csv) {
            out += line.date + "," + csv_field(line.group) + "," + joined(line.draw) + "," + bonus +
                   "," + (line.ticket ? joined(*line.ticket) : "") + "," + matched + "," +
                   line.prize + "\n";
        } else {
            out += without_trailing_blanks(
                       pad_right(line.date, 10) + "  " + pad_right(line.group, 7) + " " +
                       pad_right(columns(line.draw), 19) + pad_left(bonus, 6) + "  " +
                       pad_right(line.ticket ? columns(*line.ticket) : "", 18) +
                       pad_left(matched, 9) + "  " + line.prize) +
                   "\n";
        }
    }
    if (!csv && listed == 0) {
        out += stored ? "No entry of group " + *stored + " in " + game.win_list_file + ".\n"
                      : game.win_list_file + " holds no entry.\n";
    }
    return out;
}

}  // namespace varko
