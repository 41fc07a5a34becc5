// The command line of both programs: which action it asks for, the data folder it names (the
// option over the environment) and why a line is refused.
#include <gtest/gtest.h>

#include "editions/command_line.h"

namespace varko {
namespace {

// Words are taken from left to right, and the first that settles the action ends the matter:
// "--colour" before "-h" is refused, while "--version" before "--colour" still gives the version.
// A repeated folder option is different, as its last value holds.
TEST(CommandLine, ActionsFoldersAndRefusals) {
    using A = CommandLine::Action;
    // An absent variable and an empty one both leave the folder unset, but an empty folder given
    // by the option is refused.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* variable;  // VARKO_DATA_DIR
        A action;
        std::optional<std::string> data_dir;
        std::string error;
    } cases[] = {
        {"nothing", {}, nullptr, A::Run, std::nullopt, ""},
        {"empty variable", {}, "", A::Run, std::nullopt, ""},
        {"variable", {}, "/srv/lotto", A::Run, "/srv/lotto", ""},
        {"option over variable", {"--data-dir", "games"}, "/srv/lotto", A::Run, "games", ""},
        {"option with =", {"--data-dir=games"}, nullptr, A::Run, "games", ""},
        {"last option wins", {"--data-dir=a", "--data-dir", "b"}, nullptr, A::Run, "b", ""},
        {"folder starting with a dash", {"--data-dir", "-x"}, nullptr, A::Run, "-x", ""},
        {"help", {"--help"}, nullptr, A::Help, std::nullopt, ""},
        {"help after a refused word",
         {"--colour", "-h"},
         nullptr,
         A::Refuse,
         std::nullopt,
         "unknown option '--colour'"},
        {"version", {"--version", "--colour"}, nullptr, A::Version, std::nullopt, ""},
        {"no folder",
         {"--data-dir"},
         nullptr,
         A::Refuse,
         std::nullopt,
         "option '--data-dir' needs a folder"},
        {"empty folder",
         {"--data-dir="},
         nullptr,
         A::Refuse,
         std::nullopt,
         "option '--data-dir' needs a folder"},
        {"single dash", {"-"}, nullptr, A::Refuse, std::nullopt, "unknown option '-'"},
        {"word", {"SMITHS"}, nullptr, A::Refuse, std::nullopt, "unexpected argument 'SMITHS'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse_command_line(c.arguments, c.variable);
        EXPECT_EQ(line.action, c.action) << c.name;
        // The folder is compared only for a run; in the other cases the table's nullopt says
        // nothing about it.
        if (c.action == A::Run) {
            EXPECT_EQ(line.data_dir, c.data_dir) << c.name;
        }
        // Checked for each action, so a line that is accepted must also leave the error empty.
        EXPECT_EQ(line.error, c.error) << c.name;
    }
}

// From the command word on, nothing is read as the program's own option: "--help" after "check"
// stays an argument and does not ask for help.
TEST(CommandLine, ACommandWordTakesTheRestAsItsOwnArguments) {
    const CommandLine line =
        parse_command_line({"--data-dir", "games", "check", "--all", "--help", "7"}, "/srv");
    EXPECT_EQ(line.action, CommandLine::Action::Command);
    // The option wins over "/srv" for a command too.
    EXPECT_EQ(line.data_dir, "games");
    EXPECT_EQ(line.command, (std::vector<std::string>{"check", "--all", "--help", "7"}));
    // An option before the command word is still the program's own.
    EXPECT_EQ(parse_command_line({"--version", "odds"}, nullptr).action,
              CommandLine::Action::Version);
    // Without the option, a command takes its folder from the variable, as a run does.
    EXPECT_EQ(parse_command_line({"odds"}, "/srv").data_dir, "/srv");
}

}  // namespace
}  // namespace varko
