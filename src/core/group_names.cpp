// Which typed names may become group names.
#include "core/group_names.h"

#include "core/built_in_games.h"
#include "core/group_formats.h"

namespace varko {

std::optional<std::string> group_name_problem(std::string_view name) {
    if (name.empty()) return "A group needs a name";
    if (name.size() > kLongestGroupName) return "Names are 255 characters at most";
    for (const char c : name) {
        const bool printable = c >= ' ' && c <= '~';
        // A quote would end the name early in the directory file; slashes would leave the folder.
        if (!printable || c == '"' || c == '/' || c == '\\') {
            return "Names cannot hold \" / \\ or control characters";
        }
    }
    // "." and ".." are folders, a leading "." hides the file, a leading "-" reads as an option.
    if (name.front() == '.' || name.front() == '-') return "Names cannot begin with . or -";
    if (is_program_file_name(std::string(name))) return "That name belongs to the program's files";
    return std::nullopt;
}

}  // namespace varko
