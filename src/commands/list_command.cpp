// list GROUP [--csv]: a group's tickets as stored, numbered in file order.
#include "commands/command_arguments.h"
#include "commands/command_files.h"
#include "commands/command_output.h"
#include "commands/command_table.h"

namespace varko {

// The whole listing is built in one string and returned at the end, so an argument or group that
// is refused leaves no partial output. A group without tickets gives the heading alone.
std::string run_list(const CommandContext& context, std::span<const std::string> arguments) {
    const Arguments split = split_arguments(arguments, {"--csv"});
    expect_words(split, 1, "list");
    const CommandGroup group = command_read_group(context.game, context.folder, split.words[0]);
    std::string out = split.has("--csv")
                          ? "ticket,n1,n2,n3,n4,n5,n6\n"
                          : "Group " + group.name + ": " + counted(group.tickets.size(), "ticket") +
                                "\n\nticket  numbers\n";
    const bool csv = split.has("--csv");
    for (std::size_t t = 0; t < group.tickets.size(); ++t) {
        const GroupTicket& ticket = group.tickets[t];
        if (csv) {
            // Rows count from 1 while t counts from 0.
            append_number(out, static_cast<long long>(t + 1));
            append_numbers_csv(out, ticket);
        } else {
            // Width 6 is that of the heading word "ticket" and the two spaces are its gap, so
            // ticket 12 ends under the final letter.
            out += pad_left(std::to_string(t + 1), 6) + "  ";
            append_numbers_columns(out, ticket);
        }
        out += '\n';
    }
    return out;
}

}  // namespace varko
