#include "commands/command_arguments.h"

namespace varko {

Arguments split_arguments(std::span<const std::string> arguments,
                          std::initializer_list<const char*> allowed) {
    Arguments split;
    for (const std::string& argument : arguments) {
        const bool option = argument.size() > 1 && argument[0] == '-' &&
                            !(argument[1] >= '0' && argument[1] <= '9');
        if (!option) {
            split.words.push_back(argument);
            continue;
        }
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* name) { return argument == name; })) {
            throw UsageError{"unknown option '" + argument + "'"};
        }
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
