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

using win_list_layout::kDrawTextWidth;
using win_list_layout::kGroupNameWidth;
using StoredDraw = std::array<char, kDrawTextWidth>;  // a draw text as stored, blank-padded

StoredDraw stored_form(std::string_view stored) {
    StoredDraw drawn;
    drawn.fill(' ');
    std::copy_n(stored.begin(), std::min(stored.size(), drawn.size()), drawn.begin());
    return drawn;
}

bool printable(char c) {
    return c >= ' ' && c <= '~';
}

// A stored draw text as the listings show it: "?" for a byte that is no printable character.
StoredDraw decoded_draw(const StoredDraw& stored) {
    StoredDraw decoded{};
    std::transform(stored.begin(), stored.end(), decoded.begin(),
                   [](char c) { return printable(c) ? c : '?'; });
    return decoded;
}

Ticket stored_draw_numbers(const StoredDraw& stored) {
    const StoredDraw decoded = decoded_draw(stored);
    return draw_text_numbers(std::string_view(decoded.data(), decoded.size()));
}

// An entry of the win list: the places of its group among the names and of its draw among the
// draws.
struct EntryPlaces {
    std::uint32_t group;
    std::uint32_t draw;
};

// The win list read once: the names of the entries' groups, decoded, each once, first seen
// first; their draws as stored, each kept once for a run of entries of one check (written one
// after another with the same draw); and every entry.
struct EntryWalk {
    std::vector<std::string> names;
    std::vector<StoredDraw> draws;
    std::vector<EntryPlaces> entries;
};

using GroupName = std::array<char, kGroupNameWidth>;

// A record's group name as the choice shows it, in `room` unless its bytes are the name already.
std::string_view decoded_name(std::string_view stored, GroupName& room) {
    if (stored.size() == room.size() && std::all_of(stored.begin(), stored.end(), printable))
        return stored;
    room.fill(' ');
    for (std::size_t k = 0; k < std::min(stored.size(), room.size()); ++k)
        room[k] = printable(stored[k]) ? stored[k] : '?';
    return {room.data(), room.size()};
}

// The places of the names in `names`, found by the name's hash in a table kept at most half
// full, so a list of thousands of groups is walked as fast as one of a few.
class NamePlaces {
  public:
    explicit NamePlaces(std::vector<std::string>& names) : names_(names) {}

    // The place of a decoded name, added at the end of the names when it is new.
    std::uint32_t place_of(std::string_view name) {
        std::size_t at = slot_of(name);
        for (; slots_[at] != kFree; at = next(at)) {
            if (std::memcmp(names_[slots_[at]].data(), name.data(), kGroupNameWidth) == 0)
                return slots_[at];
        }
        const auto place = static_cast<std::uint32_t>(names_.size());
        slots_[at] = place;
        names_.emplace_back(name);
        if (names_.size() * 2 > slots_.size()) grow();
        return place;
    }

  private:
    static constexpr std::uint32_t kFree = UINT32_MAX;

    // The name's seven bytes as one number (read as two overlapping halves), spread over the
    // 2^(64 - shift_) slots by Fibonacci hashing.
    std::size_t slot_of(std::string_view name) const {
        static_assert(kGroupNameWidth == 7);
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, name.data(), 4);
        std::memcpy(&high, name.data() + 3, 4);
        const std::uint64_t bits = low | std::uint64_t{high} << 24;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15U) >> shift_);
    }
    std::size_t next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

    void grow() {
        slots_.assign(slots_.size() * 2, kFree);
        --shift_;
        for (std::uint32_t place = 0; place < names_.size(); ++place) {
            std::size_t at = slot_of(names_[place]);
            while (slots_[at] != kFree)
                at = next(at);
            slots_[at] = place;
        }
    }

    std::vector<std::string>& names_;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(16, kFree);
    int shift_ = 60;
};

EntryWalk walk_entries(WinListReader& reader) {
    EntryWalk walk;
    NamePlaces places(walk.names);
    GroupName room{};
    for (int r = 1; r <= reader.count();) {
        const RawWinListRecord entry = reader.raw(r);
        const std::string_view drawn = entry.draw_text();
        if (walk.draws.empty() || drawn.size() != kDrawTextWidth ||
            std::memcmp(walk.draws.back().data(), drawn.data(), kDrawTextWidth) != 0)
            walk.draws.push_back(stored_form(drawn));
        walk.entries.push_back(EntryPlaces{places.place_of(decoded_name(entry.group_name(), room)),
                                           static_cast<std::uint32_t>(walk.draws.size() - 1)});
        // One per winner, one when it has none (entry_length).
        r += std::max(entry.winner_count(), 1);
    }
    return walk;
}

// Every draw kept from imports and logs that no entry of the chosen group holds is counted as
// well, so a rebuild never loses a history imported into the list.
void count_kept_draws(Session& session, const EntryWalk& walk, std::uint32_t chosen) {
    auto read = read_kept_draws(hot_list_files(session));
    if (const std::string* damaged = std::get_if<std::string>(&read)) fail(*damaged);
    const auto& kept = std::get<std::vector<KeptDraw>>(read);
    if (kept.empty()) return;
    std::set<DrawKey> held;
    for (const EntryPlaces& entry : walk.entries) {
        if (entry.group != chosen) continue;
        const StoredDraw decoded = decoded_draw(walk.draws[entry.draw]);
        if (const std::optional<Draw> draw =
                draw_of_stored_text(std::string_view(decoded.data(), decoded.size())))
            held.insert(draw_key(*draw));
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
    const EntryWalk walk = walk_entries(reader);
    const std::optional<std::string> chosen = choose_group_name(session, walk.names);
    if (!chosen) return {quick_pick_menu};
    const auto group = static_cast<std::uint32_t>(
        std::find(walk.names.begin(), walk.names.end(), *chosen) - walk.names.begin());
    show_generating_numbers(session);
    // One count per entry of the group: the records of an entry's tickets repeat its draw.
    std::optional<std::uint32_t> last_read;
    Ticket six{};
    for (const EntryPlaces& entry : walk.entries) {
        if (entry.group != group) continue;
        if (entry.draw != last_read) six = stored_draw_numbers(walk.draws[entry.draw]);
        last_read = entry.draw;
        count_six(session, six);
    }
    count_kept_draws(session, walk, group);
    replace_hot_list_keeping_backup(session);
    return {quick_pick_menu};
}

}  // namespace varko
