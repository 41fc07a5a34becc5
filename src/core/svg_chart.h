// Charts drawn as inline SVG for the statement page: a step line of an amount over time with
// marked points, pairs of bars by month, and one bar per number. Each chart carries its title
// as a <title> (read by screen readers) and uses black, white, grey and hatching only, so it
// survives printing in black and white. Axes get round steps (1, 2 or 5 times a power of ten)
// and few enough labels that they never overlap, whatever the number of points.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

// A tick on an axis: where it stands, in the axis's own unit, and what it is labelled.
struct ChartTick {
    std::int64_t at = 0;
    std::string label;
    friend bool operator==(const ChartTick&, const ChartTick&) = default;
};

// Round steps over low..high cents (widened to take both), at most `most` ticks; labels are
// whole units with thousands separators, or two decimals where the step is below one unit.
std::vector<ChartTick> amount_ticks(std::int64_t low, std::int64_t high, int most);
// Round steps over low..high whole counts, at least 0..1.
std::vector<ChartTick> count_ticks(std::int64_t high, int most);
// Days (counted from 1970-01-01) over low..high at round steps: days, weeks, months or years,
// at most `most` ticks, labelled "2026-01-12", "Jan 2026" or "2026" after the step.
std::vector<ChartTick> date_ticks(std::int64_t low, std::int64_t high, int most);

// "2026-01-12" for a day counted from 1970-01-01.
std::string iso_day_text(std::int64_t day);

struct ChartPoint {
    std::int64_t day = 0;     // days from 1970-01-01
    std::int64_t amount = 0;  // cents, after the change of that moment
    bool marked = false;      // drawn with a marker (a prize)
};

// The amount as a step line over time; `marked_label` names the markers in the legend.
std::string svg_step_chart(std::string_view title, std::span<const ChartPoint> points,
                           std::string_view line_label, std::string_view marked_label);

struct ChartBarPair {
    std::string label;  // the month, "2026-01"
    std::int64_t first = 0;
    std::int64_t second = 0;
};

// Two bars per label (cents), the first solid, the second hatched, named in the legend.
std::string svg_paired_bars(std::string_view title, std::span<const ChartBarPair> bars,
                            std::string_view first_label, std::string_view second_label);

// One bar per number 1..counts.size() - 1 (counts[0] unused): the hot pick's numbers in
// `picked` black, those `tied` for its last places hatched, the others grey.
std::string svg_number_bars(std::string_view title, std::span<const long> counts,
                            std::span<const int> picked, std::span<const int> tied);

}  // namespace varko
