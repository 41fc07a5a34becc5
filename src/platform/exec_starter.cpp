// The real program starter: the other edition replaces the running program, looked for beside
// this program's own executable first and then in the current directory.
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/platform.h"

extern char** environ;

namespace varko {
namespace {

class ExecStarter final : public ProgramStarter {
  public:
    void replace_with(const std::string& program) override {
        std::error_code error;
        const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) start(own.parent_path() / program, program);
        start(std::filesystem::path(".") / program, program);
        // Neither could be started: the caller reports it.
    }

  private:
    // Returns only when `path` could not be started. The program keeps the environment and
    // the current directory, and sees its own name as argv[0].
    static void start(const std::filesystem::path& path, const std::string& name) {
        std::string argv0 = name;
        char* const argv[] = {argv0.data(), nullptr};
        ::execve(path.c_str(), argv, environ);
    }
};

}  // namespace

std::unique_ptr<ProgramStarter> make_exec_starter() {
    return std::make_unique<ExecStarter>();
}

}  // namespace varko
