/*
 * Recognises the program's own file names whatever their case, by looking up the whole lowercased
 * name in a fixed list: "WINLST" matches, "winlst.old" does not.
 */
#include "frame/profile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace varko {

bool is_program_file_name(const std::string& name) {
    static constexpr std::array<std::string_view, 12> kOwnFiles{
        "lotlist", "lorlist", "winlst",      "rinlst",      "cklist", "rklist",
        "hotlist", "rotlist", "hotlist.bak", "rotlist.bak", "lvarko", "rvarko"};
    std::string lower = name;
    // The lambda takes an unsigned char because `tolower` is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kOwnFiles.begin(), kOwnFiles.end(), lower) != kOwnFiles.end();
}

}  // namespace varko
