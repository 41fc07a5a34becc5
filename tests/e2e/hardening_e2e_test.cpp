// The real programs with damaged files of 100 MB: each is read no further than it is used, so
// the program's peak resident memory stays below the file's size plus 16 MB; and a typed name
// with characters outside printable ASCII beeps for each one.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/pty_editions.h"

namespace varko::testing {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// AddressSanitizer's shadow memory and quarantine inflate every figure: there they are only
// printed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainBuild = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through the macro tested first. The
// question is nested because a compiler without __has_feature could not parse it in the same
// condition as the defined() test.
constexpr bool kPlainBuild = false;
#else
constexpr bool kPlainBuild = true;
#endif
#else
constexpr bool kPlainBuild = true;
#endif
// Large enough to show a second copy in memory: the limit is 100 + 16 = 116 MB, and holding the
// contents twice would take 200 MB.
constexpr std::size_t kHugeFile = 100 * kMegabyte;

// Writes `head`, then bare line ends up to `size` bytes.
void write_line_ends(const std::filesystem::path& path, const std::string& head, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    // One block is written again and again, so the test does not need the whole file in its own
    // memory.
    const std::string block(kMegabyte, '\n');
    // The last block is cut to fit. With the 7 bytes of "50000\r\n" in front, 99 full blocks and
    // one of a megabyte less 7 bytes make exactly 100 MB. A head longer than `size` is written
    // whole and nothing follows it.
    for (std::size_t written = head.size(); written < size; written += block.size())
        out.write(block.data(),
                  static_cast<std::streamsize>(std::min(block.size(), size - written)));
}

// The peak resident memory of the running program, in bytes.
std::size_t peak_resident(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // VmHWM is the highest resident size the process has reached so far, given in kB. stoul
        // skips the blanks before the number and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    }
    // Zero stands for a figure that was not found, as when the process is gone; the test refuses
    // it, since it would pass any upper limit.
    return 0;
}

// The most tickets a group may hold.
const std::string kMostTickets = "50000";

// One sound ticket that shares no number with the draw typed in the hot list case, neither the six
// nor the seventh, 7.
const std::string kSmiths = "1\r\n\" 1\"\r\n\" 2\"\r\n\" 4\"\r\n\" 5\"\r\n\" 6\"\r\n\" 8\"\r\n";

// Each case writes its files, starts the program and drives it until the damaged file has been
// used, then reads the peak while the program still waits for a key.
TEST(HardeningEndToEnd, HugeDamagedFilesCostNoMoreThanTheirSizePlus16Megabytes) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> files;
        std::function<void(PtyProgram&)> journey;  // ends where the file has been read
    };
    // An ASSERT in here leaves only this lambda, so the case goes on to its measurement even after
    // a failed wait. The 60 seconds leave room for slow builds and disks.
    const auto list_group = [](PtyProgram& program, const char* shown) {
        program.send("4");
        ASSERT_TRUE(program.wait_for_text(shown, 60)) << program.screen_text();
    };
    const Case cases[] = {
        {"group file of line ends",
         [](const std::filesystem::path& folder) {
             write_file(folder / "lotlist", "1\r\n\"BIG\"\r\n");
             // The first line, where the number of tickets belongs, is empty, so the journey
             // expects the continue prompt instead of a list.
             write_line_ends(folder / "BIG", "", kHugeFile);
         },
         [&](PtyProgram& program) { list_group(program, "Press <ENTER KEY> to Continue..."); }},
        {"group file counting the most tickets, then line ends",
         [](const std::filesystem::path& folder) {
             write_file(folder / "lotlist", "1\r\n\"BIG\"\r\n");
             // Here the count is valid and only the numbers are missing, so the group is listed
             // all the same.
             write_line_ends(folder / "BIG", kMostTickets + "\r\n", kHugeFile);
         },
         [&](PtyProgram& program) { list_group(program, "GROUP TICKETS LIST FOR BIG"); }},
        // The smallest file that makes the program hold the most tickets.
        {"group file of the most tickets, each of six bare line ends",
         [](const std::filesystem::path& folder) {
             write_file(folder / "lotlist", "1\r\n\"BIG\"\r\n");
             // The count and its line end take 6 bytes, and each of the 50000 tickets gets six
             // line ends, one per number: 300006 bytes in all. With so small a file the limit is
             // little more than the 16 MB, which the tickets held in memory have to fit into.
             write_line_ends(folder / "BIG", kMostTickets + "\n", 6 + 6 * 50000);
         },
         [&](PtyProgram& program) { list_group(program, "GROUP TICKETS LIST FOR BIG"); }},
        {"group directory of line ends",
         [](const std::filesystem::path& folder) {
             // Here the directory itself is damaged, so no group can be found and listing ends at
             // the continue prompt.
             write_line_ends(folder / "lotlist", "", kHugeFile);
         },
         [&](PtyProgram& program) { list_group(program, "Press <ENTER KEY> to Continue..."); }},
        {"hot list of line ends, logged into",
         [](const std::filesystem::path& folder) {
             write_file(folder / "lotlist", "1\r\n\"SMITHS\"\r\n");
             write_file(folder / "SMITHS", kSmiths);
             // The group is sound and only the hot list is damaged, so the journey has to go
             // through a whole check before that file matters.
             write_line_ends(folder / "hotlist", "", kHugeFile);
         },
         [](PtyProgram& program) {
             program.send("1");
             ASSERT_TRUE(program.wait_for_text("ENTER SIX WINNING NUMBERS"))
                 << program.screen_text();
             // Six winning numbers and a seventh, each ended with Enter.
             for (const char* number : {"3", "11", "19", "25", "38", "44", "7"})
                 program.send(std::string(number) + "\r");
             ASSERT_TRUE(program.wait_for_text("ARE THE NUMBERS CORRECT")) << program.screen_text();
             program.send("y");
             ASSERT_TRUE(program.wait_for_text("save the winning numbers"))
                 << program.screen_text();
             // Declines to save the winning numbers and, below, to check another group; only the
             // hot list question is answered with yes.
             program.send("n");
             ASSERT_TRUE(program.wait_for_text("check another group")) << program.screen_text();
             program.send("n");
             ASSERT_TRUE(program.wait_for_text("into the hot list")) << program.screen_text();
             program.send("y");
             // The menu comes back only after the logging is done, which makes it the right moment
             // to measure and the reason for the long wait.
             ASSERT_TRUE(program.wait_for_text_at(4, 29, "CHOOSE OPTION BELOW...", 60))
                 << program.screen_text();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.files(folder.path);
        // Taken before the program starts, so files it creates itself cannot raise the limit.
        std::size_t largest = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            largest = std::max<std::size_t>(largest, entry.file_size());
        PtyProgram program(VARKO_LVARKO, folder.path);
        pass_start_up(program);
        c.journey(program);
        const std::size_t peak = peak_resident(program.pid());
        // Prints one decimal with whole-number arithmetic, cutting off the rest: a remainder of
        // half a megabyte gives 5.
        std::cout << c.name << ": file " << largest / kMegabyte << " MB, peak resident "
                  << peak / kMegabyte << "." << peak % kMegabyte * 10 / kMegabyte << " MB\n";
        EXPECT_GT(peak, 0u);
        if (kPlainBuild) {
            EXPECT_LE(peak, largest + 16 * kMegabyte);
        }
    }
}

TEST(HardeningEndToEnd, TypedCharactersOutsidePrintableAsciiBeepOnceEach) {
    TempFolder folder;
    write_file(folder.path / "lotlist", "1\r\n\"SMITHS\"\r\n");
    write_file(folder.path / "SMITHS", kSmiths);
    PtyProgram program(VARKO_LVARKO, folder.path);
    pass_start_up(program);
    program.send("1");
    ASSERT_TRUE(program.wait_for_text("ENTER SIX WINNING NUMBERS")) << program.screen_text();
    program.settle();
    // The count of beeps runs from the program's start, so only the difference from here belongs
    // to the typed characters.
    const int before = program.bells();
    // "É" and "€" take two and three bytes; each is refused with one beep.
    program.send(
        "\xC3\x89\xE2\x82\xAC"
        "12");
    // The refused characters leave nothing in the field, while the 12 sent right behind them is
    // taken. It is a literal of its own because its digits would otherwise be read as part of the
    // escape \xAC.
    ASSERT_TRUE(program.wait_for_text_at(7, 2, "ENTRY  1   12")) << program.screen_text();
    program.settle();
    // Counts characters and not bytes: the two characters have five bytes, and a beep for each
    // byte would give 5.
    EXPECT_EQ(program.bells() - before, 2);
    ASSERT_TRUE(send_and_wait_for(program, "\r\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

}  // namespace
}  // namespace varko::testing
