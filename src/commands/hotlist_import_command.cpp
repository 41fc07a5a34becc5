// hotlist import FILE [--replace]: a draw history's numbers counted into the hot list, or with
// --replace the list made from them alone, the old one kept as the backup. Every draw counted
// is kept, so one already kept counts nothing however often it is imported.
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
    const std::string& name = split.words[0];
    const std::vector<HistoryDraw> draws = read_history_file(game, name);
    const bool replace = split.has("--replace");
    const FileLock lock =
        command_lock_folder(context.folder, context.clock, context.lock_wait_seconds);
    // Under the lock: a list there now is the one the replacement keeps as the backup. A
    // damaged list is never counted into; a replacement keeps its bytes as the backup.
    const bool had_list = file_exists(context.folder.path_of(game.hot_list_file));
    if (!replace) command_check_hot_list(game, context.folder);
    const HotListCounted done = command_hot_list_done(
        game,
        import_kept_draws(command_hot_list_files(game, context.folder), draws, name, replace));
    const std::string skipped =
        done.skipped == 0
            ? ""
            : "; skipped " + std::to_string(done.skipped) +
                  (replace ? " given twice" : " kept already in " + game.kept_draws_file);
    *context.written = done.counted == 0 && !replace
                           ? ""
                           : (replace ? "made " : "counted draws into ") + game.hot_list_file;
    if (replace) {
        const std::string made_how =
            had_list ? " (the old list kept in " + game.hot_list_backup_file + ")" : "";
        return "Made " + game.hot_list_file + " from " + counted(done.counted, "draw") + " " +
               date_span(draws) + made_how + skipped + ".\n";
    }
    if (done.skipped == 0) {
        return "Added " + counted(done.counted, "draw") + " " + date_span(draws) + " to " +
               game.hot_list_file + ".\n";
    }
    return "Added " + std::to_string(done.counted) + " of " + counted(draws.size(), "draw") + " " +
           date_span(draws) + " to " + game.hot_list_file + skipped + ".\n";
}

}  // namespace varko
