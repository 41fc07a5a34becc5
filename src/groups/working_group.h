// The group the screens work on: the tickets typed, drawn or loaded, the name they are saved
// under, the directory as last read and the slot chosen in it. It lives in the session and is
// empty after every reset.
#pragma once

#include <string>
#include <vector>

#include "core/group_formats.h"
#include "core/ticket.h"
#include "frame/session.h"

namespace varko {

struct WorkingGroup {
    std::vector<GroupTicket> tickets;  // in order
    GroupDirectory directory;
    std::string name;
    int chosen_slot = 0;
};

inline WorkingGroup& working_group(Session& session) {
    return session.value<WorkingGroup>();
}

// Sizes the tickets to `count`, keeping the first ones and adding empty ones after them. A count
// no table can hold fails ("Not enough memory for N tickets"), never as a crash.
void resize_tickets(std::vector<GroupTicket>& tickets, long count);

}  // namespace varko
