// The real printer: every printout is one job handed to the print spooler `lp` on its standard
// input. The spooler's own messages go nowhere, so they never land on the screen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

// The exit status of the child, or -1 when it did not exit normally.
int wait_for(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

class SpoolerPrinter final : public Printer {
  public:
    bool print(std::string_view job) override {
        int pipe_ends[2];
        if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return false;
        const pid_t child = start_spooler(pipe_ends[0]);
        ::close(pipe_ends[0]);
        if (child < 0) {
            ::close(pipe_ends[1]);
            return false;
        }
        bool written = false;
        {
            IgnoringBrokenPipes ignoring;
            written = write_job(pipe_ends[1], job);
            ::close(pipe_ends[1]);
        }
        const int status = wait_for(child);
        return written && status == 0;
    }

  private:
    // `lp` from the PATH, reading the job from `job_fd`, its output thrown away; -1 when it
    // could not be started.
    static pid_t start_spooler(int job_fd) {
        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init(&actions) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, job_fd, STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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
        pid_t child = -1;
        const int error = posix_spawnp(&child, "lp", &actions, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? child : -1;
    }
};

}  // namespace

std::unique_ptr<Printer> make_spooler_printer() {
    return std::make_unique<SpoolerPrinter>();
}

}  // namespace varko
