/*
 * Builds the charts as SVG strings, appending element after element to one text. A chart opens
 * with its title and legend; y_axis then fixes the plot's left edge and vertical scale, the chart
 * sets its horizontal range, and labels and marks are placed through Plot's x and y. That order
 * matters, because a horizontal position or a count of fitting labels taken before y_axis would
 * use a left edge of 0. The tick functions hold no drawing state and work on plain integers:
 * cents, counts, or days from 1970-01-01.
 */
#include "core/svg_chart.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "core/date.h"
#include "core/odds.h"
#include "core/page_text.h"

namespace varko {
namespace {

// Every chart is drawn on this canvas and scaled to the page's width by the browser.
constexpr int kWidth = 480;
constexpr int kHeight = 240;
constexpr int kTop = 28;  // room for the legend
constexpr int kBottom = 36;
constexpr int kRight = 12;
// An estimate that stands in for measuring text; the left margin, the legend's spacing and the
// number of labels all follow from it.
constexpr double kLabelCharacter = 7;  // the width of a label's character at font size 12

// The first of 1, 2, 5, 10, 20, 50, ... times `unit` that covers `span` in at most `most` steps.
std::int64_t round_step(std::int64_t span, int most, std::int64_t unit) {
    // Both `most` and `unit` must be above zero: with no steps allowed, no candidate would ever
    // cover a positive span. For a span of 1234 in 5 steps of unit 1, 200 reaches only 1000, so
    // 500 is returned.
    std::int64_t step = unit;
    for (int k = 0;; ++k) {
        const std::int64_t candidate = step * std::array<std::int64_t, 3>{1, 2, 5}[k % 3];
        if (candidate * most >= span) return candidate;
        // The base grows tenfold only after its fivefold candidate was tried, which keeps the
        // candidates in rising order.
        if (k % 3 == 2) step *= 10;
    }
}

std::int64_t floor_to(std::int64_t value, std::int64_t step) {
    // Integer division cuts toward zero, so a negative value with a remainder needs one step more:
    // -250 by 100 gives q = -2 and then -300, while -200 stays as it is.
    const std::int64_t q = value / step;
    return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

std::int64_t ceil_to(std::int64_t value, std::int64_t step) {
    // Rounding up is rounding the mirrored value down: 250 by 100 becomes -250, then -300, then
    // 300.
    return -floor_to(-value, step);
}

std::string amount_label(std::int64_t cents, std::int64_t step) {
    // The sign is kept apart because whole units alone would lose it: -50 cents divided by 100 is
    // 0, yet at a step of 50 the label must read "-0.50".
    const std::string sign = cents < 0 ? "-" : "";
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::string text = sign + grouped_thousands(magnitude / 100);
    // The step decides on decimals, not the amount, so the labels of one axis share a form: a step
    // of 50 gives "0.00", "0.50", "1.00".
    if (step % 100 != 0) {
        // Room for the point, two digits and the closing null.
        std::array<char, 4> decimals{};
        std::snprintf(decimals.data(), decimals.size(), ".%02d", static_cast<int>(magnitude % 100));
        text += decimals.data();
    }
    return text;
}

// A coordinate with one decimal, or none where that is zero: 12.34 becomes "12.3" and 12.0 becomes
// "12". This keeps the page short.
std::string number(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", value);
    std::string out = text.data();
    if (out.ends_with(".0")) out.resize(out.size() - 2);
    return out;
}

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

year_month_day ymd_of(std::int64_t day) {
    return year_month_day{sys_days{days{day}}};
}

std::int64_t day_of(const year_month_day& date) {
    return sys_days{date}.time_since_epoch().count();
}

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// Stands between the two unnamed namespaces because the header declares it; inside one it would be
// a different function, local to this file.
std::string iso_day_text(std::int64_t day) {
    return iso_date_text(ymd_of(day));
}

namespace {

// The ticks at every `step` months (or years, `step` a multiple of 12) from low to high.
std::vector<ChartTick> month_ticks(std::int64_t low, std::int64_t high, int step) {
    std::vector<ChartTick> ticks;
    const year_month_day first = ymd_of(low);
    // Months are counted from January of year 0, so March 2026 is 2026 * 12 + 2 = 24314.
    int months =
        static_cast<int>(first.year()) * 12 + static_cast<int>(unsigned(first.month())) - 1;
    // Rounds up to a multiple of the step, which ties ticks to the calendar and not to `low`: with
    // a step of 3, 24314 becomes 24315, April 2026.
    months = (months + step - 1) / step * step;
    for (;; months += step) {
        const year_month_day at{std::chrono::year{months / 12},
                                std::chrono::month{static_cast<unsigned>(months % 12 + 1)},
                                std::chrono::day{1}};
        const std::int64_t day = day_of(at);
        // The first of the starting month lies before `low` when the range begins later in that
        // month, so it gets no tick.
        if (day < low) continue;
        if (day > high) break;
        const std::string year = std::to_string(static_cast<int>(at.year()));
        // With whole years as the step, the ticks all fall in January, and the month's name would
        // tell nothing.
        ticks.push_back(
            {day, step % 12 == 0 ? year : std::string(kMonthNames[months % 12]) + " " + year});
    }
    return ticks;
}

// The legend's entries across the top: a swatch drawn by `swatch` at (x, y) and its text.
struct LegendEntry {
    std::string swatch;  // SVG of a 12x10 mark at 0,0
    std::string_view text;
};

std::string legend(std::span<const LegendEntry> entries) {
    std::string out;
    double x = 8;
    for (const LegendEntry& entry : entries) {
        out += "<g transform=\"translate(" + number(x) + ",8)\">" + entry.swatch + "</g>";
        out +=
            "<text x=\"" + number(x + 16) + "\" y=\"17\">" + html_escaped(entry.text) + "</text>";
        // The text starts 16 to the right of its swatch, and 12 more separate it from the next
        // entry: a label of 10 characters moves x on by 28 + 70 = 98.
        x += 28 + kLabelCharacter * static_cast<double>(character_count(entry.text));
    }
    return out;
}

// The hatching of a chart, named `id`: the charts share the page's names, so each has its own.
std::string hatch_pattern(std::string_view id) {
    return "<defs><pattern id=\"" + std::string(id) +
           "\" width=\"5\" height=\"5\" patternUnits=\"userSpaceOnUse\">"
           "<rect width=\"5\" height=\"5\" fill=\"#fff\"/><path d=\"M0 5 L5 0\" stroke=\"#000\" "
           "stroke-width=\"1\"/></pattern></defs>";
}

std::string svg_open(std::string_view title) {
    // The title goes into an attribute as well as an element, so it is escaped before either use.
    // The svg and g elements stay open until kSvgClose, and the white rectangle comes first so
    // that everything else is painted over it.
    const std::string escaped = html_escaped(title);
    return "<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
           "\" role=\"img\" aria-label=\"" + escaped + "\"><title>" + escaped +
           "</title><rect x=\"0\" y=\"0\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
           std::to_string(kHeight) +
           "\" fill=\"#fff\"/><g font-family=\"sans-serif\" "
           "font-size=\"12\" fill=\"#000\">";
}

constexpr std::string_view kSvgClose = "</g></svg>";

// The plot area and the scales of a chart: x from its first to its last unit, y from its
// lowest to its highest tick.
struct Plot {
    double left = 0;
    double right = kWidth - kRight;
    double top = kTop;
    double bottom = kHeight - kBottom;
    std::int64_t x_low = 0, x_high = 1;
    std::int64_t y_low = 0, y_high = 1;

    // Maps a unit on the axis to a canvas position. The divisor is at least 1, so a range of no
    // width puts its value at the left edge instead of dividing by zero.
    double x(double at) const {
        return left + (right - left) * (at - static_cast<double>(x_low)) /
                          static_cast<double>(std::max<std::int64_t>(x_high - x_low, 1));
    }
    // SVG's y grows downward, hence the subtraction from the bottom. With the plot between 28 and
    // 204 and a scale of 0 to 100, the value 50 lands at 204 - 88 = 116.
    double y(double at) const {
        return bottom - (bottom - top) * (at - static_cast<double>(y_low)) /
                            static_cast<double>(std::max<std::int64_t>(y_high - y_low, 1));
    }
};

// The y axis: a grid line and a label at each tick, the axis at the left; the plot's left edge
// leaves room for the longest label.
std::string y_axis(Plot& plot, const std::vector<ChartTick>& ticks) {
    // `ticks` must not be empty, as its first and last set the scale; amount_ticks and count_ticks
    // both give at least two.
    std::size_t longest = 1;
    for (const ChartTick& tick : ticks)
        longest = std::max(longest, tick.label.size());
    plot.left = 10 + kLabelCharacter * static_cast<double>(longest);
    // The scale is set before the loop because plot.y depends on it. The caller's later marks use
    // the same scale.
    plot.y_low = ticks.front().at;
    plot.y_high = ticks.back().at;
    std::string out;
    for (const ChartTick& tick : ticks) {
        const std::string y = number(plot.y(static_cast<double>(tick.at)));
        // The line at zero is black and thicker, which sets it off from the grey grid when amounts
        // fall below zero.
        out += "<line x1=\"" + number(plot.left) + "\" y1=\"" + y + "\" x2=\"" +
               number(plot.right) + "\" y2=\"" + y + "\" stroke=\"" +
               (tick.at == 0 ? "#000" : "#bbb") + "\" stroke-width=\"" +
               (tick.at == 0 ? "1" : "0.5") + "\"/>";
        out += "<text x=\"" + number(plot.left - 4) + "\" y=\"" +
               number(plot.y(double(tick.at)) + 4) + "\" text-anchor=\"end\">" +
               html_escaped(tick.label) + "</text>";
    }
    out += "<line x1=\"" + number(plot.left) + "\" y1=\"" + number(plot.top) + "\" x2=\"" +
           number(plot.left) + "\" y2=\"" + number(plot.bottom) + "\" stroke=\"#000\"/>";
    return out;
}

// A tick and its label under the plot, kept inside the chart: a label that would stand out
// over an edge ends or starts at its tick instead of centring on it.
std::string x_label(double x, double bottom, std::string_view label) {
    // Half the label's estimated width. A date of 10 characters takes 35 to each side, so at x =
    // 450 it would reach 485, past the limit of 478, and is anchored at its end.
    const double half = kLabelCharacter * static_cast<double>(character_count(label)) / 2;
    const char* anchor = x - half < 2 ? "start" : x + half > kWidth - 2 ? "end" : "middle";
    return "<line x1=\"" + number(x) + "\" y1=\"" + number(bottom) + "\" x2=\"" + number(x) +
           "\" y2=\"" + number(bottom + 4) + "\" stroke=\"#000\"/><text x=\"" + number(x) +
           "\" y=\"" + number(bottom + 16) + "\" text-anchor=\"" + anchor + "\">" +
           html_escaped(label) + "</text>";
}

// The most labels of `characters` characters that fit across the plot, a gap between each.
int labels_that_fit(const Plot& plot, std::size_t characters) {
    // The gap is two characters wide, so a label of 10 characters needs 84, and a plot 423 wide
    // takes 5. The result is at least 1, which svg_paired_bars relies on when it divides by it.
    const double room = kLabelCharacter * static_cast<double>(characters) + 14;
    return std::max(1, static_cast<int>((plot.right - plot.left) / room));
}

}  // namespace

std::vector<ChartTick> amount_ticks(std::int64_t low, std::int64_t high, int most) {
    // Zero is drawn into the range whatever the amounts are. After that the two ends can be equal
    // only when both are 0, and the axis then runs to 100 cents.
    low = std::min<std::int64_t>(low, 0);
    high = std::max<std::int64_t>(high, 0);
    if (low == high) high = low + 100;
    // One step fewer than the ticks wanted, since n steps have n + 1 ends. For 0 to 123400 cents
    // and 6 ticks, the 5 steps need 50000 each, giving ticks at 0, 50000, 100000 and 150000.
    const std::int64_t step = round_step(high - low, std::max(most - 1, 1), 1);
    std::vector<ChartTick> ticks;
    for (std::int64_t at = floor_to(low, step); at <= ceil_to(high, step); at += step)
        ticks.push_back({at, amount_label(at, step)});
    return ticks;
}

std::vector<ChartTick> count_ticks(std::int64_t high, int most) {
    // Counts that are all zero still get an axis from 0 to 1, and the unit of 1 keeps the ticks
    // whole.
    high = std::max<std::int64_t>(high, 1);
    const std::int64_t step = round_step(high, std::max(most - 1, 1), 1);
    std::vector<ChartTick> ticks;
    for (std::int64_t at = 0; at <= ceil_to(high, step); at += step)
        ticks.push_back({at, grouped_thousands(at)});
    return ticks;
}

std::vector<ChartTick> date_ticks(std::int64_t low, std::int64_t high, int most) {
    most = std::max(most, 2);
    const std::int64_t span = high - low;
    for (const std::int64_t step : {1, 2, 7, 14}) {
        // Day and week ticks start at `low` itself, so their number is known beforehand: over 30
        // days with 5 allowed, steps of 1 and 2 give 31 and 16, and 7 gives exactly 5.
        if (span / step + 1 > most) continue;
        std::vector<ChartTick> ticks;
        for (std::int64_t day = low; day <= high; day += step)
            ticks.push_back({day, iso_day_text(day)});
        return ticks;
    }
    for (const int step : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200, 2400, 6000}) {
        std::vector<ChartTick> ticks = month_ticks(low, high, step);
        // How many firsts of a month fall in the range depends on where it starts, so the ticks
        // are made and then counted.
        if (static_cast<int>(ticks.size()) <= most) return ticks;
    }
    return month_ticks(low, high, 12000);
}

std::string svg_step_chart(std::string_view title, std::span<const ChartPoint> points,
                           std::string_view line_label, std::string_view marked_label) {
    std::string out = svg_open(title);
    const LegendEntry entries[] = {
        {"<line x1=\"0\" y1=\"5\" x2=\"12\" y2=\"5\" stroke=\"#000\" stroke-width=\"2\"/>",
         line_label},
        {"<path d=\"M6 0 L12 10 L0 10 Z\" fill=\"#fff\" stroke=\"#000\"/>", marked_label}};
    out += legend(entries);
    // Without points there is only the title and the legend; the code below reads the first and
    // last point.
    if (points.empty()) return out + std::string(kSvgClose);

    Plot plot;
    // Both ends start at zero because the line is drawn from there.
    std::int64_t low = 0, high = 0;
    for (const ChartPoint& point : points) {
        low = std::min(low, point.amount);
        high = std::max(high, point.amount);
    }
    out += y_axis(plot, amount_ticks(low, high, 6));
    // From the first point's day, where the line rises from nothing, to a day after the last.
    plot.x_low = points.front().day;
    // The extra day gives the last amount some width, and a range even when all points share one
    // day.
    plot.x_high = points.back().day + 1;
    // Ten characters is the length of a full date, the longest label date_ticks makes.
    for (const ChartTick& tick : date_ticks(plot.x_low, plot.x_high, labels_that_fit(plot, 10)))
        out += x_label(plot.x(static_cast<double>(tick.at)), plot.bottom, tick.label);

    std::string path = "M" + number(plot.x(double(plot.x_low))) + " " + number(plot.y(0));
    std::string markers;
    for (const ChartPoint& point : points) {
        const std::string x = number(plot.x(static_cast<double>(point.day)));
        const std::string y = number(plot.y(static_cast<double>(point.amount)));
        // Across at the old amount, then straight to the new one. Points of one day share an x and
        // so add only vertical strokes; the points must come in date order or the line would run
        // backward.
        path += " H" + x + " V" + y;
        if (point.marked) {
            // The triangle's tip is 7 above the point and its base 3 below, so it sits around the
            // line's corner.
            markers += "<path d=\"M" + x + " " + number(plot.y(double(point.amount)) - 7) +
                       " l6 10 h-12 Z\" "
                       "fill=\"#fff\" stroke=\"#000\"/>";
        }
    }
    path += " H" + number(plot.x(static_cast<double>(plot.x_high)));
    out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>";
    // The markers come after the line because SVG paints in document order, and their white fill
    // must cover it.
    return out + markers + std::string(kSvgClose);
}

std::string svg_paired_bars(std::string_view title, std::span<const ChartBarPair> bars,
                            std::string_view first_label, std::string_view second_label) {
    std::string out = svg_open(title);
    // This id must match the url(#hatch-months) in the legend and in the bars, or the hatching
    // would not be found.
    out += hatch_pattern("hatch-months");
    const LegendEntry entries[] = {
        {"<rect width=\"12\" height=\"10\" fill=\"#555\" stroke=\"#000\"/>", first_label},
        {"<rect width=\"12\" height=\"10\" fill=\"url(#hatch-months)\" stroke=\"#000\"/>",
         second_label}};
    out += legend(entries);
    if (bars.empty()) return out + std::string(kSvgClose);

    Plot plot;
    std::int64_t high = 0;
    for (const ChartBarPair& bar : bars)
        high = std::max({high, bar.first, bar.second});
    out += y_axis(plot, amount_ticks(0, high, 6));
    plot.x_low = 0;
    // One unit of x is one pair of bars, so `slot` is the width a month gets.
    plot.x_high = static_cast<std::int64_t>(bars.size());
    const double slot = plot.x(1) - plot.x(0);
    // Division rounded up: 30 months with room for 6 labels give (30 + 5) / 6 = 5, a label under
    // every fifth month. Seven is the length of "2026-01".
    const std::size_t every =
        (bars.size() + static_cast<std::size_t>(labels_that_fit(plot, 7)) - 1) /
        static_cast<std::size_t>(labels_that_fit(plot, 7));
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const double x = plot.x(static_cast<double>(k));
        const double width = slot * 0.38;
        const auto bar = [&](double at, std::int64_t amount, std::string_view fill) {
            const double top = plot.y(static_cast<double>(amount));
            return "<rect x=\"" + number(at) + "\" y=\"" + number(top) + "\" width=\"" +
                   number(width) + "\" height=\"" + number(plot.bottom - top) + "\" fill=\"" +
                   std::string(fill) + "\" stroke=\"#000\" stroke-width=\"0.5\"/>";
        };
        // The bars cover 0.10 to 0.48 and 0.52 to 0.90 of the slot, leaving a narrow gap within a
        // pair and a wider one between pairs.
        out += bar(x + slot * 0.1, bars[k].first, "#555");
        out += bar(x + slot * 0.52, bars[k].second, "url(#hatch-months)");
        if (k % every == 0) out += x_label(x + slot / 2, plot.bottom, bars[k].label);
    }
    return out + std::string(kSvgClose);
}

std::string svg_number_bars(std::string_view title, std::span<const long> counts,
                            std::span<const int> picked, std::span<const int> tied) {
    std::string out = svg_open(title);
    out += hatch_pattern("hatch-hot");
    std::vector<LegendEntry> entries{
        {"<rect width=\"12\" height=\"10\" fill=\"#000\"/>", "the hot pick"}};
    if (!tied.empty()) {
        entries.push_back(
            {"<rect width=\"12\" height=\"10\" fill=\"url(#hatch-hot)\" stroke=\"#000\"/>",
             "tied for its last places"});
    }
    entries.push_back(
        {"<rect width=\"12\" height=\"10\" fill=\"#ccc\" stroke=\"#000\" stroke-width=\"0.5\"/>",
         "other numbers"});
    out += legend(entries);
    Plot plot;
    long high = 0;
    for (std::size_t n = 1; n < counts.size(); ++n)
        high = std::max(high, counts[n]);
    out += y_axis(plot, count_ticks(high, 6));
    // The size is made signed before 1 is taken off, so empty counts give -1 and no bars, not a
    // huge number.
    const auto maxnum = static_cast<std::int64_t>(counts.size()) - 1;
    plot.x_low = 0;
    plot.x_high = std::max<std::int64_t>(maxnum, 1);
    const double slot = plot.x(1) - plot.x(0);
    const auto holds = [](std::span<const int> numbers, std::int64_t n) {
        return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    };
    for (std::int64_t n = 1; n <= maxnum; ++n) {
        // Number n fills the slot from n - 1 to n, as numbers start at 1 and the axis at 0.
        const double x = plot.x(static_cast<double>(n - 1));
        const double top = plot.y(static_cast<double>(counts[static_cast<std::size_t>(n)]));
        // `picked` is looked at first, so a number in both lists is drawn black.
        const char* fill = holds(picked, n) ? "#000" : holds(tied, n) ? "url(#hatch-hot)" : "#ccc";
        out += "<rect x=\"" + number(x + slot * 0.15) + "\" y=\"" + number(top) + "\" width=\"" +
               number(slot * 0.7) + "\" height=\"" + number(plot.bottom - top) + "\" fill=\"" +
               fill + "\" stroke=\"#000\" stroke-width=\"0.5\"/>";
        // Labels stand under 1 and the multiples of 5: for 49 numbers, 1, 5, 10 and on to 45.
        if (n == 1 || n % 5 == 0) out += x_label(x + slot / 2, plot.bottom, std::to_string(n));
    }
    return out + std::string(kSvgClose);
}

}  // namespace varko
