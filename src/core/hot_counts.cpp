/*
 * Turns the table of counts into the lines of its text file and back, and adds drawn numbers to
 * it, with number n at index n in memory and on line n of the file.
 */
#include "core/hot_counts.h"

#include <algorithm>

#include "core/number_text.h"

namespace varko {
namespace {

// The table always has a place for every number, whatever it was left as.
void fit(HotCounts& counts, int maxnum) {
    // A maxnum of 49 gives 50 places, since index 0 is kept but unused; a longer table is cut.
    counts.resize(static_cast<std::size_t>(std::max(maxnum, 0)) + 1, 0);
}

}  // namespace

std::string hot_counts_bytes(const HotCounts& counts, int maxnum) {
    std::string bytes;
    for (int n = 1; n <= maxnum; ++n) {
        const auto at = static_cast<std::size_t>(n);
        // A table too short for n still gets its line, a zero.
        bytes += bare_line(std::to_string(at < counts.size() ? counts[at] : 0L));
    }
    return bytes;
}

ReadResult<HotCounts> hot_counts_of(const std::optional<std::vector<std::string>>& values,
                                    HotCounts counts, int maxnum, IfMissing if_missing) {
    fit(counts, maxnum);
    if (!values) {
        if (if_missing == IfMissing::Fails) return ReadError{ReadProblem::Missing, "", 0};
        std::fill(counts.begin(), counts.end(), 0L);
        return counts;
    }
    if (values->empty()) return ReadError{ReadProblem::Unusable, "it is empty", 0};
    const std::size_t read = std::min(values->size(), static_cast<std::size_t>(maxnum));
    for (std::size_t n = 1; n <= read; ++n) {
        // Number n is value n - 1 of the list; a negative one is stored as 0.
        counts[n] = std::clamp(round_half_even(numeric_value((*values)[n - 1])), 0L, kHighestCount);
    }
    return counts;
}

void count_six(HotCounts& counts, const Ticket& numbers, int maxnum) {
    fit(counts, maxnum);
    for (const int number : numbers) {
        // A number out of range (a damaged win list) counts for nothing.
        if (number < 1 || number > maxnum) continue;
        long& count = counts[static_cast<std::size_t>(number)];
        // Stops at kHighestCount, the largest count parse_kept_draws takes.
        count = std::min(count + 1, kHighestCount);
    }
}

}  // namespace varko
