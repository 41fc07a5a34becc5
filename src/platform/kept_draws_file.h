// The hot list changed together with the file of kept draws (core/kept_draws.h), as the check's
// logging, the check command's --log and `hotlist import` change it: a draw already kept counts
// nothing, the kept draws are written before the list, and a change a program died in the middle
// of is finished by the next. The caller holds the data folder's lock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/kept_draws.h"

namespace varko {

struct HotListFiles {
    std::filesystem::path list;
    std::filesystem::path backup;
    std::filesystem::path kept;
    std::string kept_name;  // names the file in a refusal
    int maxnum = 0;
};

// What a change did.
struct HotListCounted {
    HotCounts counts;         // the list as it stands
    std::size_t counted = 0;  // draws counted now
    std::size_t skipped = 0;  // draws kept before, counted nothing
};

// The list could not be read (ReadError), or the kept draws are damaged or refuse a draw (the
// reason): nothing was written.
using HotListOutcome = std::variant<HotListCounted, ReadError, std::string>;

// The files as they were before a change, to put back when what follows it fails. Each is held
// open, not read: a file is only ever replaced by rename, so the old one stays readable through
// its descriptor, and a huge list costs nothing unless it must be put back.
class HotListUndo {
  public:
    explicit HotListUndo(const HotListFiles& files);
    ~HotListUndo();
    HotListUndo(const HotListUndo&) = delete;
    HotListUndo& operator=(const HotListUndo&) = delete;
    // Puts the list, its backup and the kept draws back as they were; a failure to do so is
    // passed over (the failure being reported says enough).
    void undo() const;

  private:
    struct Saved {
        std::filesystem::path path;
        int fd = -1;  // the file as it was; -1 when there was none
        bool existed = false;
    };
    std::vector<Saved> saved_;
};

// Counts each draw not kept yet into the list and keeps it (a log's draws: dated by the check).
HotListOutcome log_kept_draws(const HotListFiles& files, const std::vector<KeptDraw>& draws);

// A history's draws counted and kept, those kept already passed over; a draw of a date a kept
// history draw has with other numbers refuses the whole history. With `replace` the history's
// draws become the kept draws alone and the list their counts, the list on disk kept as the
// backup first.
HotListOutcome import_kept_draws(const HotListFiles& files, const std::vector<HistoryDraw>& draws,
                                 std::string_view history_name, bool replace);

// The kept draws, none when the file is missing; the reason when it is damaged.
std::variant<std::vector<KeptDraw>, std::string> read_kept_draws(const HotListFiles& files);

}  // namespace varko
