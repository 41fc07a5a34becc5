// The hot list: reading and writing its file and backup, and logging a draw into it.
#include "records/hot_list.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/hot_counts.h"
#include "platform/hot_list_file.h"
#include "platform/kept_draws_file.h"

namespace varko {
namespace {

// The hot counts as the session keeps them.
struct WorkingHotCounts {
    HotCounts counts;
};

void write_counts(Session& session, const std::string& file_name) {
    replace_file(session.path_of(file_name),
                 hot_counts_bytes(hot_counts(session), session.profile.maxnum));
}

[[noreturn]] void refuse_list(Session& session, const ReadError& error) {
    const std::string& name = session.profile.hot_list_file;
    if (error.problem == ReadProblem::Missing) {
        throw Failure{FailureKind::FileNotFound, std::string(kHotListNotSetUp), name};
    }
    fail("Cannot read " + name + ": " + error.reason);
}

}  // namespace

HotCounts& hot_counts(Session& session) {
    // The table always has a place for every number, whatever it was left as.
    HotCounts& counts = session.value<WorkingHotCounts>().counts;
    counts.resize(static_cast<std::size_t>(session.profile.maxnum) + 1, 0);
    return counts;
}

void read_hot_list(Session& session, IfMissing if_missing) {
    const std::string& name = session.profile.hot_list_file;
    ReadResult<HotCounts> read =
        hot_counts_of(read_hot_list_values(session.path_of(name), session.profile.maxnum),
                      hot_counts(session), session.profile.maxnum, if_missing);
    if (const ReadError* error = std::get_if<ReadError>(&read)) refuse_list(session, *error);
    // A list of zeros for a missing file stays in memory: only logging reads it so, and it
    // writes the list as soon as the draw is counted; written here as well, a crash in between
    // would leave a list of zeros that holds no draw.
    hot_counts(session) = std::move(std::get<HotCounts>(read));
}

void write_hot_list(Session& session) {
    write_counts(session, session.profile.hot_list_file);
}

void write_hot_list_backup(Session& session) {
    write_counts(session, session.profile.hot_list_backup_file);
}

void clear_hot_counts(Session& session) {
    std::vector<long>& counts = hot_counts(session);
    std::fill(counts.begin(), counts.end(), 0L);
}

void count_six(Session& session, const Ticket& numbers) {
    count_six(hot_counts(session), numbers, session.profile.maxnum);
}

HotListFiles hot_list_files(const Session& session) {
    const GameProfile& profile = session.profile;
    return {session.path_of(profile.hot_list_file), session.path_of(profile.hot_list_backup_file),
            session.path_of(profile.kept_draws_file), profile.kept_draws_file, profile.maxnum};
}

void log_draw_numbers(Session& session, const Draw& draw) {
    // Read, counted and written under the folder's lock, so two programs logging at once both
    // count. A draw kept already (imported, or logged before) counts nothing, silently: the
    // check confirms nothing after logging.
    const FileLock lock = session.lock_data_folder();
    const HotListOutcome logged = log_kept_draws(
        hot_list_files(session),
        {KeptDraw{session.platform.clock.today(), sorted_draw(draw.numbers, draw.bonus), false}});
    if (const ReadError* error = std::get_if<ReadError>(&logged)) refuse_list(session, *error);
    if (const std::string* refused = std::get_if<std::string>(&logged)) fail(*refused);
    hot_counts(session) = std::get<HotListCounted>(logged).counts;
}

namespace {

// The backup holds exactly the list on disk: a short file is completed with zeros, never with
// counts the table held before; a damaged list is kept byte for byte.
void back_up_hot_list_on_disk(Session& session) {
    clear_hot_counts(session);
    read_hot_list(session, IfMissing::Fails);
    const std::filesystem::path list = session.path_of(session.profile.hot_list_file);
    if (first_damaged_hot_line(list, session.profile.maxnum) != 0) {
        replace_file_with_copy(session.path_of(session.profile.hot_list_backup_file), list);
        return;
    }
    write_hot_list_backup(session);
}

}  // namespace

void back_up_hot_list(Session& session) {
    const FileLock lock = session.lock_data_folder();
    back_up_hot_list_on_disk(session);
}

void replace_hot_list_keeping_backup(Session& session) {
    const std::vector<long> rebuilt = hot_counts(session);
    // The list as it is now, draws other programs logged meanwhile included, goes to the backup
    // under the same lock as the replacement, so no count is lost without a copy.
    const FileLock lock = session.lock_data_folder();
    const ReadResult<HotCounts> replaced =
        replace_hot_list(session.path_of(session.profile.hot_list_file),
                         session.path_of(session.profile.hot_list_backup_file), rebuilt,
                         session.profile.maxnum, IfMissing::Fails);
    if (const ReadError* error = std::get_if<ReadError>(&replaced)) {
        clear_hot_counts(session);
        refuse_list(session, *error);
    }
    hot_counts(session) = rebuilt;
}

}  // namespace varko
