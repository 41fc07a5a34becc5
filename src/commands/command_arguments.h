// The words after a command's name as the commands read them: options taken out by name (some
// with a value after them), the other words left in order, and wrong usage as a value to throw.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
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
    std::map<std::string, std::string> values;  // an option's value, by the option

    bool has(const std::string& flag) const;
    std::optional<std::string> value(const std::string& option) const;
};

// Splits the arguments after the command word; an option in neither list is wrong usage, as is
// an option of `valued` without a word after it or given twice. A minus and figures is a
// (wrong) number, not an option.
Arguments split_arguments(std::span<const std::string> arguments,
                          std::initializer_list<const char*> flags,
                          std::initializer_list<const char*> valued = {});

// True when `argument` is an option: a minus and more, but not a minus and figures, which is a
// (wrong) number.
bool is_option(const std::string& argument);

// Exactly `count` words, else wrong usage of `command`.
void expect_words(const Arguments& split, std::size_t count, const std::string& command);

}  // namespace varko
