// Which typed names may become group names. A group name is also the name of the group's file
// in the data folder, so a name is taken only when it is a plain file name there and none of the
// program's own data files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varko {

// Longest name most file systems take for one file.
inline constexpr std::size_t kLongestGroupName = 255;

// Why `name` cannot name a group, as a one-line notice; nothing when it can.
std::optional<std::string> group_name_problem(std::string_view name);

inline bool is_safe_group_name(std::string_view name) {
    return !group_name_problem(name);
}

}  // namespace varko
