/*
 * Builds quick pick tickets, either from how often numbers were drawn or purely at random.
 * order_by_count sorts the numbers and groups equal counts into levels; pick_hot_set walks these
 * from the front and pick_cold_set from the back, both through fill_set. Chance enters there only
 * when a level has more members than the places left. pick_random_set uses no levels.
 */
#include "core/quick_pick_sets.h"

#include <algorithm>

#include "core/random.h"

namespace varko {
namespace {

// Fills the free places of `set` from `level`; returns the count of places filled afterwards.
std::size_t fill_from_level(Ticket& set, std::size_t filled, const CountLevel& level,
                            RandomSource& random) {
    const std::size_t free_places = set.size() - filled;
    const std::size_t members = level.members.size();
    // With 3 members, 2 free places are drawn at random, but 1 free place goes to the copy below
    // and takes the first, highest member.
    if (members > free_places && free_places >= 2) {
        // Each member equally likely: positions are drawn, a position drawn before is drawn again.
        std::vector<bool> drawn(members + 1, false);
        // Ends because the level has more members than free places, so an undrawn position is
        // always left.
        while (filled < set.size()) {
            // Positions start at 1, hence the spare slot in drawn and the - 1 below.
            // random_number_up_to never goes above 100, so members past the hundredth could not be
            // drawn.
            const int position = random_number_up_to(random, static_cast<int>(members));
            if (drawn[static_cast<std::size_t>(position)]) continue;
            drawn[static_cast<std::size_t>(position)] = true;
            set[filled++] = level.members[static_cast<std::size_t>(position - 1)];
        }
        return filled;
    }
    for (std::size_t m = 0; m < members && filled < set.size(); ++m)
        set[filled++] = level.members[m];
    return filled;
}

template <typename LevelIterator>
Ticket fill_set(LevelIterator first, LevelIterator last, RandomSource& random) {
    Ticket set{};
    std::size_t filled = 0;
    for (; first != last && filled < set.size(); ++first)
        filled = fill_from_level(set, filled, *first, random);
    return set;
}

}  // namespace

std::vector<CountLevel> order_by_count(std::span<const long> counts, CountMode mode) {
    std::vector<int> taking;
    for (std::size_t n = 1; n < counts.size(); ++n) {
        if (mode == CountMode::Cold || counts[n] > 0) taking.push_back(static_cast<int>(n));
    }
    // The order in which the numbers are taken: the largest count first, of equal counts the
    // higher number first.
    std::sort(taking.begin(), taking.end(), [counts](int a, int b) {
        const long count_a = counts[static_cast<std::size_t>(a)];
        const long count_b = counts[static_cast<std::size_t>(b)];
        return count_a != count_b ? count_a > count_b : a > b;
    });
    std::vector<CountLevel> levels;
    for (const int number : taking) {
        const long count = counts[static_cast<std::size_t>(number)];
        // Sorting put equal counts side by side, so comparing with the last level is enough:
        // counts 2, 5, 2 for numbers 1 to 3 give {5: 2} and {2: 3, 1}.
        if (levels.empty() || levels.back().count != count) levels.push_back({count, {}});
        levels.back().members.push_back(number);
    }
    return levels;
}

Ticket pick_hot_set(std::span<const CountLevel> levels, RandomSource& random) {
    return fill_set(levels.begin(), levels.end(), random);
}

Ticket pick_cold_set(std::span<const CountLevel> levels, RandomSource& random) {
    // Only the order of levels is reversed; within a level the higher number still comes first.
    return fill_set(levels.rbegin(), levels.rend(), random);
}

Ticket pick_random_set(RandomSource& random, int maxnum) {
    Ticket set{};
    for (std::size_t place = 0; place < set.size();) {
        set[place] = random_number_up_to(random, maxnum);
        // A repeated number leaves place where it is, so the next draw overwrites it. Six
        // different numbers need a maxnum of at least 6, or the loop cannot end.
        if (!is_duplicate_entry(set, static_cast<int>(place))) ++place;
    }
    return set;
}

}  // namespace varko
