// The hot list's counts as values: how often each number 1..maxnum was drawn, and the text
// file of `maxnum` lines that keeps them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text_values.h"
#include "core/ticket.h"

namespace varko {

// Counts of numbers 1..maxnum; index 0 unused.
using HotCounts = std::vector<long>;

// More draws than anyone logs; a hand-edited count beyond it is taken as this.
inline constexpr long kHighestCount = 1000000000L;

// One bare count per line for the numbers 1..maxnum.
std::string hot_counts_bytes(const HotCounts& counts, int maxnum);

// The counts of the list's first `maxnum` values (nothing when the file is missing) over the
// counts as they were: a short file leaves those it does not reach as they were; lines past
// `maxnum` are never read. A missing file that reads empty is all zeros; an empty file is
// Unusable.
ReadResult<HotCounts> hot_counts_of(const std::optional<std::vector<std::string>>& values,
                                    HotCounts counts, int maxnum, IfMissing if_missing);

// One more for each of the six numbers; a number out of 1..maxnum counts for nothing.
void count_six(HotCounts& counts, const Ticket& numbers, int maxnum);

}  // namespace varko
