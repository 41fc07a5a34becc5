// Printing through the real print spooler: the test starts a scheduler of its own (cupsd with its
// configuration, socket, spool and logs in a temporary folder, no system service) with one raw
// queue whose backend keeps each job in a file, and the Lotto program under a pseudo-terminal
// prints a group, a wheel and a box through the real `lp`; each job must arrive byte for byte.
// A queue that does not exist shows the spooler's own reason below "Printer is not ready...".
// Where the scheduler cannot run (not root, not installed, refusing to start) the test is
// skipped with the reason.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_harness.h"
#include "support/pty_printouts.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQueue = "varko";
constexpr const char* kScheduler = "/usr/sbin/cupsd";
constexpr const char* kAdmin = "/usr/sbin/lpadmin";
constexpr const char* kStatus = "/usr/bin/lpstat";
constexpr const char* kLp = "/usr/bin/lp";

// With no arguments the backend names its device; otherwise it keeps the job (the file named by
// its sixth argument, else standard input) as job-ID in the folder of its device URI. Only root
// can read and run it, so the scheduler runs it as root and any folder will do.
constexpr const char* kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct varkojob "Unknown" "Varko test jobs"'; exit 0; fi
folder="${DEVICE_URI#*:}"
if [ $# -ge 6 ]; then cat "$6" > "$folder/job-$1.part"; else cat > "$folder/job-$1.part"; fi
mv "$folder/job-$1.part" "$folder/job-$1"
)";

bool wait_until(const auto& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A scheduler of the test's own, ended by its process id when the test ends, however it ends.
class PrivateSpooler {
  public:
    PrivateSpooler() { start(); }
    ~PrivateSpooler() { stop(); }
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;

    // Empty when the scheduler runs with its queue; otherwise why not.
    const std::string& trouble() const { return trouble_; }
    // What the program and the spooler's commands need to reach this scheduler.
    std::vector<std::string> environment(const std::string& queue = kQueue) const {
        return {"CUPS_SERVER=" + socket_.string(), "LPDEST=" + queue};
    }
    // The bytes of job `id` once its backend has kept it whole; "<missing>" after a time-out.
    std::string job(int id) const {
        const fs::path path = jobs_ / ("job-" + std::to_string(id));
        wait_until([&] { return fs::exists(path); }, 10);
        return file_bytes(path);
    }
    int job_count() const {
        return static_cast<int>(std::distance(fs::directory_iterator(jobs_), {}));
    }
    std::string log() const { return file_bytes(root_ / "log" / "error_log"); }

  private:
    void start() {
        if (::geteuid() != 0) {
            trouble_ = "the scheduler runs its jobs as user lp, which needs root";
            return;
        }
        for (const char* program : {kScheduler, kAdmin, kStatus, kLp}) {
            if (::access(program, X_OK) != 0) {
                trouble_ = std::string(program) + " is not installed (Debian: cups, cups-client)";
                return;
            }
        }
        if (::getpwnam("lp") == nullptr) {
            trouble_ = "there is no user lp for the scheduler's jobs";
            return;
        }
        root_ = temp_.path;
        socket_ = root_ / "cups.sock";
        jobs_ = root_ / "jobs";
        if (socket_.string().size() >= 100) {
            trouble_ = "the socket path " + socket_.string() + " is too long";
            return;
        }
        write_configuration();
        if (!trouble_.empty()) return;
        const std::string out = (root_ / "cupsd.out").string();
        const std::string conf = (root_ / "cupsd.conf").string();
        const std::string files = (root_ / "cups-files.conf").string();
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        scheduler_ = ::fork();
        if (scheduler_ == 0) {
            // The scheduler ends with this test program, even when it dies.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out_fd, STDOUT_FILENO);
            ::dup2(out_fd, STDERR_FILENO);
            ::execl(kScheduler, kScheduler, "-c", conf.c_str(), "-s", files.c_str(), "-f",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (out_fd >= 0) ::close(out_fd);
        if (scheduler_ < 0) {
            trouble_ = "the scheduler could not be started";
            return;
        }
        const bool running = wait_until(
            [&] {
                return ended() || run_captured(kStatus, {"-r"}, root_, environment()).out ==
                                      "scheduler is running\n";
            },
            10);
        if (!running || ended()) {
            std::string said = first_line(file_bytes(root_ / "cupsd.out") + log());
            if (said.empty() || said == "<missing>") said = "it said nothing";
            trouble_ =
                (ended() ? "cupsd ended at once: " : "cupsd did not answer in 10 s: ") + said;
            return;
        }
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"-p", kQueue, "-v", "varkojob:" + jobs_.string(), "-E"},
              std::vector<std::string>{"-d", kQueue}}) {
            const Captured admin = run_captured(kAdmin, arguments, root_, environment());
            if (admin.status != 0) {
                trouble_ = "lpadmin refused the queue: " + first_line(admin.errors + admin.out);
                return;
            }
        }
    }

    void write_configuration() {
        for (const char* folder : {"bin/backend", "spool", "cache", "state", "log", "jobs"})
            fs::create_directories(root_ / folder);
        // The scheduler's own user reaches the spool inside the test's folder.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        for (const char* part : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
            std::error_code missing;
            fs::create_directory_symlink(fs::path("/usr/lib/cups") / part, root_ / "bin" / part,
                                         missing);
        }
        const fs::path backend = root_ / "bin" / "backend" / "varkojob";
        write_file(backend, kBackend);
        fs::permissions(backend, fs::perms::owner_all);
        const std::string root = root_.string();
        write_file(root_ / "cupsd.conf", "Listen " + socket_.string() +
                                             "\n"
                                             "WebInterface No\n"
                                             "Browsing No\n"
                                             "LogLevel warn\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n"
                                             "<Policy default>\n  <Limit All>\n"
                                             "    Order deny,allow\n  </Limit>\n</Policy>\n");
        write_file(root_ / "cups-files.conf",
                   "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir " + root +
                       "/cache\nStateDir " + root + "/state\nErrorLog " + root +
                       "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                       "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\nServerBin " + root +
                       "/bin\n");
    }

    // True once the scheduler has ended and been reaped.
    bool ended() {
        if (scheduler_ > 0 && ::waitpid(scheduler_, nullptr, WNOHANG) != 0) scheduler_ = -1;
        return scheduler_ <= 0;
    }

    void stop() {
        if (ended()) return;
        ::kill(scheduler_, SIGTERM);
        if (!wait_until([&] { return ended(); }, 5)) {
            ::kill(scheduler_, SIGKILL);
            ::waitpid(scheduler_, nullptr, 0);
            scheduler_ = -1;
        }
    }

    TempFolder temp_;
    fs::path root_;
    fs::path socket_;
    fs::path jobs_;
    pid_t scheduler_ = -1;
    std::string trouble_;
};

const Numbers kFirst{3, 11, 19, 25, 38, 44};
const Numbers kSecond{5, 12, 23, 30, 41, 45};

// SMITHS, the group printed, and JONES, so the group is chosen from a list.
void write_groups(const fs::path& folder, const Edition& edition) {
    write_file(folder / edition.directory_file, directory_bytes({"SMITHS", "JONES"}));
    write_file(folder / "SMITHS", group_bytes({kFirst, kSecond}));
    write_file(folder / "JONES", group_bytes({{1, 2, 3, 4, 5, 6}}));
}

TEST(SpoolerEndToEnd, GroupWheelAndBoxReachTheRealSpoolerByteForByte) {
    const PrivateSpooler spooler;
    if (!spooler.trouble().empty()) GTEST_SKIP() << "real spooler skipped: " << spooler.trouble();
    const Edition& lotto = editions()[0];
    TempFolder folder;
    write_groups(folder.path, lotto);
    PtyProgram program(lotto.program, folder.path, Launch{{}, spooler.environment(), {}});
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));

    // The group, from the FILE UTILITIES.
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 33, "FILE UTILITIES"));
    ASSERT_TRUE(send_and_wait_for(program, "2", 2, 26, "SELECT LOTTO GROUP TO PRINT"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 23, 2, "Press <SPACE BAR> For Menu..."));
    EXPECT_EQ(spooler.job(1), two_ticket_printout(kFirst, kSecond)) << spooler.log();
    ASSERT_TRUE(send_and_wait_for(program, " ", 4, 29, "CHOOSE OPTION BELOW..."));

    // A wheel of five keys: 44 tickets in two columns of 22.
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    ASSERT_TRUE(send_and_wait_for(program, "4", 12, 2, "ENTER # of KEYS to Wheel (1-5)"));
    ASSERT_TRUE(send_and_wait_for(program, "5", 9, 2, "ENTER NUMBER  1  :"));
    ASSERT_TRUE(send_and_wait_for(program, "9\r2\r44\r31\r17\r", 24, 2,
                                  "Would you like to PRINT these numbers? (y,n)"));
    std::vector<std::string> rows;
    for (int row = 1; row <= 22; ++row)
        rows.push_back(program.row_text(row));
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to Save these numbers? (y,n)"));
    EXPECT_EQ(spooler.job(2), wheel_printout_of_screen(rows, 44)) << spooler.log();
    ASSERT_TRUE(send_and_wait_for(program, "n", 2, 35, "QUICK PICK"));

    // A typed box of 8.
    const TypedBox& box = typed_box(lotto.name);
    ASSERT_TRUE(send_and_wait_for(program, "5", 6, 2, "1. BOX 8 NUMBERS (16 dollars)"));
    ASSERT_TRUE(send_and_wait_for(program, box.size_key, 8, 2, "2. SELECT YOUR OWN NUMBERS"));
    ASSERT_TRUE(send_and_wait_for(program, "2", 7, 2, "ENTRY  1"));
    ASSERT_TRUE(send_and_wait_for(program, box.typed, 23, 2, "ARE THE NUMBERS CORRECT (Y,N)?"));
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to PRINT these numbers? (y,n)"));
    ASSERT_TRUE(
        send_and_wait_for(program, "y", 24, 2, "Would you like to Save these numbers? (y,n)"));
    EXPECT_EQ(spooler.job(3), box.job) << spooler.log();
    ASSERT_TRUE(send_and_wait_for(program, "n", 2, 35, "QUICK PICK"));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
    EXPECT_EQ(spooler.job_count(), 3) << "one job a printout";
}

TEST(SpoolerEndToEnd, AQueueThatDoesNotExistSaysTheSpoolersReason) {
    const PrivateSpooler spooler;
    if (!spooler.trouble().empty()) GTEST_SKIP() << "real spooler skipped: " << spooler.trouble();
    const Edition& lotto = editions()[0];
    TempFolder folder;
    write_groups(folder.path, lotto);
    PtyProgram program(lotto.program, folder.path, Launch{{}, spooler.environment("nowhere"), {}});
    ASSERT_NO_FATAL_FAILURE(pass_start_up(program));
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 33, "FILE UTILITIES"));
    ASSERT_TRUE(send_and_wait_for(program, "2", 2, 26, "SELECT LOTTO GROUP TO PRINT"));
    ASSERT_TRUE(send_and_wait_for(program, "1", 12, 2, "Printer is not ready..."));
    // The spooler's own first line of errors, whatever its words, as far as the row holds it.
    const Captured refused = run_captured(kLp, {}, folder.path, spooler.environment("nowhere"));
    ASSERT_NE(refused.status, 0);
    std::string reason = first_line(refused.errors);
    // lp names itself as it was started: the program starts it as "lp".
    if (reason.starts_with(kLp)) reason = "lp" + reason.substr(std::string(kLp).size());
    ASSERT_TRUE(program.wait_for_text_at(14, 2, reason.substr(0, 79))) << refused.errors << "\n"
                                                                       << program.screen_text();
    EXPECT_TRUE(program.wait_for_text_at(
        15, 2, "Check the spooler: lpstat -r (is it running?), lpstat -d (the default printer)"))
        << program.screen_text();
    EXPECT_TRUE(program.wait_for_bells(1));
    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
