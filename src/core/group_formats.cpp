#include "core/group_formats.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "core/number_text.h"
#include "core/win_list_record.h"

namespace varko {
namespace {

// The count on the first line of a file: a whole number, not negative.
std::optional<long> count_of(const std::string& first) {
    if (first.empty()) return std::nullopt;
    const std::optional<double> value = typed_number_value(first);
    if (!value || *value < 0 || !is_whole(*value) || *value > 1e9) return std::nullopt;
    return static_cast<long>(*value);
}

// The value of the next line, valid until the next read.
std::optional<std::string_view> next_value(LineSource& lines) {
    const std::optional<std::string_view> line = lines.next_line();
    if (!line) return std::nullopt;
    return value_in_line(*line);
}

// The ticket count on a group file's first line; nothing when it is not a usable count.
std::optional<long> ticket_count_of(LineSource& lines) {
    const std::optional<std::string_view> first = next_value(lines);
    if (!first) return std::nullopt;
    return count_of(std::string(*first));
}

// Adds the ticket of `numbers` or texts; false when the memory cannot hold it.
template <typename Read>
bool add_ticket(std::vector<GroupTicket>& tickets, const Read& read) {
    try {
        tickets.emplace_back(read);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Sizes the tickets to `count`, the new ones empty; false when no table can hold that many.
bool make_room(std::vector<GroupTicket>& tickets, long count) {
    if (count < 0 || count > most_tickets) return false;
    try {
        tickets.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> directory_names(const GroupDirectory& directory) {
    return {directory.names.begin() + 1, directory.names.begin() + 1 + directory.count};
}

std::string too_many_tickets_reason(const std::string& subject, long count) {
    return subject + " counts " + std::to_string(count) + " tickets, and a group holds " +
           std::to_string(most_tickets) + " at most";
}

std::string too_many_groups_reason(const std::string& subject, long count) {
    return subject + " lists " + std::to_string(count) + " groups where " +
           std::to_string(max_groups) + " is the most";
}

int listed_slot(const GroupDirectory& directory, const std::string& name) {
    for (int k = 1; k <= directory.count; ++k) {
        if (directory.names[static_cast<std::size_t>(k)] == name) return k;
    }
    return 0;
}

int win_list_name_clash(const GroupDirectory& directory, const std::string& name) {
    const std::string stored = win_list_group_name(name);
    for (int k = 1; k <= directory.count; ++k) {
        const std::string& listed = directory.names[static_cast<std::size_t>(k)];
        if (listed != name && win_list_group_name(listed) == stored) return k;
    }
    return 0;
}

std::string directory_file_bytes(const GroupDirectory& directory) {
    std::string bytes = bare_line(std::to_string(directory.count));
    for (int k = 1; k <= directory.count; ++k)
        bytes += quoted_line(directory.names[static_cast<std::size_t>(k)]);
    return bytes;
}

std::string group_file_bytes(std::span<const GroupTicket> tickets) {
    std::string bytes = bare_line(std::to_string(tickets.size()));
    for (const GroupTicket& ticket : tickets) {
        for (std::size_t j = 0; j < numbers_per_ticket; ++j)
            bytes += quoted_line(ticket.text(j));
    }
    return bytes;
}

ReadResult<GroupDirectory> group_directory_of(const std::optional<std::vector<std::string>>& read,
                                              IfMissing if_missing) {
    if (!read) {
        if (if_missing == IfMissing::ReadsEmpty) return GroupDirectory{};
        return ReadError{ReadProblem::Missing, "", 0};
    }
    const std::vector<std::string>& values = *read;
    const std::optional<long> count = values.empty() ? std::nullopt : count_of(values.front());
    // The names table has room for max_groups names; a longer list is not ours to shorten.
    if (!count) return ReadError{ReadProblem::Unusable, std::string(kNoUsableGroupCount), 0};
    if (*count > max_groups) {
        return ReadError{ReadProblem::Unusable, too_many_groups_reason("it", *count), *count};
    }
    GroupDirectory directory;
    directory.count = static_cast<int>(*count);
    // A file with fewer names than its count keeps the count; the missing names stay empty.
    for (int k = 1; k <= directory.count && k < static_cast<int>(values.size()); ++k) {
        const std::string& name = values[static_cast<std::size_t>(k)];
        // Cut at the NUL, the name would stand for another file.
        if (name.find('\0') != std::string::npos) {
            return ReadError{ReadProblem::Unusable,
                             "name " + std::to_string(k) + " holds a NUL byte", 0};
        }
        directory.names[static_cast<std::size_t>(k)] = name;
    }
    return directory;
}

ReadResult<GroupTickets> read_group_tickets(LineSource& lines, std::size_t kept_when_short) {
    const std::optional<long> count = ticket_count_of(lines);
    if (!count) return ReadError{ReadProblem::Unusable, "no usable ticket count", 0};
    if (*count > most_tickets) return ReadError{ReadProblem::TooManyTickets, "", *count};

    GroupTickets read;
    std::vector<GroupTicket>& tickets = read.tickets;
    long begun = 0;
    // One row of texts for every ticket: its strings keep their room from ticket to ticket.
    TicketRow texts;
    for (long i = 1; i <= *count; ++i) {
        // Texts written as the program writes numbers are taken as numbers at once; from the
        // first other text on, the ticket's texts are gathered.
        Ticket numbers{};
        std::size_t as_written = 0;
        std::size_t j = 0;
        std::optional<std::string_view> value;
        for (; j < texts.size(); ++j) {
            // The line's value taken here, not through next_value: inline, for every line.
            value = lines.next_line();
            if (!value) break;
            value = value_in_line(*value);
            if (as_written == j && number_as_written(*value, numbers[j])) {
                ++as_written;
                continue;
            }
            texts[j].assign(*value);
        }
        if (j == 0) {
            read.whole = false;
            break;
        }
        begun = i;
        // Six zeros are written as six empty texts: six " 0" texts are the file's own.
        const bool has_a_number =
            std::any_of(numbers.begin(), numbers.end(), [](int n) { return n != 0; });
        bool added = false;
        if (as_written == texts.size() && has_a_number) {
            added = add_ticket(tickets, numbers);
        } else {
            for (std::size_t k = 0; k < as_written; ++k)
                texts[k] = number_text(numbers[k]);
            for (std::size_t k = j; k < texts.size(); ++k)
                texts[k].clear();
            added = add_ticket(tickets, texts);
        }
        if (!added) return ReadError{ReadProblem::TooManyTickets, "", i};
        if (!value) {
            read.whole = false;
            break;
        }
    }
    // The tickets a short file lacks stay empty.
    const long kept = std::min(*count, std::max(static_cast<long>(kept_when_short), begun));
    if (!make_room(tickets, kept)) return ReadError{ReadProblem::TooManyTickets, "", kept};
    return read;
}

bool is_well_formed_group_file(LineSource& lines) {
    const std::optional<long> count = ticket_count_of(lines);
    if (!count || *count > most_tickets) return false;
    for (long k = 0; k < *count * numbers_per_ticket; ++k) {
        const std::optional<std::string_view> text = next_value(lines);
        if (!text || text->empty() || text->front() != ' ') return false;
        const std::optional<double> number = typed_number_value(*text);
        if (!number || *number < 1 || !is_whole(*number)) return false;
    }
    while (const std::optional<std::string_view> rest = next_value(lines)) {
        if (!rest->empty()) return false;
    }
    return true;
}

}  // namespace varko
