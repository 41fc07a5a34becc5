/*
 * Sorts a command's arguments in one pass into plain words, flags and options with values, by the
 * two lists its caller passes in, and throws UsageError at the first argument that fits neither
 * list.
 */
#include "commands/command_arguments.h"

#include <algorithm>

namespace varko {
namespace {

bool listed(std::initializer_list<const char*> names, const std::string& argument) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return argument == name; });
}

}  // namespace

// An option given with a value counts as present too, just as a flag does.
bool Arguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end() || values.contains(flag);
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// A lone "-" is too short to be an option and stays a word.
bool is_option(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

Arguments split_arguments(std::span<const std::string> arguments,
                          std::initializer_list<const char*> flags,
                          std::initializer_list<const char*> valued) {
    Arguments split;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (!is_option(argument)) {
            split.words.push_back(argument);
            continue;
        }
        if (listed(valued, argument)) {
            if (k + 1 == arguments.size()) {
                throw UsageError{"option '" + argument + "' needs a value"};
            }
            // The increment takes the next argument whatever it looks like: in "--date --csv" the
            // value is "--csv", and the loop never sees it as a flag. For a repeated option
            // emplace inserts nothing and gives false.
            if (!split.values.emplace(argument, arguments[++k]).second) {
                throw UsageError{"option '" + argument + "' is given twice"};
            }
            continue;
        }
        if (!listed(flags, argument)) throw UsageError{"unknown option '" + argument + "'"};
        // A repeated flag is no error and is kept once.
        if (!split.has(argument)) split.flags.push_back(argument);
    }
    return split;
}

void expect_words(const Arguments& split, std::size_t count, const std::string& command) {
    if (split.words.size() < count) throw UsageError{command + ": missing arguments"};
    if (split.words.size() > count) {
        throw UsageError{command + ": unexpected argument '" + split.words[count] + "'"};
    }
}

}  // namespace varko
