#include "groups/working_group.h"

#include <new>
#include <string>

namespace varko {

void resize_tickets(std::vector<GroupTicket>& tickets, long count) {
    // A count no table can hold fails like any other operation, never as a crash.
    const auto too_many = [count] {
        fail("Not enough memory for " + std::to_string(count) + " tickets");
    };
    if (count < 0 || count > most_tickets) too_many();
    try {
        tickets.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        too_many();
    }
}

}  // namespace varko
