// Quick pick item 7: the hot list counted afresh from the win list's draws of one chosen group.
#include "numbers/hot_list_rebuild.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/hot_counts.h"
#include "core/kept_draws.h"
#include "core/number_text.h"
#include "frame/prompts.h"
#include "groups/group_selection.h"
#include "numbers/quick_pick.h"
#include "records/hot_list.h"
#include "records/win_list.h"
#include "winners/win_list_screens.h"

namespace varko {
namespace {

// The first six numbers of a stored draw text, each rounded to a whole number; a missing one is
// 0, which counts for nothing.
Ticket draw_text_numbers(std::string_view draw_text) {
    std::array<double, 6> drawn{};
    const std::size_t count = split_number_text(draw_text, 6, drawn);
    Ticket six{};
    for (std::size_t k = 0; k < six.size() && k < count; ++k) {
        six[k] = static_cast<int>(std::clamp(round_half_even(drawn[k]), -1L, 1000L));
    }
    return six;
}

constexpr std::size_t kGroupNameWidth = 7;
constexpr std::size_t kDrawTextWidth = 23;
using StoredDraw = std::array<char, kDrawTextWidth>;  // a draw text as stored, blank-padded

StoredDraw stored_form(std::string_view stored) {
    StoredDraw drawn;
    drawn.fill(' ');
    std::copy_n(stored.begin(), std::min(stored.size(), drawn.size()), drawn.begin());
    return drawn;
}

// The six numbers of a stored draw text, its bytes decoded first.
Ticket stored_draw_numbers(const StoredDraw& stored) {
    StoredDraw decoded{};
    std::transform(stored.begin(), stored.end(), decoded.begin(),
                   [](char c) { return (c >= ' ' && c <= '~') ? c : '?'; });
    return draw_text_numbers(std::string_view(decoded.data(), decoded.size()));
}

// The first groups seen are counted while the win list is walked; a list of more groups keeps
// the draws of the others to count the chosen one afterwards, so the counts take a few
// kilobytes whatever the list holds.
constexpr std::size_t kGroupsCounted = 64;

// An entry of a group beyond the counted ones.
struct EntryDraw {
    std::size_t group;  // its place among the names
    StoredDraw drawn;
};

struct EntryWalk {
    // The names of the entries' groups, in the stored 7-character form, each once, first seen
    // first.
    std::vector<std::string> names;
    std::vector<HotCounts> counts;  // of the first kGroupsCounted names
    std::vector<EntryDraw> later_draws;
};

// A stored group name, decoded, as one number: names compare as numbers while the win list is
// walked, and become texts only for the choice.
std::uint64_t name_key(std::string_view stored) {
    std::array<char, 8> decoded{};
    for (std::size_t k = 0; k < kGroupNameWidth; ++k) {
        const char c = k < stored.size() ? stored[k] : ' ';
        decoded[k] = (c >= ' ' && c <= '~') ? c : '?';
    }
    std::uint64_t key = 0;
    std::memcpy(&key, decoded.data(), decoded.size());
    return key;
}

// A few names are looked through one by one; a win list of thousands of groups goes by a map.
constexpr std::size_t kNamesLookedThrough = 16;

EntryWalk walk_entries(WinListReader& reader, int maxnum) {
    EntryWalk walk;
    std::vector<std::uint64_t> keys;
    std::unordered_map<std::uint64_t, std::size_t> places;
    // The entries of one check are written one after another with the same draw: its text is
    // read into numbers once.
    StoredDraw last_drawn{};
    std::size_t last_size = 0;
    std::array<std::size_t, 6> last_six{};  // the numbers it counts
    std::size_t counted = 0;
    bool any_read = false;
    for (int r = 1; r <= reader.count();) {
        const RawWinListRecord entry = reader.raw(r);
        const std::uint64_t key = name_key(entry.group_name());
        std::size_t place = keys.size();
        if (keys.size() <= kNamesLookedThrough) {
            place =
                static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        } else if (const auto found = places.find(key); found != places.end()) {
            place = found->second;
        }
        if (place == keys.size()) {
            places.emplace(key, place);
            keys.push_back(key);
            walk.names.push_back(decoded_text(entry.group_name(), kGroupNameWidth));
            if (place < kGroupsCounted)
                walk.counts.emplace_back(static_cast<std::size_t>(std::max(maxnum, 0)) + 1, 0L);
        }
        const std::string_view stored = entry.draw_text();
        if (place < kGroupsCounted) {
            const bool same =
                stored.size() == kDrawTextWidth
                    ? std::memcmp(stored.data(), last_drawn.data(), kDrawTextWidth) == 0
                    : stored == std::string_view(last_drawn.data(), last_size);
            if (!any_read || last_size != stored.size() || !same) {
                last_drawn = stored_form(stored);
                last_size = stored.size();
                // A number out of range counts for nothing.
                counted = 0;
                for (const int number : stored_draw_numbers(last_drawn)) {
                    if (number >= 1 && number <= maxnum)
                        last_six[counted++] = static_cast<std::size_t>(number);
                }
                any_read = true;
            }
            // No group counts past kHighestCount: the list holds fewer entries.
            long* const counts = walk.counts[place].data();
            for (std::size_t k = 0; k < counted; ++k)
                ++counts[last_six[k]];
        } else {
            walk.later_draws.push_back(EntryDraw{place, stored_form(stored)});
        }
        // One per winner, one when it has none (entry_length).
        r += std::max(entry.winner_count(), 1);
    }
    return walk;
}

// Every draw kept from imports and logs that no entry of the chosen group holds is counted as
// well, so a rebuild never loses a history imported into the list.
void count_kept_draws(Session& session, WinListReader& reader, std::uint64_t chosen) {
    auto read = read_kept_draws(hot_list_files(session));
    if (const std::string* damaged = std::get_if<std::string>(&read)) fail(*damaged);
    const auto& kept = std::get<std::vector<KeptDraw>>(read);
    if (kept.empty()) return;
    std::set<DrawKey> held;
    for (int r = 1; r <= reader.count();) {
        const RawWinListRecord entry = reader.raw(r);
        if (name_key(entry.group_name()) == chosen) {
            const StoredDraw stored = stored_form(entry.draw_text());
            std::string decoded(stored.begin(), stored.end());
            for (char& c : decoded)
                if (c < ' ' || c > '~') c = '?';
            if (const std::optional<Draw> draw = draw_of_stored_text(decoded))
                held.insert(draw_key(*draw));
        }
        r += std::max(entry.winner_count(), 1);
    }
    for (const KeptDraw& draw : kept)
        if (!held.contains(draw_key(draw.draw))) count_six(session, draw.draw.numbers);
}

// The choice screen of the rebuild; returns the chosen name, none when Enter left the list.
std::optional<std::string> choose_group_name(Session& session,
                                             const std::vector<std::string>& names) {
    Screen& screen = session.screen();
    for (;;) {
        screen.color(kNormal);
        screen.clear();
        if (names.size() == 1) return names.front();
        screen.put(2, 35, "SELECT LOTTO GROUP");
        const std::string answer = names.size() > static_cast<std::size_t>(single_column_limit)
                                       ? two_column_group_list(session, names, ListMode::Choosing)
                                       : one_column_group_list(session, names);
        if (answer.empty()) return std::nullopt;
        const int chosen = slot_chosen_by(numeric_value(answer), static_cast<int>(names.size()));
        if (chosen > 0) return names[static_cast<std::size_t>(chosen) - 1];
        session.bell();
    }
}

void show_generating_numbers(Session& session) {
    Screen& screen = session.screen();
    if (session.profile.rebuild_clears_choice_screen) {
        screen.color(kNormal);
        screen.clear();
    }
    screen.put(12, 31, "Generating Numbers", kBlinking);
}

}  // namespace

Next rebuild_hot_list(Session& session) {
    back_up_hot_list(session);
    clear_hot_counts(session);
    // The file at its path under the lock, not the one opened at the last main-menu visit: a
    // command may have put another in its place since.
    std::optional<RecordFile> win_list;
    {
        const FileLock lock = session.lock_data_folder();
        win_list = open_win_list_at_its_path(session);
    }
    WinListReader reader(win_list ? &*win_list : nullptr);
    if (reader.count() == 0) {
        // The hot list stays as it was; only the backup has been written.
        show_win_list_empty(session);
        return {quick_pick_menu};
    }
    // The file is read once: the choice and the counts come from what the walk kept.
    const EntryWalk walk = walk_entries(reader, session.profile.maxnum);
    const std::optional<std::string> chosen = choose_group_name(session, walk.names);
    if (!chosen) return {quick_pick_menu};
    const auto group = static_cast<std::size_t>(
        std::find(walk.names.begin(), walk.names.end(), *chosen) - walk.names.begin());
    show_generating_numbers(session);
    // One count per entry of the group: the records of an entry's tickets repeat its draw.
    if (group < walk.counts.size()) {
        session.state.hot_counts = walk.counts[group];
    } else {
        for (const EntryDraw& draw : walk.later_draws) {
            if (draw.group == group) count_six(session, stored_draw_numbers(draw.drawn));
        }
    }
    count_kept_draws(session, reader, name_key(*chosen));
    replace_hot_list_keeping_backup(session);
    return {quick_pick_menu};
}

}  // namespace varko
