// hotlist import FILE [--replace]: a draw history's numbers counted into the hot list, or with
// --replace the list made from them alone, the old one kept as the backup.
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"

namespace varko {

std::string run_hotlist_import(const CommandContext& context,
                               std::span<const std::string> arguments) {
    const Game& game = context.game;
    const Arguments split = split_arguments(arguments, {"--replace"});
    expect_words(split, 1, "hotlist import");
    const std::vector<HistoryDraw> draws = read_history_file(game, split.words[0]);
    std::vector<Ticket> numbers;
    numbers.reserve(draws.size());
    for (const HistoryDraw& draw : draws)
        numbers.push_back(draw.numbers);
    const bool replace = split.has("--replace");
    const FileLock lock =
        command_lock_folder(context.folder, context.clock, context.lock_wait_seconds);
    // Under the lock: a list there now is the one the replacement keeps as the backup.
    const bool had_list = file_exists(context.folder.path_of(game.hot_list_file));
    command_count_into_hot_list(game, context.folder, lock, numbers, replace);
    const std::string made_how =
        had_list ? " (the old list kept in " + game.hot_list_backup_file + ")." : ".";
    return (replace ? "Made " + game.hot_list_file + " from " : "Added ") +
           counted(draws.size(), "draw") + " " + date_span(draws) +
           (replace ? made_how : " to " + game.hot_list_file + ".") + "\n";
}

}  // namespace varko
