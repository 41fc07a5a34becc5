// The group directory file and the group files as values: the bytes the program writes and the
// directory and tickets it reads back. A file that cannot be read as a count and its values is
// an error for the caller to report, never a value of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_values.h"
#include "core/ticket.h"

namespace varko {

// More tickets than any syndicate plays; a larger count is refused rather than allocated. At
// this many the ticket table stays under 10 MB, however small the file that counts them.
inline constexpr long most_tickets = 50000;
// Why a file counting `count` tickets, above most_tickets, is not read, said of `subject`
// ("it", the file's name).
std::string too_many_tickets_reason(const std::string& subject, long count);
// Why a directory counting `count` groups, above max_groups, is not read.
std::string too_many_groups_reason(const std::string& subject, long count);
inline constexpr int max_groups = 26;
// A group file that ends before the tickets of its count still counts this many of them (its
// count, when lower), the ones it lacks empty.
inline constexpr int short_file_tickets = 50;

struct GroupDirectory {
    int count = 0;
    std::vector<std::string> names = std::vector<std::string>(max_groups + 1);  // slots 1..26
};

// The values of a directory file worth reading: the count and up to max_groups names, and one
// more, so a longer list is seen and refused.
inline constexpr std::size_t kDirectoryValues = 1 + max_groups + 1;

// Names of slots 1 to count, in directory order.
std::vector<std::string> directory_names(const GroupDirectory& directory);
// The first of slots 1..count that holds `name`, exactly as written; 0 when none does.
int listed_slot(const GroupDirectory& directory, const std::string& name);
// The first slot holding a name other than `name` that the win list would store as it stores
// `name` (the same first 7 characters, letter case counting); 0 when none does.
int win_list_name_clash(const GroupDirectory& directory, const std::string& name);

// The directory file: the count, then the names of slots 1 to count, quoted, CR LF.
std::string directory_file_bytes(const GroupDirectory& directory);
// A group file: the ticket count, then the six number texts of every ticket, quoted, CR LF.
std::string group_file_bytes(std::span<const GroupTicket> tickets);

// The directory the first values of its file hold (nothing when the file is missing). A file
// without a usable count (the reason kNoUsableGroupCount), listing more than max_groups names,
// or listing a name that holds a NUL byte, is Unusable.
inline constexpr std::string_view kNoUsableGroupCount = "no usable group count";
ReadResult<GroupDirectory> group_directory_of(const std::optional<std::vector<std::string>>& values,
                                              IfMissing if_missing);

// The tickets of a group file in order; their count is the group's.
struct GroupTickets {
    std::vector<GroupTicket> tickets;
    bool whole = true;  // false when the file ends before the tickets of its count
};
// A file that ends early keeps its count as far as `kept_when_short` tickets or the tickets it
// begins reach. Tickets take room only as they are read, so a count the file does not hold costs
// nothing. A count above most_tickets (or one the memory cannot hold) is TooManyTickets; a first
// line that is no count is Unusable.
ReadResult<GroupTickets> read_group_tickets(LineSource& lines, std::size_t kept_when_short);

// True when the lines hold a ticket count and exactly the number texts of that many tickets,
// as the program writes them.
bool is_well_formed_group_file(LineSource& lines);

}  // namespace varko
