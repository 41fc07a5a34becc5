// groups [--csv]: the edition's groups in directory order with the tickets each file holds. A
// group whose file cannot be read is listed without a count, its reason on standard error, and
// the run fails (status 1) once every group is listed.
#include <algorithm>
#include <optional>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"
#include "core/group_formats.h"

namespace varko {

std::string run_groups(const CommandContext& context, std::span<const std::string> arguments) {
    const Game& game = context.game;
    const DataFolder& folder = context.folder;
    const Arguments split = split_arguments(arguments, {"--csv"});
    expect_words(split, 0, "groups");
    const bool csv = split.has("--csv");
    const std::vector<std::string> names = command_group_names(game, folder);

    struct Row {
        std::string name;
        std::optional<std::size_t> tickets;
    };
    std::vector<Row> rows;
    std::vector<std::string> unreadable;
    for (const std::string& name : names) {
        try {
            rows.push_back({name, command_read_listed_group(folder, name).tickets.size()});
        } catch (const CommandFailure& failure) {
            rows.push_back({name, std::nullopt});
            unreadable.push_back(failure.reason);
        }
    }

    // The group column holds the longest name and a blank after it.
    std::size_t width = 8;
    for (const Row& row : rows)
        width = std::max(width, row.name.size() + 1);
    std::string out = csv ? "group,tickets\n" : pad_right("group", width) + "  tickets\n";
    for (const Row& row : rows) {
        const std::string count = row.tickets ? std::to_string(*row.tickets) : "";
        out +=
            csv ? csv_field(row.name) + "," + count + "\n"
                : (row.tickets ? pad_right(row.name, width) + pad_left(count, 9) : row.name) + "\n";
    }
    if (!csv) {
        out += "\n" + std::to_string(rows.size()) + " of " + std::to_string(max_groups) +
               " groups in " + game.directory_file + "\n";
    }
    if (!unreadable.empty()) throw CommandIncomplete{std::move(out), std::move(unreadable)};
    return out;
}

}  // namespace varko
