// Key storms over the whole program, on good and on hand-damaged data files: whatever is
// typed, the program only ever leaves a screen through its menus or its recovery, never by a
// crash or an escaped exception.
#include <gtest/gtest.h>

#include <random>

#include "editions/edition.h"
#include "frame/program.h"
#include "support/test_console.h"

namespace varko {
namespace {

struct Storm {
    const char* name;
    std::vector<std::pair<const char*, std::string>> files;
};

// Keys a player might hit, weighted towards the ones the screens react to.
std::string storm_keys(unsigned seed, std::size_t count) {
    static const std::string alphabet = "1234567 9012345679\r\r\r\r   yYnNqQrRmMaAdD.-\b\bxZ\"/";
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string keys;
    for (std::size_t i = 0; i < count; ++i)
        keys += alphabet[pick(generator)];
    return keys;
}

class KeyStorm : public testing::ScreenTest {
  protected:
    void storm(const Storm& storm, unsigned seed) {
        for (const auto& [name, bytes] : storm.files)
            write_file(name, bytes);
        console.type(storm_keys(seed, 4000));
        const std::string went =
            run([](Session& s) { run_program(s, main_menu_table(s.profile, all_features())); });
        EXPECT_TRUE(went == "script ended" || went == "returned")
            << storm.name << " seed " << seed << " went " << went << "\n"
            << testing::render(screen());
    }
};

const Storm kStorms[] = {
    {"no files", {}},
    {"good files",
     {{"lotlist", "2\r\n\"SMITHS\"\r\n\"JONES\"\r\n"},
      {"SMITHS",
       "2\r\n\" 3\"\r\n\" 11\"\r\n\" 19\"\r\n\" 25\"\r\n\" 38\"\r\n\" 44\"\r\n"
       "\" 5\"\r\n\" 12\"\r\n\" 23\"\r\n\" 30\"\r\n\" 41\"\r\n\" 45\"\r\n"},
      {"JONES", "0\r\n"},
      {"hotlist", "1\r\n2\r\n3\r\n"}}},
    {"damaged files",
     {{"lotlist", "99\r\n\"SMITHS\r\n\r\n\"../../etc/passwd\"\r\n"},
      {"SMITHS", "-7\r\nxx\r\n\" 99\"\r\n"},
      {"winlst", std::string(200, '\xff') + std::string(100, '\0')},
      {"hotlist", "abc\r\n-5\r\n1e9\r\n"}}},
    {"huge counts",
     {{"lotlist", "1\r\n\"BIG\"\r\n"},
      {"BIG", "999999999\r\n"},
      {"winlst", std::string(83, '\x7f')}}},
};

TEST_F(KeyStorm, NeverEscapesTheMenusOrTheRecovery) {
    for (const Storm& storm_case : kStorms) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            session.reset_working_state();
            storm(storm_case, seed);
        }
    }
}

}  // namespace
}  // namespace varko
