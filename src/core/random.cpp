#include "core/random.h"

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

}  // namespace varko
