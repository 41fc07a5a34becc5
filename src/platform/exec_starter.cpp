// The real program starter: the other edition replaces the running program, looked for beside
// this program's own executable first and then in the current directory.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/platform.h"

extern char** environ;

namespace varko {
namespace {

class ExecStarter final : public ProgramStarter {
  public:
    explicit ExecStarter(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

    std::string replace_with(const std::string& program) override {
        int error = ENOENT;
        std::error_code unreadable;
        const std::filesystem::path own =
            std::filesystem::read_symlink("/proc/self/exe", unreadable);
        if (!unreadable) error = start(own.parent_path() / program, program);
        const int here = start(std::filesystem::path(".") / program, program);
        // A program that is there but cannot run says more than one that is missing.
        if (here != ENOENT) error = here;
        return std::strerror(error);
    }

  private:
    // Returns only when `path` could not be started, with the reason. The program keeps the
    // environment and the current directory, and sees its own name as argv[0].
    int start(const std::filesystem::path& path, const std::string& name) const {
        std::vector<std::string> words{name};
        words.insert(words.end(), arguments_.begin(), arguments_.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execve(path.c_str(), argv.data(), environ);
        return errno;
    }

    std::vector<std::string> arguments_;
};

}  // namespace

std::unique_ptr<ProgramStarter> make_exec_starter(std::vector<std::string> arguments) {
    return std::make_unique<ExecStarter>(std::move(arguments));
}

}  // namespace varko
