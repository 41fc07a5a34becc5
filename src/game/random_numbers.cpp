#include "game/random_numbers.h"

#include <algorithm>
#include <cmath>

namespace varko {

int random_number_up_to(RandomSource& random, int limit) {
    // Below 1 no draw could ever be accepted; above 100 none could reach the top.
    limit = std::clamp(limit, 1, 100);
    for (;;) {
        const int n = static_cast<int>(std::floor(100.0 * random.next_unit())) + 1;
        if (n <= limit) return n;
    }
}

void show_generating_notice(Screen& screen) {
    screen.clear();
    screen.color(kBlinking);
    screen.locate(12, 31);
    screen.write("Generating Numbers");
    screen.line_end();
    screen.color(kNormal);
}

}  // namespace varko
