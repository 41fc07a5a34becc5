// A command's arguments after its name: the words in order and the options it allows, and the
// wrong usage that a word too many or too few, or an unknown option, is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace varko {

// Wrong usage: status 2, the reason and the usage.
struct UsageError {
    std::string reason;
};

struct Arguments {
    std::vector<std::string> words;  // in order, the options taken out
    std::vector<std::string> flags;

    bool has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

// Splits the arguments after the command's name; an option not in `allowed` is wrong usage. A
// minus and figures is a (wrong) number, not an option.
Arguments split_arguments(std::span<const std::string> arguments,
                          std::initializer_list<const char*> allowed);

// Exactly `count` words, else wrong usage of `command`.
void expect_words(const Arguments& split, std::size_t count, const std::string& command);

}  // namespace varko
