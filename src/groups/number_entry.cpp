#include "groups/number_entry.h"

#include "core/random.h"
#include "frame/prompts.h"

namespace varko {

Ticket generate_random_ticket(Session& session) {
    show_generating_notice(session.screen());
    Ticket entries{};
    // A seventh number is drawn and dropped before the loop ends: the draws that follow, and so
    // every later ticket of a seeded generator, depend on it.
    int k = 0;
    for (;;) {
        const int n = random_number_up_to(session.platform.random, session.profile.maxnum);
        ++k;
        if (k == 7) break;
        entries[static_cast<std::size_t>(k - 1)] = n;
        if (k > 1 && is_duplicate_entry(entries, k - 1)) --k;
    }
    return entries;
}

}  // namespace varko
