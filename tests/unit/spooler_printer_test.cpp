// The printer hands each job to `lp` on its standard input; a stand-in `lp` on the PATH shows
// what it received, where its output went and how its failures come back.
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

TEST_F(SpoolerPrinterTest, JobGoesToLpAndItsFailuresMeanNotReady) {
    const std::string job = "Group SMITHS\r\n 1 - 7 - 12 - 23 - 34 - 45\r\n";
    struct Case {
        const char* name;
        const char* lp_body;  // nullptr: no lp on the PATH
        std::string job;
        bool printed;
    };
    const Case cases[] = {
        {"accepted",
         "/bin/cat > \"$0.job\"; "
         "echo \"$(/bin/readlink /proc/$$/fd/1) $(/bin/readlink /proc/$$/fd/2)\" > \"$0.out\"; "
         "echo 'request id is lp-1'; echo 'lp: chatter' >&2; exit 0",
         job, true},
        {"refused", "/bin/cat > \"$0.job\"; echo 'lp: no default destination' >&2; exit 1", job,
         false},
        {"quits without reading a long job", "exit 0", std::string(1 << 20, 'x'), false},
        {"missing", nullptr, job, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "bin" / "lp");
        if (c.lp_body != nullptr) install_lp(c.lp_body);
        const auto printer = make_spooler_printer();
        EXPECT_EQ(printer->print(c.job), c.printed);
        if (c.printed) {
            EXPECT_EQ(testing::file_bytes(folder / "bin" / "lp.job"), c.job);
            EXPECT_EQ(testing::file_bytes(folder / "bin" / "lp.out"), "/dev/null /dev/null\n");
        }
    }
}

}  // namespace
}  // namespace varko
