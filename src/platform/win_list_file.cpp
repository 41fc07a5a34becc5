#include "platform/win_list_file.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

#include "core/kept_draws.h"

#include "core/win_list_record.h"

namespace varko {
namespace {

// A group's name as an entry stores it: seven characters, blank-padded.
std::string stored_name(std::string_view name) {
    std::string stored(name.substr(0, std::min<std::size_t>(name.size(), 7)));
    stored.resize(7, ' ');
    return stored;
}

// The stored names of the groups whose entries of records 1..count hold `draw`.
std::set<std::string> groups_holding(const RecordFile& file, int count, const Draw& draw) {
    std::set<std::string> groups;
    const DrawKey wanted = draw_key(sorted_draw(draw.numbers, draw.bonus));
    const std::string bytes = file.read(1, static_cast<std::size_t>(count));
    for (std::size_t r = 0; (r + 1) * kWinListRecordBytes <= bytes.size();) {
        const WinListRecord record = decode_record(
            std::string_view(bytes).substr(r * kWinListRecordBytes, kWinListRecordBytes));
        const std::optional<Draw> held = draw_of_stored_text(record.draw_text);
        if (held && draw_key(*held) == wanted) groups.insert(stored_name(record.group_name));
        r += static_cast<std::size_t>(std::max(record.winner_count, 1));
    }
    return groups;
}

int records_of(const NewDrawEntry& entry) {
    return entry.winners.empty() ? 1 : static_cast<int>(entry.winners.size());
}

}  // namespace

std::optional<std::string> append_draw_entries(std::optional<RecordFile>& file,
                                               const std::filesystem::path& path,
                                               const std::string& file_name,
                                               const WinListLocker& lock_file, const Date& today,
                                               const Draw& draw,
                                               std::span<const NewDrawEntry> all_entries,
                                               std::vector<std::string>* already_recorded) {
    if (all_entries.empty()) return std::nullopt;
    WinListRecord entry;
    entry.check_date = check_date_text(today);
    entry.draw_text = draw_record_text(draw);

    // Held across the read of the count and the writes, so two programs appending in one
    // folder never take the same record numbers. Another program may have replaced the file
    // by rename meanwhile (to leave a second name alone): the new file is opened and locked.
    std::optional<RecordFile::Lock> lock;
    for (;;) {
        if (!file) return "Cannot add to " + file_name + ": it is not open";
        lock.emplace(lock_file(*file));
        if (file->still_at_its_path()) break;
        lock.reset();
        file.emplace(path, kWinListRecordBytes);
    }
    const std::string first = file->read(1);
    const std::size_t on_disk = file->records_on_disk();
    const int count = counted_records(first, on_disk);
    // A record 1 that does not count itself would be overwritten: leave the file alone.
    if (on_disk > 0 && count == 0)
        return "Cannot add to " + file_name + ": its first record is damaged";
    std::vector<NewDrawEntry> fresh;
    if (already_recorded != nullptr) {
        const std::set<std::string> holding = groups_holding(*file, count, draw);
        for (const NewDrawEntry& added : all_entries) {
            if (holding.contains(stored_name(added.group_name))) {
                already_recorded->push_back(added.group_name);
            } else {
                fresh.push_back(added);
            }
        }
        if (fresh.empty()) return std::nullopt;
    }
    const std::span<const NewDrawEntry> entries =
        already_recorded != nullptr ? std::span<const NewDrawEntry>(fresh) : all_entries;
    long long total = count;
    for (const NewDrawEntry& added : entries)
        total += records_of(added);
    if (total > kMostWinListRecords) return "Cannot add to " + file_name + ": it is full";

    // Each entry's records carry the count the file has once that entry is added.
    std::string records;
    int running = count;
    for (const NewDrawEntry& added : entries) {
        running += records_of(added);
        entry.group_name = added.group_name;
        entry.record_count = running;
        entry.winner_count = static_cast<int>(added.winners.size());
        entry.winning_ticket_text.clear();
        entry.matched_text.clear();
        entry.match_count = 0;
        if (added.winners.empty()) {
            // The ticket fields of an entry without winners carry nothing: blanks and 0.
            records += encode_record(entry);
        }
        for (const WinnerEntry& winner : added.winners) {
            entry.winning_ticket_text = strip_leading_blank(winner.winning_ticket_text);
            entry.matched_text = strip_leading_blank(winner.matched_text);
            entry.match_count = winner.match_count;
            records += encode_record(entry);
        }
    }
    // Into an empty file the first new record is record 1: it counts every record at once.
    if (count == 0) records = with_record_count(records, static_cast<int>(total));
    const std::string updated =
        count > 0 ? with_record_count(first, static_cast<int>(total)) : first;

    if (file->link_count() > 1) {
        // A file of other names is never written through: the new file, the same bytes
        // with the records added as in place, replaces this name alone by rename.
        std::string bytes = file->read(1, on_disk + 1);
        bytes.replace(static_cast<std::size_t>(count) * kWinListRecordBytes, records.size(),
                      records);
        if (count > 0) bytes.replace(0, updated.size(), updated);
        replace_file(path, bytes);
        lock.reset();
        file.emplace(path, kWinListRecordBytes);
        return std::nullopt;
    }

    const std::size_t old_size = file->size_in_bytes();
    try {
        // The new records are on disk before record 1 counts them, so a crash in between
        // leaves the file as it was before the save.
        file->write(static_cast<std::size_t>(count) + 1, records);
        file->flush();
        if (count > 0) {
            file->write(1, updated);
            file->flush();
        }
    } catch (const FileError&) {
        // A full disk may have taken part of the new records: the file goes back to what
        // it was, record 1 included, before the failure is reported.
        file->truncate(old_size);
        if (count > 0) file->write(1, first);
        file->flush();
        throw;
    }
    return std::nullopt;
}

}  // namespace varko
