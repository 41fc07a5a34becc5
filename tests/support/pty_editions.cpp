/*
 * Gives the end-to-end tests their fixed expectations and their ways to drive a program.
 * editions() holds one record per program, which names the program to start and the texts, files
 * and prizes to expect. The journey helpers work on a running PtyProgram: they send keys, then
 * wait for the screen or the exit status. run_captured() needs no terminal and collects both
 * outputs through pipes. StandInPrinter changes PATH for the whole test process, so programs
 * started during its life find its lp first.
 */
#include "support/pty_editions.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace varko::testing {
namespace {

// Reads until end of file, which a pipe gives only once every write end is closed, then closes
// `fd` itself; the caller must not close it again.
std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

}  // namespace

Captured run_captured(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder,
                      const std::vector<std::string>& variables) {
    int out_pipe[2];
    int error_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(error_pipe) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order added, before it becomes the program, so a
    // relative `program` is looked up from `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error_pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, error_pipe[0]);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of `words`, so `words` must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = variables;
    // The given variables stand ahead of the inherited ones, so a lookup from the front finds them
    // first. Only an inherited VARKO_DATA_DIR is dropped; one passed in `variables` stays.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).starts_with("VARKO_DATA_DIR=")) continue;
        environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns an error number instead of setting errno. After a failed start the
    // status stays -1 and `errors` stays empty, whereas a time-out writes "did not end" there.
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The child has its own copies of the write ends. The parent's must be closed too, or drain()
    // would wait for an end of file that never comes.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(error_pipe[1]);
    Captured captured;
    if (spawned != 0) {
        ::close(out_pipe[0]);
        ::close(error_pipe[0]);
        return captured;
    }
    // Short texts: the pipes never fill, so reading after the end is safe.
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can look at the clock
    // every 5 ms.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(out_pipe[0]);
            ::close(error_pipe[0]);
            captured.errors = "did not end";
            return captured;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A normal exit keeps its own status; an end by SIGSEGV (11) gives 128 + 11 = 139.
    captured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    captured.out = drain(out_pipe[0]);
    captured.errors = drain(error_pipe[0]);
    return captured;
}

// Built on the first call and kept until the process ends, so the reference stays valid. The two
// records mirror each other: the other_program and other_directory_file of one are the program and
// directory_file of the other, and a change to one side needs the same change in its twin.
const std::vector<Edition>& editions() {
    static const std::vector<Edition> all{
        {.name = "Lotto",
         .program = VARKO_LVARKO,
         .other_program = VARKO_RVARKO,
         .splash_title = " LOTTO VARKO ",
         .splash_column = 34,
         .version = "Version 2.0",
         .menu_title = "LOTTO VARKO",
         .menu_column = 35,
         .item_7 = "7. LOAD LOTTARIO VARKO",
         .directory_file = "lotlist",
         .other_directory_file = "lorlist",
         .win_list_file = "winlst",
         .saved_draw_file = "cklist",
         .hot_list_file = "hotlist",
         .kept_draws_file = "hotdraws",
         .maxnum = 49,
         .prize_text_4 = "4#'s ($50-$100)",
         .payouts = {10, 65, 2500, 200000, 2000000}},
        {.name = "Lottario",
         .program = VARKO_RVARKO,
         .other_program = VARKO_LVARKO,
         .splash_title = " LOTTARIO VARKO ",
         .splash_column = 33,
         .version = "Version 2.1",
         .menu_title = "LOTTARIO VARKO",
         .menu_column = 33,
         .item_7 = "7. LOAD LOTTO VARKO",
         .directory_file = "lorlist",
         .other_directory_file = "lotlist",
         .win_list_file = "Rinlst",
         .saved_draw_file = "rklist",
         .hot_list_file = "rotlist",
         .kept_draws_file = "rotdraws",
         .maxnum = 45,
         .prize_text_4 = "4#'s ($30-$75)",
         .payouts = {5, 40, 1500, 80000, 500000}},
    };
    return all;
}

// GoogleTest takes this as the suffix of the test's name, so the names must be unique and hold no
// blanks or punctuation.
std::string edition_name(const ::testing::TestParamInfo<Edition>& info) {
    return info.param.name;
}

void PrintTo(const Edition& edition, std::ostream* out) {
    *out << edition.name;
}

// ASSERT_TRUE leaves only this function; the calling test runs on unless it checks for a fatal
// failure itself. The final settle() lets the rest of the menu arrive after its heading has been
// seen.
void pass_start_up(PtyProgram& program) {
    ASSERT_TRUE(program.wait_for_text_at(10, 35, "Version")) << program.screen_text();
    program.send(" ");
    ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW...")) << program.screen_text();
    program.settle();
}

::testing::AssertionResult send_and_wait_for(PtyProgram& program, std::string_view keys, int row,
                                             int column, std::string_view text) {
    program.send(keys);
    // The screen is looked at before any new output is read, so a text already standing at that
    // place passes at once. Choose one that only the keys can bring.
    if (program.wait_for_text_at(row, column, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\" not at " << row << "," << column << " after \"" << keys << "\"\n"
           << program.screen_text();
}

void type_numbers(PtyProgram& program, const std::vector<int>& numbers) {
    // Nothing is awaited between numbers: {3, 11} goes out as "3\r" and "11\r", and the program
    // reads them at its own pace.
    for (const int n : numbers)
        program.send(std::to_string(n) + "\r");
}

::testing::AssertionResult quits_from_main_menu(PtyProgram& program) {
    program.send("8");
    // A time-out comes back as -1 and so fails here as well.
    const int status = program.wait_exit();
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit status " << status << "\n"
                                         << program.screen_text();
}

void StandInPrinter::start() {
    std::filesystem::create_directory(bin_);
    // `>` empties the file at every call of lp, so job() returns the latest job, or "<missing>"
    // before the first.
    write_file(bin_ / "lp", "#!/bin/sh\ncat > '" + job_.string() + "'\n");
    // A shell finds a command on the PATH only if it may be executed, and a newly written file is
    // not.
    std::filesystem::permissions(bin_ / "lp", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Kept before PATH is changed, since the destructor puts this value back.
    old_path_ = path != nullptr ? path : "";
    ::setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
}

StandInPrinter::~StandInPrinter() {
    ::setenv("PATH", old_path_.c_str(), 1);
}

}  // namespace varko::testing
