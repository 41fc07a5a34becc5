// What the fuzz targets share: a session over a data folder of the process's own with the test
// console and the fake platform, the split of an input into keys and file bytes, and the run
// that lets the program's own exceptions end an input while anything else reaches the fuzzer.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "editions/profiles.h"
#include "frame/program.h"
#include "frame/session.h"
#include "platform/files.h"
#include "support/test_console.h"

namespace varko::fuzz {

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property the code must keep for every input: a broken one is a finding like a crash.
inline void require(bool kept, const char* property) {
    if (kept) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// An input that drives a screen: the keys on its first line ("\r" is Enter), the bytes of a
// data file after it. An input without a line end is all file.
struct KeysAndFile {
    std::string_view keys;
    std::string_view file;
};

inline KeysAndFile keys_and_file(std::string_view input) {
    const auto end = input.find('\n');
    if (end == std::string_view::npos) return {{}, input};
    return {input.substr(0, end), input.substr(end + 1)};
}

// The data folder of this process, removed when it ends normally.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        // A folder in memory where the machine has one: every file replacement flushes.
        const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm")
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "varko-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Empties the folder, so no input sees the files of the one before.
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
    }

  private:
    std::filesystem::path path_;
};

inline const TemporaryFolder& data_folder() {
    static const TemporaryFolder folder;
    return folder;
}

// A fresh session for one input, in an emptied data folder. Files are written first, then
// set_up() opens the win list as the program's set-up does.
class FuzzSession {
  public:
    explicit FuzzSession(const GameProfile& profile = lotto_profile())
        : platform{clock, random, printer, starter, DataFolder(data_folder().path())},
          session(profile, console, platform) {
        add_feature_set_up(session);
        data_folder().empty();
    }

    void write_file(std::string_view name, std::string_view bytes) const {
        std::ofstream out(session.path_of(name), std::ios::binary);
        out << bytes;
    }
    std::optional<std::string> file(std::string_view name) const {
        return read_whole_file(session.path_of(name));
    }

    // Opens the win list; a win list that cannot be opened fails as the program's set-up does.
    bool set_up() {
        return run([](Session& s) { s.set_up_working_state(); });
    }

    // Runs a part of the program; true when it returned. Leaving for a menu, a failure for the
    // recovery, a file error and the end of the key script end it as the program plans to.
    template <class Part>
    bool run(Part&& part) {
        try {
            part(session);
            return true;
        } catch (const GoTo&) {
        } catch (const Failure&) {
        } catch (const FileError&) {
        } catch (const testing::ScriptEnded&) {
        }
        return false;
    }

    testing::FakeClock clock;
    testing::FakeRandom random;
    testing::FakePrinter printer;
    testing::FakeStarter starter;
    testing::TestConsole console{clock};
    Platform platform;
    Session session;
};

}  // namespace varko::fuzz
