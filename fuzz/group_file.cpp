// Fuzzes a group file: read or refused, a ticket table read keeps its bounds and survives being
// written back, and the ticket listing and printout show it, paged by the input's first line.
#include <string>

#include "fuzz_session.h"
#include "groups/group_files.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"

using namespace varko;
using varko::fuzz::require;

namespace {

bool holds_quote(const TicketRow& row) {
    for (const std::string& text : row) {
        if (text.find('"') != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::KeysAndFile input = fuzz::keys_and_file(fuzz::bytes_of(data, size));
    fuzz::FuzzSession fuzz;
    fuzz.write_file("SMITHS", input.file);
    if (!fuzz.set_up()) return 0;
    WorkingGroup& group = working_group(fuzz.session);
    if (!fuzz.run([](Session& s) { read_group_file(s, "SMITHS"); })) return 0;
    require(group.tickets.size() <= static_cast<std::size_t>(most_tickets),
            "no more tickets than a group may hold");

    // The listing and the printout over the tickets as read.
    (void)printout_bytes(group.tickets);
    fuzz.console.type(input.keys);
    fuzz.run([](Session& s) { show_ticket_list(s, TicketListMode::Confirmation); });

    // Saved again, the tickets read back as they were.
    const std::vector<GroupTicket> read = group.tickets;
    group.name = "SMITHS";
    if (!fuzz.run(write_group_file)) return 0;
    require(fuzz.run([](Session& s) { read_group_file(s, "SMITHS"); }),
            "a written group file reads back");
    require(group.tickets.size() == read.size(), "the ticket count reads back");
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (holds_quote(read[i].texts())) continue;
        require(group.tickets[i] == read[i], "every ticket reads back");
    }
    return 0;
}
