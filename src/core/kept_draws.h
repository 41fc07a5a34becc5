// The draws the hot list counted outside a rebuild (imported from a history, logged after a
// check), kept in a text file of their own so that a draw is counted once however often it
// comes, and so that a rebuild can count them again. A draw is known by its six numbers and its
// bonus: two real draws alike are one in millions.
//
// The file: one draw a line, "YYYY-MM-DD,N1,N2,N3,N4,N5,N6,BONUS,FROM" with the six ascending and
// FROM "history" (the date is the draw's) or "logged" (the date is the day it was checked), then
// one last line "counts,FINGERPRINT,C1,...,CMAXNUM": the hot list the last change wrote, and the
// fingerprint of the counts of the list it replaced. The kept draws are written before the hot
// list, so a program that died between the two leaves a list that still has that fingerprint, and
// the next change finishes the write first. Every line ends CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/draw_history.h"
#include "core/hot_counts.h"
#include "core/ticket.h"

namespace varko {

struct KeptDraw {
    Date date;
    Draw draw;                 // the six ascending
    bool from_history = true;  // else logged: its date is the day of the check
    friend bool operator==(const KeptDraw&, const KeptDraw&) = default;
};

// The hot list a change wrote, and the fingerprint of the one it replaced.
struct HotListWritten {
    std::uint64_t replaced = 0;
    HotCounts counts;
    friend bool operator==(const HotListWritten&, const HotListWritten&) = default;
};

struct KeptDraws {
    std::vector<KeptDraw> draws;  // in the order they were kept
    std::optional<HotListWritten> last_written;
};

// A draw as it is known: the six ascending, then the bonus.
using DrawKey = std::array<int, 7>;
DrawKey draw_key(const Draw& draw);

// The six of a history line ascending, with its bonus.
Draw sorted_draw(const Ticket& numbers, int bonus);

// The file's text, and the file read back; a line that is not as written above is refused as
// "NAME:LINE: what is wrong".
std::string kept_draws_bytes(const KeptDraws& kept, int maxnum);
std::variant<KeptDraws, std::string> parse_kept_draws(std::string_view bytes,
                                                      std::string_view file_name, int maxnum);

// What adding a history's draws to those kept does: the draws not kept yet, in order, and how
// many were kept already; or the refusal of the first draw whose date a kept history draw (or
// one earlier in the same history) has with other numbers.
struct DrawsAdded {
    std::vector<KeptDraw> added;
    std::size_t skipped = 0;
};
std::variant<DrawsAdded, std::string> add_history_draws(const std::vector<KeptDraw>& kept,
                                                        const std::vector<HistoryDraw>& draws,
                                                        std::string_view file_name);

// A set of words other than 0, a table of open addressing: an import looks up tens of thousands
// of draws and dates.
class CodeSet {
  public:
    explicit CodeSet(std::size_t expected = 0);
    // False when the set held `code` already.
    bool insert(std::uint64_t code);
    bool contains(std::uint64_t code) const { return codes_[slot_of(code)] == code; }
    std::size_t size() const { return size_; }

  private:
    std::size_t slot_of(std::uint64_t code) const;

    std::vector<std::uint64_t> codes_;  // 0 for a free slot
    std::size_t size_ = 0;
};

// A set of draws by their keys, for "is it kept?". A key's numbers are a game's, 1..99.
class DrawKeys {
  public:
    explicit DrawKeys(std::size_t expected = 0) : codes_(expected) {}
    // False when the set held `key` already.
    bool insert(const DrawKey& key);
    bool contains(const DrawKey& key) const;
    std::size_t size() const { return codes_.size(); }

  private:
    CodeSet codes_;
};

DrawKeys draw_keys(const std::vector<KeptDraw>& draws);

// The draw of a win-list entry's stored draw text ("3 11 19 25 38 44 B# 7"), the six ascending;
// nothing when it holds no six numbers and a bonus.
std::optional<Draw> draw_of_stored_text(std::string_view draw_text);

// The fingerprint of the counts a hot list holds; a missing list has one of its own.
std::uint64_t hot_counts_fingerprint(const std::optional<HotCounts>& counts, int maxnum);

}  // namespace varko
