// The printer hands each job to `lp` on its standard input; a stand-in `lp` on the PATH shows
// what it received, where its output went and how its failures come back, with their reason.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

namespace varko {
namespace {

namespace fs = std::filesystem;

class SpoolerPrinterTest : public ::testing::Test {
  protected:
    SpoolerPrinterTest() {
        fs::create_directory(folder / "bin");
        const char* path = std::getenv("PATH");
        old_path = path != nullptr ? path : "";
        ::setenv("PATH", (folder / "bin").c_str(), 1);
    }
    ~SpoolerPrinterTest() override { ::setenv("PATH", old_path.c_str(), 1); }

    void install_lp(const std::string& body) const {
        const fs::path lp = folder / "bin" / "lp";
        std::ofstream(lp) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(lp, fs::perms::owner_all);
    }

    testing::TempFolder temp_;
    fs::path folder = temp_.path;
    std::string old_path;
};

TEST_F(SpoolerPrinterTest, JobGoesToLpAndItsFailuresMeanNotReadyWithTheReason) {
    const std::string job = "Group SMITHS\r\n 1 - 7 - 12 - 23 - 34 - 45\r\n";
    struct Case {
        const char* name;
        const char* lp_body;  // nullptr: no lp on the PATH
        std::string job;
        bool printed;
        std::string reason;
    };
    const Case cases[] = {
        {"accepted",
         "/bin/cat > \"$0.job\"; "
         "echo \"$(/bin/readlink /proc/$$/fd/1) $(/bin/readlink /proc/$$/fd/2)\" > \"$0.out\"; "
         "echo 'request id is lp-1'; echo 'lp: chatter' >&2; exit 0",
         job, true, ""},
        {"refused, its first line of errors",
         "/bin/cat > \"$0.job\"; printf '\\n  lp: Error - No default destination.\\r\\nmore\\n' "
         ">&2; "
         "exit 1",
         job, false, "lp: Error - No default destination."},
        {"refused silently", "/bin/cat >/dev/null; exit 3", job, false, "lp ended with status 3"},
        {"killed", "kill -9 $$", job, false, "lp was ended by signal 9"},
        // More errors than a pipe holds, written before the job is read, do not block printing.
        {"much to say",
         "/usr/bin/head -c 200000 /dev/zero | /usr/bin/tr '\\0' x >&2; /bin/cat > \"$0.job\"; exit "
         "0",
         std::string(1 << 20, 'j'), true, ""},
        {"quits without reading a long job", "exit 0", std::string(1 << 20, 'x'), false,
         "lp stopped reading the printout"},
        {"missing", nullptr, job, false, "Cannot start lp: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "bin" / "lp");
        fs::remove(folder / "bin" / "lp.job");
        if (c.lp_body != nullptr) install_lp(c.lp_body);
        const auto printer = make_spooler_printer();
        const PrintResult result = printer->print(c.job);
        EXPECT_EQ(result.printed, c.printed);
        EXPECT_EQ(result.reason, c.reason);
        if (c.printed) {
            EXPECT_EQ(testing::file_bytes(folder / "bin" / "lp.job"), c.job);
        }
    }
    // Nothing of the spooler reaches the terminal: its output is thrown away, its errors are
    // kept in memory for the reason.
    EXPECT_EQ(testing::file_bytes(folder / "bin" / "lp.out").substr(0, 18), "/dev/null /memfd:l");
}

}  // namespace
}  // namespace varko
