#include "bench_support.h"
#include "editions/profiles.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "frame/profile.h"
#include "platform/files.h"

namespace varko::bench {
namespace {

std::filesystem::path make_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

Key ScriptedConsole::wait_key() {
    if (keys_.empty()) {
        if (!after_script_) throw std::runtime_error("the script ran out");
        return *after_script_;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

BenchFolder::BenchFolder(std::optional<Key> after_script)
    : folder_(make_folder()),
      console_(after_script),
      platform_{clock_, random_, printer_, starter_, DataFolder(folder_)} {}

BenchFolder::~BenchFolder() {
    std::filesystem::remove_all(folder_);
}

void BenchFolder::write(std::string_view name, std::string_view bytes) const {
    replace_file(folder_ / name, bytes);
}

void BenchFolder::run(std::string_view keys, const std::function<void(Session&)>& screen) {
    console_.script(keys);
    Session session(lotto_profile(), console_, platform_);
    session.set_up_working_state();
    try {
        screen(session);
    } catch (const GoTo&) {
    }
}

}  // namespace varko::bench
