// The data files of a test folder, for the tests of both the screens and the programs: read and
// written whole, and the program's formats written by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varko::testing {

// A file's bytes, "<missing>" when there is none.
inline std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A bare count, then quoted values, CR LF; each ticket number with its leading blank.
inline std::string directory_bytes(const std::vector<std::string>& names) {
    std::string bytes = std::to_string(names.size()) + "\r\n";
    for (const std::string& name : names)
        bytes += "\"" + name + "\"\r\n";
    return bytes;
}
inline std::string group_bytes(const std::vector<std::vector<int>>& tickets) {
    std::string bytes = std::to_string(tickets.size()) + "\r\n";
    for (const std::vector<int>& ticket : tickets) {
        for (const int n : ticket)
            bytes += "\" " + std::to_string(n) + "\"\r\n";
    }
    return bytes;
}

// A hot list of `lines` bare counts: the `counted` numbers hold their count, every other one 0.
inline std::string hot_list_bytes(int lines, const std::vector<std::pair<int, int>>& counted) {
    std::string bytes;
    for (int n = 1; n <= lines; ++n) {
        int count = 0;
        for (const auto& [number, value] : counted) {
            if (number == n) count = value;
        }
        bytes += std::to_string(count) + "\r\n";
    }
    return bytes;
}

}  // namespace varko::testing
