// Random numbers, the duplicate test and the sort that ticket entry shares with the other
// screens that take six numbers.
#include "groups/number_entry.h"

#include <algorithm>
#include <cmath>

namespace varko {

int random_number_up_to(Session& session, int limit) {
    // Below 1 no draw could ever be accepted.
    limit = std::max(limit, 1);
    for (;;) {
        const int n = static_cast<int>(std::floor(100.0 * session.random_unit())) + 1;
        if (n <= limit) return n;
    }
}

void generate_random_ticket(Session& session, SixEntries& entries) {
    Screen& screen = session.screen();
    screen.clear();
    screen.color(kBlinking);
    screen.locate(12, 31);
    screen.write("Generating Numbers");
    screen.line_end();
    screen.color(kNormal);
    // A seventh number is drawn and dropped before the loop ends: the draws that follow, and so
    // every later ticket of a seeded generator, depend on it.
    int k = 0;
    for (;;) {
        const int n = random_number_up_to(session, session.profile.MAXNUM);
        ++k;
        if (k == 7) break;
        entries[static_cast<std::size_t>(k)] = n;
        if (k > 1 && is_duplicate_entry(entries, k)) --k;
    }
}

bool is_duplicate_entry(const SixEntries& entries, int place) {
    const auto end = entries.begin() + place;
    return std::find(entries.begin() + 1, end, entries[static_cast<std::size_t>(place)]) != end;
}

void sort_six(SixEntries& entries) {
    std::sort(entries.begin() + 1, entries.end());
}

}  // namespace varko
