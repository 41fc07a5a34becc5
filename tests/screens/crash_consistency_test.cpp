// Crashes in the middle of every save: the file layer stops the save after each of its steps in
// turn (create, write, flush, rename, remove, truncate), as a program killed there would. Every
// file is then as it was before the save or as the save leaves it, and the next start of the
// program reads the folder and, unless the save was done already, can do it to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "core/matching.h"
#include "core/saved_draw.h"
#include "groups/delete_group.h"
#include "groups/save_as_group.h"
#include "groups/working_group.h"
#include "numbers/hot_list_rebuild.h"
#include "platform/files.h"
#include "records/hot_list.h"
#include "records/win_list.h"
#include "screens/groups_fixture.h"
#include "support/file_readers.h"
#include "winners/check_for_winner.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

// What the program reads from each data file of the folder: the bytes of the text files, the
// records of the win list its count reaches (a missing win list reads as an empty one).
using FolderState = std::map<std::string, std::string>;

bool is_temporary(const std::string& name) {
    return name.starts_with(".varko-") && name.ends_with(".tmp");
}

FolderState folder_state(const fs::path& folder, const GameProfile& profile) {
    FolderState state{{profile.win_list_file, ""}};
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == lock_file_name || is_temporary(name)) continue;
        std::string bytes = file_bytes(entry.path());
        if (name == profile.win_list_file) {
            const WinListRecord first = decode_record(bytes);
            const std::size_t whole = bytes.size() / kWinListRecordBytes;
            const std::size_t counted =
                std::min(whole, static_cast<std::size_t>(std::max(first.record_count, 0)));
            bytes.resize(counted * kWinListRecordBytes);
        }
        state[name] = bytes;
    }
    return state;
}

int temporaries_in(const fs::path& folder) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        found += is_temporary(entry.path().filename().string()) ? 1 : 0;
    return found;
}

// Reads every file a start of the program reads: the directory and each listed group, the hot
// list, the win list and the saved draw. Returns how many listed groups have no file.
int read_everything(ProgramInFolder& program) {
    Session& session = program.session;
    const GameProfile& profile = session.profile;
    int missing_files = 0;
    session.reset_working_state();
    read_group_directory(session, IfMissing::ReadsEmpty);
    const GroupDirectory directory = working_group(session).directory;
    for (int k = 1; k <= directory.count; ++k) {
        try {
            read_group_file(session, directory.names[static_cast<std::size_t>(k)]);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind, FailureKind::FileNotFound) << failure.detail;
            ++missing_files;
        }
    }
    if (file_exists(session.path_of(profile.hot_list_file)))
        read_hot_list(session, IfMissing::Fails);
    EXPECT_GE(win_list_record_count(session), 0);
    if (const auto draw = read_whole_file(session.path_of(profile.saved_draw_file))) {
        EXPECT_TRUE(parse_saved_draw(*draw, profile.maxnum).has_value());
    }
    return missing_files;
}

const Draw kDraw{{3, 11, 19, 25, 38, 44}, 7};

struct SavePath {
    const char* name;
    std::function<void()> old_state;
    // Queues the keys and runs the save; the "y" after a name answers the replace question a
    // file left by an earlier stop brings, and is not read otherwise.
    std::function<void(ProgramInFolder&)> save;
    // A delete stopped after writing the directory leaves the group's file unlisted, an orphan
    // the next start offers to name again; never a listed group without its file.
    bool may_leave_an_orphan = false;
};

class CrashConsistency : public GroupScreenTest {
  protected:
    void empty_folder() {
        for (const auto& entry : fs::directory_iterator(folder_))
            fs::remove_all(entry.path());
    }

    FolderState state() const { return folder_state(folder_, session.profile); }

    void fill(Session& s, int count) {
        working_group(s).tickets.clear();
        for (int i = 1; i <= count; ++i)
            working_group(s).tickets.emplace_back(numbered_ticket(i + 5));
    }

    void append_entry(const char* group) {
        session.reset_working_state();
        append_draw_entry(session, {{1, 2, 4, 5, 6, 8}, 9}, group, {});
    }
};

TEST_F(CrashConsistency, EveryStopOfEverySaveLeavesTheOldFilesOrTheNew) {
    const std::string hot_list = [] {
        std::string bytes;
        for (int n = 1; n <= 49; ++n)
            bytes += std::to_string(n % 4) + "\r\n";
        return bytes;
    }();
    const SavePath paths[] = {
        {"new group", [this] { write_groups({"G1"}); },
         [this](ProgramInFolder& p) {
             fill(p.session, 2);
             p.console.type("SMITHS\ry");
             EXPECT_EQ(p.run(save_as_group), "returned");
         }},
        {"replaced group",
         [this] {
             write_groups({"G1", "G2"});
         },
         [this](ProgramInFolder& p) {
             fill(p.session, 3);
             p.console.type("2\ry");
             EXPECT_EQ(p.run(save_as_group), "returned");
         }},
        {"edited group", [this] { write_groups({"G1"}, 4); },
         [this](ProgramInFolder& p) {
             fill(p.session, 5);
             working_group(p.session).name = "G1";
             EXPECT_EQ(p.run(write_group_file), "returned");
         }},
        {"directory", [this] { write_groups({"G1"}); },
         [](ProgramInFolder& p) {
             read_group_directory(p.session, IfMissing::Fails);
             working_group(p.session).directory.count = 2;
             working_group(p.session).directory.names[2] = "G1";
             EXPECT_EQ(p.run(write_group_directory), "returned");
         }},
        {"group delete",
         [this] {
             write_groups({"G1", "G2", "G3"});
         },
         [](ProgramInFolder& p) {
             p.console.type("2y");
             EXPECT_EQ(p.run(delete_group_screen), "script ended");
         },
         true},
        {"win list append",
         [this] {
             append_entry("SMITHS");
             append_entry("JONES");
         },
         [](ProgramInFolder& p) {
             const WinnerEntry winner{" 3 11 19 25 38 40", " 3 11 19 25", 4, false, false};
             EXPECT_EQ(p.run([&](Session& s) {
                 append_draw_entry(s, kDraw, "BROWNS", {winner, winner});
             }),
                       "returned");
         }},
        {"saved draw",
         [this] {
             write_groups({"G1", "G2"});
             write_file("cklist", saved_draw_bytes({{1, 2, 4, 5, 6, 8}, 9}));
         },
         [](ProgramInFolder& p) {
             // The typed draw wins nothing: not saved to the win list, then the re-check.
             p.console.type("1");
             for (const char* number : {"3", "11", "19", "25", "38", "44", "7"})
                 p.console.type_line(number);
             p.console.type("ynY");
             EXPECT_EQ(p.run(check_for_winner), "script ended");
         }},
        {"hot list log", [&] { write_file("hotlist", hot_list); },
         [](ProgramInFolder& p) {
             EXPECT_EQ(p.run([](Session& s) { log_draw_numbers(s, kDraw); }), "returned");
         }},
        {"hot list log, first draw", [] {},
         [](ProgramInFolder& p) {
             EXPECT_EQ(p.run([](Session& s) { log_draw_numbers(s, kDraw); }), "returned");
         }},
        {"hot list rebuild",
         [&] {
             write_file("hotlist", hot_list);
             append_entry("SMITHS");
             append_entry("SMITHS");
         },
         [](ProgramInFolder& p) { EXPECT_EQ(p.run(rebuild_hot_list), "quick pick"); }},
    };

    int stops = 0;
    int most_temporaries = 0;
    for (const SavePath& path : paths) {
        SCOPED_TRACE(path.name);
        const auto start_from_old_state = [&] {
            empty_folder();
            path.old_state();
            return state();
        };
        const FolderState old_state = start_from_old_state();
        long steps = 0;
        {
            ProgramInFolder program(folder_);
            const WriteSteps counted;
            path.save(program);
            steps = counted.taken();
        }
        const FolderState new_state = state();
        ASSERT_NE(new_state, old_state);
        ASSERT_GT(steps, 0);

        for (long k = 0; k < steps; ++k) {
            SCOPED_TRACE("stopped after step " + std::to_string(k));
            start_from_old_state();
            {
                ProgramInFolder program(folder_);
                const WriteSteps limit(k);
                EXPECT_THROW(path.save(program), WriteStopped);
            }
            ++stops;
            most_temporaries = std::max(most_temporaries, temporaries_in(folder_));
            const FolderState stopped = state();
            std::set<std::string> names;
            for (const FolderState* each : {&old_state, &new_state, &stopped}) {
                for (const auto& [name, bytes] : *each)
                    names.insert(name);
            }
            const auto at = [](const FolderState& folder, const std::string& name) {
                const auto found = folder.find(name);
                return found == folder.end() ? std::string("<missing>") : found->second;
            };
            for (const std::string& name : names) {
                const std::string now = at(stopped, name);
                EXPECT_TRUE(now == at(old_state, name) || now == at(new_state, name))
                    << name << " is neither old nor new:\n"
                    << now;
            }

            ProgramInFolder next_start(folder_);
            EXPECT_EQ(read_everything(next_start), 0) << "a listed group has no file";
            // A stop after the last step that counts leaves the save done; any other, the save
            // done again ends as the first one did.
            if (stopped == new_state) continue;
            if (path.may_leave_an_orphan && at(stopped, "lotlist") == at(new_state, "lotlist")) {
                continue;
            }
            ProgramInFolder again(folder_);
            path.save(again);
            EXPECT_EQ(state(), new_state) << "the save done again ends as the first one did";
        }
    }
    std::cout << "crash stops covered: " << stops << " over " << std::size(paths)
              << " save paths; at most " << most_temporaries << " temporary file left by a stop\n";
}

}  // namespace
}  // namespace varko::testing
