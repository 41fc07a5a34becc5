// The real printer: every printout is one job handed to the print spooler `lp` on its standard
// input. Its output goes nowhere and its error output into a file of its own, so neither lands
// on the screen; the first line of the errors is the reason of a failed job.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/platform.h"

extern char** environ;

namespace varko {
namespace {

// Writes all of `job`; false when the spooler stopped reading.
bool write_job(int fd, std::string_view job) {
    while (!job.empty()) {
        const ssize_t written = ::write(fd, job.data(), job.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        job.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The wait status of the child, or -1 when it could not be waited for.
int wait_for(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// The first line the spooler wrote to `errors_fd`, without its line end; empty when none.
std::string first_error_line(int errors_fd) {
    char buffer[512];
    const ssize_t got = ::pread(errors_fd, buffer, sizeof buffer, 0);
    if (got <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(got));
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    text.erase(0, first);
    text.erase(std::min(text.find_first_of("\r\n"), text.size()));
    return text;
}

// Why a job the spooler was started for did not print.
std::string failure_reason(int status, bool written, int errors_fd) {
    std::string line = first_error_line(errors_fd);
    if (!line.empty()) return line;
    if (status < 0) return "lp could not be waited for";
    if (WIFSIGNALED(status)) return "lp was ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "lp ended with status " + std::to_string(WEXITSTATUS(status));
    if (!written) return "lp stopped reading the printout";
    return "lp did not take the printout";
}

// While the job is written, a spooler that quits early gives an error, not SIGPIPE.
class IgnoringBrokenPipes {
  public:
    IgnoringBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~IgnoringBrokenPipes() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    IgnoringBrokenPipes(const IgnoringBrokenPipes&) = delete;
    IgnoringBrokenPipes& operator=(const IgnoringBrokenPipes&) = delete;

  private:
    struct sigaction previous_ {};
};

// A file descriptor closed at the end of the scope.
class OwnedFd {
  public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

PrintResult not_printed(std::string reason) {
    return {false, std::move(reason)};
}

class SpoolerPrinter final : public Printer {
  public:
    PrintResult print(std::string_view job) override {
        // The errors go to a file in memory: a spooler that says much never blocks on a pipe
        // nobody reads while the job is still being written.
        OwnedFd errors(::memfd_create("lp-errors", MFD_CLOEXEC));
        if (errors.get() < 0)
            return not_printed(std::string("Cannot print: ") + std::strerror(errno));
        int pipe_ends[2];
        if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
            return not_printed(std::string("Cannot print: ") + std::strerror(errno));
        }
        OwnedFd job_in(pipe_ends[0]);
        OwnedFd job_out(pipe_ends[1]);
        pid_t child = -1;
        const int error = start_spooler(job_in.get(), errors.get(), child);
        job_in.close();
        if (error != 0) return not_printed(std::string("Cannot start lp: ") + std::strerror(error));
        bool written = false;
        {
            IgnoringBrokenPipes ignoring;
            written = write_job(job_out.get(), job);
            job_out.close();
        }
        const int status = wait_for(child);
        if (written && status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
        return not_printed(failure_reason(status, written, errors.get()));
    }

  private:
    // Starts `lp` from the PATH, reading the job from `job_fd`, its output thrown away and its
    // errors written to `errors_fd`; 0, or the reason it could not be started.
    static int start_spooler(int job_fd, int errors_fd, pid_t& child) {
        posix_spawn_file_actions_t actions;
        if (const int error = posix_spawn_file_actions_init(&actions); error != 0) return error;
        posix_spawn_file_actions_adddup2(&actions, job_fd, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, errors_fd, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // The spooler starts with the usual signal handling, whatever this program changed.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGHUP);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        char program[] = "lp";
        char* const argv[] = {program, nullptr};
        const int error = posix_spawnp(&child, "lp", &actions, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
};

}  // namespace

std::unique_ptr<Printer> make_spooler_printer() {
    return std::make_unique<SpoolerPrinter>();
}

}  // namespace varko
