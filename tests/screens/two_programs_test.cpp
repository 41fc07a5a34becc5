// Two programs in one folder: saving and deleting groups, logging draws and rebuilding the hot
// list while the other program does the same, both racing on threads and interleaved at the
// moment one program waits for its player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <latch>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/text_values.h"
#include "groups/delete_group.h"
#include "groups/edit_group.h"
#include "groups/group_selection.h"
#include "groups/save_as_group.h"
#include "groups/working_group.h"
#include "numbers/hot_list_rebuild.h"
#include "platform/lock_waiter.h"
#include "records/hot_list.h"
#include "records/win_list.h"
#include "screens/groups_fixture.h"

namespace varko::testing {
namespace {

// Saves one ticket under `name` through the naming screen, as after entering a group.
std::string save_group(ProgramInFolder& program, const std::string& name, int ticket = 1) {
    program.session.reset_working_state();
    working_group(program.session).tickets = {GroupTicket(numbered_ticket(ticket))};
    program.console.type_line(name);
    return program.run(save_as_group);
}

std::vector<std::string> listed_names(Session& session) {
    session.reset_working_state();
    read_group_directory(session, IfMissing::Fails);
    return directory_names(working_group(session).directory);
}

const Draw kDraw{{3, 11, 19, 25, 38, 44}, 7};

class TwoPrograms : public GroupScreenTest {
  protected:
    ProgramInFolder other{folder_};
};

TEST_F(TwoPrograms, RacingSavesLoseNoGroup) {
    constexpr int kEach = 10;
    ProgramInFolder first(folder_);
    std::latch start(2);
    const auto saves = [&](ProgramInFolder& program, const std::string& prefix) {
        start.arrive_and_wait();
        for (int i = 1; i <= kEach; ++i)
            EXPECT_EQ(save_group(program, prefix + std::to_string(i), i), "returned");
    };
    std::thread a(saves, std::ref(first), "A");
    std::thread b(saves, std::ref(other), "B");
    a.join();
    b.join();
    const std::vector<std::string> names = listed_names(session);
    const std::set<std::string> kept(names.begin(), names.end());
    const int lost = 2 * kEach - static_cast<int>(kept.size());
    std::cout << "two programs saving " << kEach << " groups each at once: " << lost << " of "
              << 2 * kEach << " names lost\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(names.size(), kept.size()) << "no name is listed twice";
}

TEST_F(TwoPrograms, RacingLogsLoseNoCount) {
    constexpr int kEach = 30;
    ProgramInFolder first(folder_);
    std::latch start(2);
    // Sixty different draws (a draw kept already counts nothing), each holding 3, 11, 19, 25
    // and 38.
    const auto draw_of = [](int k) {
        constexpr std::array<int, 6> kBonuses{1, 2, 4, 5, 6, 7};
        return Draw{{3, 11, 19, 25, 38, 39 + k % 10}, kBonuses[static_cast<std::size_t>(k / 10)]};
    };
    const auto logs = [&](ProgramInFolder& program, int from) {
        start.arrive_and_wait();
        for (int i = 0; i < kEach; ++i) {
            program.session.reset_working_state();
            const Draw draw = draw_of(from + i);
            EXPECT_EQ(program.run([&](Session& s) { log_draw_numbers(s, draw); }), "returned");
        }
    };
    std::thread a(logs, std::ref(first), 0);
    std::thread b(logs, std::ref(other), kEach);
    a.join();
    b.join();
    const std::vector<std::string> counts = split_values(read_file("hotlist"));
    ASSERT_EQ(counts.size(), 49u);
    const int lost = 2 * kEach - std::stoi(counts[2]);  // number 3 is in every draw
    std::cout << "two programs logging " << kEach << " draws each at once: " << lost << " of "
              << 2 * kEach << " counts lost\n";
    EXPECT_EQ(lost, 0);
    for (const int number : {3, 11, 19, 25, 38})
        EXPECT_EQ(counts[static_cast<std::size_t>(number - 1)], std::to_string(2 * kEach));
}

TEST_F(TwoPrograms, AGroupSavedWhileTheNamingScreenWaitsStaysListed) {
    write_groups({"G1"});
    fill_tickets(1);
    console.meanwhile([&] { EXPECT_EQ(save_group(other, "BROWNS"), "returned"); });
    console.type_line("JONES");
    EXPECT_EQ(run(save_as_group), "returned");
    EXPECT_EQ(listed_names(session), (std::vector<std::string>{"G1", "BROWNS", "JONES"}));
}

TEST_F(TwoPrograms, ANameSavedMeanwhileIsAskedAboutAsAListedOne) {
    write_groups({"G1"});
    fill_tickets(2);
    console.meanwhile([&] { EXPECT_EQ(save_group(other, "SMITHS", 30), "returned"); });
    console.type_line("SMITHS");
    console.meanwhile([&] {
        EXPECT_TRUE(shows(screen(), 20, 2, "Replace file SMITHS ...y/n ")) << render(screen());
    });
    console.type("y");
    EXPECT_EQ(run(save_as_group), "returned");
    EXPECT_EQ(listed_names(session), (std::vector<std::string>{"G1", "SMITHS"}));
    EXPECT_EQ(read_file("SMITHS"), group_bytes(2));
}

// A file that is no group's, written under the chosen name while the replace question waits,
// is never written over: the naming screen comes back with the refusal.
TEST_F(TwoPrograms, AForeignFileWrittenMeanwhileUnderTheNameIsKept) {
    write_groups({"G1"});
    write_file("ORPHAN", group_bytes(1));
    fill_tickets(2);
    console.type_line("ORPHAN");
    console.meanwhile([&] { write_file("ORPHAN", "not a group\r\n"); });
    console.type("y");
    EXPECT_EQ(run(save_as_group), "script ended");
    EXPECT_EQ(read_file("ORPHAN"), "not a group\r\n");
    EXPECT_TRUE(shows(screen(), 21, 2, "A file of that name exists and is not in this list"))
        << render(screen());
    EXPECT_TRUE(shows(screen(), 2, 35, "ENTER GROUP NAME")) << render(screen());
    EXPECT_EQ(listed_names(session), (std::vector<std::string>{"G1"}));
}

TEST_F(TwoPrograms, DeletingKeepsWhatTheOtherProgramChangedMeanwhile) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* keys;
        std::vector<std::string> left;
        const char* went;  // the delete screen comes back, or finds the list empty
    };
    const Case cases[] = {
        {"a group saved meanwhile stays",
         [&] { save_group(other, "NEW"); },
         "1y",
         {"G2", "NEW"},
         "script ended"},
        // The chosen group goes by its name, though it moved up a slot.
        {"a group deleted meanwhile stays deleted",
         [&] {
             other.session.reset_working_state();
             other.console.type("1y");
             other.run(delete_group_screen);
         },
         "2y",
         {},
         "failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_groups({"G1", "G2"});
        session.reset_working_state();
        console.meanwhile(c.meanwhile);
        console.type(c.keys);
        EXPECT_EQ(run(delete_group_screen), c.went);
        EXPECT_EQ(listed_names(session), c.left);
        for (const char* name : {"G1", "G2"}) {
            const bool listed = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(read_file(name) != "<missing>", listed) << name;
        }
    }
}

// A yes to "Delete file" or "Replace file" stands for the group as it was when asked: saved
// meanwhile by another program, it is said, and asked about again; no keeps their version.
TEST_F(TwoPrograms, AGroupChangedWhileItsQuestionWaitsIsAskedAboutAgain) {
    const std::string theirs = group_bytes({{20, 21, 22, 23, 24, 25}});
    struct Case {
        const char* name;
        std::function<void(Session&)> screen_function;
        const char* keys;  // up to the question about G1
        const char* question;
        char answer;
        std::string left;  // G1's file after the answer
        const char* went;
    };
    const Case cases[] = {
        {"delete, kept", delete_group_screen, "1", "Delete It Anyway...(y/n)", 'n', theirs,
         "script ended"},
        {"delete, deleted anyway", delete_group_screen, "1", "Delete It Anyway...(y/n)", 'y',
         "<missing>", "script ended"},
        {"replace, kept", save_as_group, "G1\r", "Replace It Anyway...(y/n)", 'n', theirs,
         "script ended"},
        {"replace, replaced anyway", save_as_group, "G1\r", "Replace It Anyway...(y/n)", 'y',
         group_bytes(2), "returned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_groups({"G1", "G2"});
        session.reset_working_state();
        fill_tickets(2);
        console.type(c.keys);
        console.meanwhile([&] { write_file("G1", theirs); });
        console.type("y");
        console.meanwhile([&] {
            EXPECT_TRUE(
                shows(screen(), 12, 2, "File G1 was changed by another program meanwhile..."))
                << render(screen());
            EXPECT_TRUE(shows(screen(), 14, 2, c.question)) << render(screen());
        });
        console.type(std::string(1, c.answer));
        EXPECT_EQ(run(c.screen_function), c.went);
        EXPECT_EQ(read_file("G1"), c.left);
        const std::vector<std::string> listed = listed_names(session);
        EXPECT_EQ(std::find(listed.begin(), listed.end(), "G1") != listed.end(),
                  c.left != "<missing>");
    }
}

TEST_F(TwoPrograms, ADrawLoggedDuringARebuildIsKeptInTheBackup) {
    // Two groups in the win list, so the rebuild waits at its choice screen.
    for (const char* group : {"SMITHS", "JONES"})
        append_draw_entry(session, {{1, 2, 4, 5, 6, 8}, 9}, group, {});
    other.session.reset_working_state();
    other.run([](Session& s) { log_draw_numbers(s, kDraw); });
    session.reset_working_state();
    console.meanwhile([&] {
        other.session.reset_working_state();
        other.run([](Session& s) { log_draw_numbers(s, Draw{{3, 12, 20, 26, 39, 45}, 8}); });
    });
    console.type("1");
    EXPECT_EQ(run(rebuild_hot_list), "quick pick");
    // Both logged draws are in the list the rebuild replaced, kept as the backup.
    const std::vector<std::string> backup = split_values(read_file("hotlist.bak"));
    ASSERT_EQ(backup.size(), 49u);
    const int lost = 2 - std::stoi(backup[2]);
    std::cout << "a draw logged during a rebuild: " << lost << " of 1 lost from the backup\n";
    EXPECT_EQ(lost, 0);
    const std::vector<std::string> rebuilt = split_values(read_file("hotlist"));
    ASSERT_EQ(rebuilt.size(), 49u);
    EXPECT_EQ(rebuilt[0], "1") << "SMITHS's one draw";
    EXPECT_EQ(rebuilt[2], "2") << "the two logged draws, kept, that no entry of SMITHS holds";
}

// This program edits G, adding a ticket, and saves; before the save another program saves its
// own edit of G, deletes G or replaces it. The save asks before it writes over the change: N
// keeps the other program's version, Y this edit's. An edit that empties G asks before its
// delete. Each case is run with both answers; a change that is gone with nobody asked is lost.
TEST_F(TwoPrograms, AnEditNeverWritesOverAnotherProgramsChangeUnasked) {
    const TicketRow mine = numbered_ticket(7);
    const TicketRow theirs = numbered_ticket(20);
    const auto ticket_keys = [](const TicketRow& row) {
        std::string keys;
        for (const std::string& text : row)
            keys += std::string(text.substr(1)) + "\r";
        return keys;
    };
    struct Case {
        const char* name;
        const char* keys;  // this program's edit, up to the question at the quit
        std::function<void()> meanwhile;
        std::string their_group;              // G's file after the other program
        std::vector<std::string> their_list;  // and the list
        const char* notice;                   // row 12
        const char* question;                 // row 14
        std::string my_group;                 // G's file after a yes
        std::vector<std::string> my_list;
    };
    std::vector<GroupTicket> mine_added{numbered_ticket(1), numbered_ticket(2), mine};
    std::vector<GroupTicket> theirs_added{numbered_ticket(1), numbered_ticket(2), theirs};
    std::vector<GroupTicket> replaced{numbered_ticket(30)};
    const std::string mine_bytes = group_file_bytes(mine_added);
    const Case cases[] = {
        {"an edit saved meanwhile",
         "",
         [&] {
             other.session.reset_working_state();
             other.console.type("a\r" + ticket_keys(theirs) + "q\ry");
             EXPECT_EQ(other.run(edit_group_file), "file utilities");
         },
         group_file_bytes(theirs_added),
         {"G"},
         "File G was changed by another program meanwhile...",
         "Save This Copy Over It...(y/n)",
         mine_bytes,
         {"G"}},
        {"deleted meanwhile",
         "",
         [&] {
             other.session.reset_working_state();
             other.console.type("1y");
             EXPECT_EQ(other.run(delete_group_screen), "failure");
         },
         "<missing>",
         {},
         "File G was deleted by another program meanwhile...",
         "Save It Again, Listed...(y/n)",
         mine_bytes,
         {"G"}},
        {"replaced meanwhile",
         "",
         [&] {
             other.session.reset_working_state();
             working_group(other.session).tickets = {GroupTicket(numbered_ticket(30))};
             other.console.type("G\ry");
             EXPECT_EQ(other.run(save_as_group), "returned");
         },
         group_file_bytes(replaced),
         {"G"},
         "File G was changed by another program meanwhile...",
         "Save This Copy Over It...(y/n)",
         mine_bytes,
         {"G"}},
        {"emptied while another edit was saved",
         "d\r1\rd\r1\r",
         [&] {
             other.session.reset_working_state();
             other.console.type("a\r" + ticket_keys(theirs) + "q\ry");
             EXPECT_EQ(other.run(edit_group_file), "file utilities");
         },
         group_file_bytes(theirs_added),
         {"G"},
         "File G was changed by another program meanwhile...",
         "Delete It Anyway...(y/n)",
         "<missing>",
         {}},
    };
    int lost = 0;
    int runs = 0;
    for (const Case& c : cases) {
        for (const char answer : {'n', 'y'}) {
            SCOPED_TRACE(std::string(c.name) + ", answered " + answer);
            write_groups({"G"}, 2);
            ProgramInFolder editor(folder_);  // a fresh program, so no key is left from a run
            const Screen& shown = editor.console.screen();
            const std::string edit = *c.keys != '\0' ? c.keys : "a\r" + ticket_keys(mine);
            editor.console.type(edit + "q\r");
            editor.console.meanwhile(c.meanwhile);
            editor.console.type("y");
            bool asked = false;
            editor.console.meanwhile([&] {
                asked = true;
                EXPECT_EQ(text_at(shown, 12, 2), c.notice) << render(shown);
                EXPECT_EQ(text_at(shown, 14, 2), c.question);
                EXPECT_TRUE(colored(shown, 12, 7, 1, kReverse));
                EXPECT_TRUE(colored(shown, 14, 2, 5, kBlinking));
            });
            editor.console.type(std::string(1, answer));
            EXPECT_EQ(editor.run(edit_group_file), "file utilities");
            EXPECT_TRUE(asked) << render(shown);
            EXPECT_TRUE(editor.console.script_empty());
            ++runs;
            const bool keeps_theirs =
                read_file("G") == c.their_group && listed_names(session) == c.their_list;
            if (answer == 'n' || !asked) {
                EXPECT_TRUE(keeps_theirs) << read_file("G");
                if (!keeps_theirs && !asked) ++lost;
            } else {
                EXPECT_EQ(read_file("G"), c.my_group);
                EXPECT_EQ(listed_names(session), c.my_list);
            }
        }
    }
    std::cout << "edits of one group raced by another program: " << lost << " of " << runs
              << " runs lost a change unasked\n";
    EXPECT_EQ(lost, 0);
}

TEST_F(TwoPrograms, AnEditOfAGroupNobodyChangedSavesAndDeletesWithoutAQuestion) {
    for (const char* keys : {"a\r1\r2\r3\r4\r5\r6\rq\ry", "d\r1\rq\ry"}) {
        SCOPED_TRACE(keys);
        write_groups({"G", "H"}, 1);
        // Another program's save of another group meanwhile is no change of this one.
        console.type("1");
        console.meanwhile([&] { save_group(other, "J"); });
        console.type(keys);
        session.reset_working_state();
        EXPECT_EQ(run(edit_group_file), "file utilities");
        EXPECT_TRUE(console.script_empty());
        if (keys[0] == 'a') {
            EXPECT_EQ(read_file("G"),
                      group_file_bytes({{numbered_ticket(1), row_of({1, 2, 3, 4, 5, 6})}}));
            EXPECT_EQ(listed_names(session), (std::vector<std::string>{"G", "H", "J"}));
        } else {
            EXPECT_EQ(read_file("G"), "<missing>");
            EXPECT_EQ(listed_names(session), (std::vector<std::string>{"H", "J"}));
        }
        std::filesystem::remove(path("J"));
    }
}

// A name both editions may list is one file: the Lottario program tells whose group it would
// replace, and its delete leaves the file the Lotto edition still lists.
TEST_F(TwoPrograms, AGroupOfTheOtherEditionIsNamedAndKeptForIt) {
    ProgramInFolder lottario(folder_, lottario_profile());
    const auto lottario_saves = [&](const std::string& keys) {
        lottario.session.reset_working_state();
        working_group(lottario.session).tickets = {GroupTicket(numbered_ticket(30))};
        lottario.console.type(keys);
        return lottario.run(save_as_group);
    };
    struct Case {
        const char* name;
        std::vector<std::string> lotto, lottario;  // the two directories
        const char* question;
    };
    const Case cases[] = {
        {"listed by the Lotto edition alone",
         {"SMITHS"},
         {},
         "Replace file SMITHS, a group of the Lotto edition ...y/n"},
        {"listed by both",
         {"SMITHS"},
         {"SMITHS"},
         "Replace file SMITHS, a group of the Lotto edition ...y/n"},
        {"an orphan", {}, {}, "Replace file SMITHS ...y/n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("lotlist", directory_bytes(c.lotto));
        write_file("lorlist", directory_bytes(c.lottario));
        write_file("SMITHS", group_bytes(3));
        EXPECT_EQ(lottario_saves("SMITHS\r"), "script ended");
        EXPECT_EQ(text_at(lottario.console.screen(), 20, 2), c.question);
        EXPECT_TRUE(colored(lottario.console.screen(), 20, 15, 6, kReverse));
        // N leaves the file and both lists untouched.
        EXPECT_EQ(lottario_saves("SMITHS\rn"), "script ended");
        EXPECT_EQ(read_file("SMITHS"), group_bytes(3));
        EXPECT_EQ(read_file("lotlist"), directory_bytes(c.lotto));
        EXPECT_EQ(read_file("lorlist"), directory_bytes(c.lottario));
    }

    // Deleting in the Lottario edition what both list takes its own entry only.
    write_file("lotlist", directory_bytes({"SMITHS", "JONES"}));
    write_file("lorlist", directory_bytes({"SMITHS", "BROWNS"}));
    write_file("SMITHS", group_bytes(3));
    write_file("BROWNS", group_bytes(2));
    lottario.session.reset_working_state();
    lottario.console.type("1y1y");
    EXPECT_EQ(lottario.run(delete_group_screen), "failure");
    EXPECT_EQ(read_file("lorlist"), directory_bytes({}));
    EXPECT_EQ(read_file("SMITHS"), group_bytes(3)) << "the Lotto edition's group lost its file";
    EXPECT_EQ(read_file("BROWNS"), "<missing>") << "a group of this edition alone";
    EXPECT_EQ(read_file("lotlist"), directory_bytes({"SMITHS", "JONES"}));
}

// While the other edition's directory cannot be read, nobody can say it does not list the name:
// the delete takes this edition's entry and keeps the file.
TEST_F(TwoPrograms, DeletingWhileTheOtherEditionsListCannotBeReadKeepsTheFile) {
    ProgramInFolder lottario(folder_, lottario_profile());
    struct Case {
        const char* name;
        std::function<void()> spoil_lotto_list;
    };
    const Case cases[] = {
        {"not a directory file", [&] { write_file("lotlist", "SMITHS\r\n"); }},
        {"a folder in its place", [&] { std::filesystem::create_directory(folder_ / "lotlist"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_ / "lotlist");
        c.spoil_lotto_list();
        write_file("lorlist", directory_bytes({"SMITHS"}));
        write_file("SMITHS", group_bytes(3));
        lottario.session.reset_working_state();
        lottario.console.type("1y");
        EXPECT_EQ(lottario.run(delete_group_screen), "failure");
        EXPECT_EQ(read_file("lorlist"), directory_bytes({}));
        EXPECT_EQ(read_file("SMITHS"), group_bytes(3));
    }
}

// Every file of the folder but the lock, with its bytes.
std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != lock_file_name) files[name] = file_bytes(entry.path());
    }
    return files;
}

constexpr const char* kWaitNotice =
    "Another program in this folder is busy; this one waits for it...";

// A lock held by another program: a notice after a second, the screen as it was once the lock
// is taken, and after the limit a failure with the reason that writes nothing.
TEST_F(TwoPrograms, AHeldLockIsWaitedForWithANoticeAndGivenUpAfterTheLimit) {
    struct Case {
        const char* name;
        const char* lock;  // the file another program holds
        const char* keys;  // typed before the operation needs the lock
        testing::ScreenUnderTest operation;
        const char* gone_to;  // where the operation goes once it has the lock
    };
    const Case cases[] = {
        {"a save", ".varko.lock", "JONES\r",
         [](Session& s) {
             working_group(s).tickets = {GroupTicket(numbered_ticket(1))};
             save_as_group(s);
         },
         "returned"},
        {"a log into the hot list", ".varko.lock", "",
         [](Session& s) { log_draw_numbers(s, kDraw); }, "returned"},
        {"a delete", ".varko.lock", "1y", delete_group_screen, "script ended"},
        {"a rebuild of the hot list", ".varko.lock", "", rebuild_hot_list, "quick pick"},
        {"a draw saved into the win list", "winlst", "",
         [](Session& s) { append_draw_entry(s, kDraw, "SMITHS", {}); }, "returned"},
    };
    for (const bool released : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (released ? ", released" : ", never released"));
            for (const auto& [name, bytes] : folder_files(folder_))
                std::filesystem::remove(path(name));
            write_groups({"G1", "G2"});
            write_file("hotlist", hot_list_bytes(49, {{9, 9}}));
            session.reset_working_state();
            append_draw_entry(session, kDraw, "SMITHS", {});
            session.reset_working_state();
            const std::map<std::string, std::string> before = folder_files(folder_);
            std::optional<RecordFile> win_list;
            std::optional<FileLock> folder_lock;
            std::optional<RecordFile::Lock> win_list_lock;
            if (std::string_view(c.lock) == "winlst") {
                win_list.emplace(path("winlst"), kWinListRecordBytes);
                win_list_lock.emplace(*win_list);
            } else {
                folder_lock.emplace(path(c.lock));
            }
            const auto release = [&] {
                win_list_lock.reset();
                folder_lock.reset();
            };
            platform.lock_wait_seconds = 5;
            console.type(c.keys);
            Screen waiting;
            if (released) {
                console.meanwhile([&] { waiting = screen(); });
                console.pass_time(0.9);
                console.meanwhile(
                    [&] { EXPECT_EQ(text_at(screen(), 25), text_at(waiting, 25)) << "too soon"; });
                console.pass_time(0.2);
                console.meanwhile([&] {
                    EXPECT_TRUE(shows(screen(), 25, 2, kWaitNotice)) << render(screen());
                    EXPECT_TRUE(colored(screen(), 25, 2, 10, kReverse));
                    EXPECT_EQ(folder_files(folder_), before) << "written while waiting";
                    release();
                });
                EXPECT_EQ(run(c.operation), c.gone_to) << render(screen());
                EXPECT_FALSE(text_at(screen(), 25).starts_with(kWaitNotice)) << render(screen());
                EXPECT_NE(folder_files(folder_), before) << "the operation wrote nothing";
            } else {
                const double start = clock.seconds;
                EXPECT_EQ(run(c.operation), "failure");
                EXPECT_GE(clock.seconds - start, 5.0);
                // Given up at the first try past the limit, not some retries later.
                EXPECT_LE(clock.seconds - start,
                          5.0 + std::chrono::duration<double>(kLockRetryInterval).count() + 1e-9);
                ASSERT_TRUE(failure);
                EXPECT_EQ(failure->detail, "Cannot lock " + std::string(c.lock) +
                                               ": another program in this folder held it for 5 "
                                               "seconds");
                EXPECT_FALSE(text_at(screen(), 25).starts_with(kWaitNotice)) << render(screen());
                EXPECT_EQ(folder_files(folder_), before);
            }
            release();
            EXPECT_TRUE(console.script_empty());
            failure.reset();
        }
    }
}

// On a terminal of 24 rows the notice takes row 24, the last one shown, and what stood there
// is back once the lock is had; row 25 is never written.
TEST_F(TwoPrograms, OnATerminalOf24RowsTheWaitNoticeBorrowsRow24) {
    session.reset_working_state();
    console.rows = 24;
    std::optional<FileLock> held(std::in_place, path(".varko.lock"));
    console.pass_time(1.1);
    console.meanwhile([&] {
        EXPECT_TRUE(shows(screen(), 24, 2, kWaitNotice)) << render(screen());
        EXPECT_TRUE(colored(screen(), 24, 2, 10, kReverse));
        EXPECT_EQ(text_at(screen(), 25), "");
        held.reset();
    });
    const auto operation = [](Session& s) {
        s.screen().locate(24, 2);
        s.screen().write("Press <SPACE BAR> For More");
        const FileLock lock = s.lock_data_folder();
    };
    EXPECT_EQ(run(operation), "returned") << render(screen());
    EXPECT_EQ(text_at(screen(), 24), " Press <SPACE BAR> For More");
    EXPECT_EQ(text_at(screen(), 25), "");
    EXPECT_TRUE(console.script_empty());
}

}  // namespace
}  // namespace varko::testing
