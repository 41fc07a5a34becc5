// The draw simulation end to end, in both real programs under a pseudo-terminal: groups of 50
// and of 50000 tickets tested against 10000 draws from QUICK PICK item 6. The time from the
// Enter to the end prompt and the bytes written to the terminal are printed; the test fails only
// far past the goals (15 ms and 250 ms; 1 MB), so a busy machine does not fail it. The small
// group's runs are repeated, each beside a run of a plain ncurses loop, and the medians compared.
// The final screen of every run must add up: the winnings are the tallies times the edition's
// prizes, the return is their whole percent of the stake, and the terminal rang three bells for
// every ticket with five or more.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty_editions.h"
#include "support/pty_harness.h"

namespace varko::testing {
namespace {

constexpr std::size_t kGoalBytes = 1 << 20;
constexpr std::size_t kFailBytes = 10 << 20;
// A sanitized or unoptimized build runs the programs many times slower: its time is printed
// all the same, and only a run that hangs fails it; the large group is left to optimized builds.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kOptimized = false;
constexpr double kSlowdown = 20.0;
#else
constexpr bool kOptimized = true;
constexpr double kSlowdown = 1.0;
#endif

struct GroupRun {
    int tickets;
    double goal_seconds;
    double fail_seconds;  // far past the goal
    // Runs of the program, each followed by one of a plain ncurses loop doing the same draws
    // and redrawing at 60 Hz when the goal is a ratio to it; the medians are compared.
    int runs = 1;
    bool beside_reference = false;
};

// Both sides wait this long for the terminal to be quiet before their Enter is timed.
constexpr double kQuietBeforeEnter = 0.2;

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// One run of the ncurses loop, from its Enter to its end prompt; 0 when it did not get there.
double reference_seconds(const Edition& edition, int tickets) {
    TempFolder folder;
    Launch launch;
    launch.arguments = {std::to_string(tickets), std::to_string(edition.maxnum)};
    PtyProgram reference(VARKO_NCURSES_REFERENCE, folder.path, launch);
    if (!reference.wait_for_text_at(4, 2, "Enter the number of DRAWS", 10)) return 0;
    reference.settle(kQuietBeforeEnter);
    const auto start = std::chrono::steady_clock::now();
    reference.send("\r");
    if (!reference.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu", 60)) return 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reference.send(" ");
    reference.wait_exit();
    return seconds;
}

// `tickets` sorted tickets of six different numbers of the edition, in the group file format.
void write_group(const std::filesystem::path& folder, const Edition& edition, int tickets) {
    write_file(folder / edition.directory_file, directory_bytes({"TESTED"}));
    std::mt19937 generator(50);
    std::uniform_int_distribution<int> number(1, edition.maxnum);
    std::vector<std::vector<int>> group;
    for (int t = 0; t < tickets; ++t) {
        std::set<int> ticket;
        while (ticket.size() < 6)
            ticket.insert(number(generator));
        group.emplace_back(ticket.begin(), ticket.end());
    }
    write_file(folder / "TESTED", group_bytes(group));
}

std::int64_t value_at(const PtyProgram& program, int row, int column, std::size_t length) {
    std::istringstream in(
        program.row_text(row).substr(static_cast<std::size_t>(column - 1), length));
    std::int64_t value = -1;
    in >> value;
    return value;
}

// From QUICK PICK: one run of 10000 draws over the group, its final screen checked, and back to
// QUICK PICK. Returns the time from the Enter to the end prompt.
double timed_run(PtyProgram& program, const Edition& edition, const GroupRun& run) {
    EXPECT_TRUE(send_and_wait_for(program, "6", 2, 35, "TEST MENU"));
    // The only group is taken without a choice.
    program.send("2");
    EXPECT_TRUE(
        program.wait_for_text_at(4, 2, "Enter the number of DRAWS to simulate (1-10000)...", 30))
        << program.screen_text();
    EXPECT_TRUE(send_and_wait_for(program, "10000", 4, 52, "10000"));
    program.settle(kQuietBeforeEnter);

    const std::size_t bytes_before = program.raw_output().size();
    const int bells_before = program.bells();
    const auto start = std::chrono::steady_clock::now();
    program.send("\r");
    EXPECT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu", 120))
        << program.screen_text();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    program.settle(0.2);
    const std::string output = program.raw_output().substr(bytes_before);
    const int bells = program.bells() - bells_before;

    const std::int64_t tallies[5] = {value_at(program, 4, 2, 13), value_at(program, 4, 15, 15),
                                     value_at(program, 4, 30, 15), value_at(program, 4, 45, 15),
                                     value_at(program, 4, 60, 10)};
    std::int64_t winnings = 0;
    for (int k = 0; k < 5; ++k) {
        EXPECT_GE(tallies[k], 0) << program.screen_text();
        winnings += tallies[k] * edition.payouts[k];
    }
    const std::int64_t big_tickets = tallies[2] + tallies[3] + tallies[4];
    std::cout << "[ figures  ] " << edition.name << ": 10000 draws x " << run.tickets
              << " tickets, Enter to end prompt " << seconds << " s (goal " << run.goal_seconds
              << " s), " << output.size() << " bytes written to the terminal (goal " << kGoalBytes
              << " bytes), " << bells << " bells for " << big_tickets
              << " tickets with five or more\n";
    const std::string name = std::string(edition.name) + "_" + std::to_string(run.tickets);
    ::testing::Test::RecordProperty(name + "_bytes", std::to_string(output.size()));
    EXPECT_LT(seconds, run.fail_seconds * kSlowdown);
    EXPECT_LT(output.size(), kFailBytes);

    EXPECT_EQ(program.row_text(12).substr(30, 25), "Simulating Draw #  10000 ")
        << program.screen_text();
    // Winnings of more than nine digits end at the last column, left of column 70.
    const std::size_t dollar = program.row_text(4).find('$', 59);
    EXPECT_NE(dollar, std::string::npos) << program.screen_text();
    if (dollar != std::string::npos) {
        EXPECT_EQ(value_at(program, 4, static_cast<int>(dollar) + 2, 80), winnings)
            << program.screen_text();
    }
    EXPECT_EQ(program.row_text(22).substr(1, 8), "RETURN =");
    EXPECT_EQ(value_at(program, 22, 10, 11), winnings * 100 / (10000LL * run.tickets))
        << program.screen_text();
    EXPECT_EQ(bells, 3 * big_tickets);

    EXPECT_TRUE(send_and_wait_for(program, " ", 2, 35, "QUICK PICK"));
    return seconds;
}

void run_ten_thousand_draws(const Edition& edition, const GroupRun& run) {
    TempFolder folder;
    write_group(folder.path, edition, run.tickets);
    PtyProgram program(edition.program, folder.path);
    pass_start_up(program);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));

    std::vector<double> times;
    std::vector<double> reference_times;
    for (int r = 0; r < run.runs; ++r) {
        times.push_back(timed_run(program, edition, run));
        if (::testing::Test::HasFailure()) return;
        if (run.beside_reference)
            reference_times.push_back(reference_seconds(edition, run.tickets));
    }
    const double seconds = median(times);
    const std::string name = std::string(edition.name) + "_" + std::to_string(run.tickets);
    ::testing::Test::RecordProperty(name + "_seconds", std::to_string(seconds));
    if (run.beside_reference) {
        const double reference = median(reference_times);
        std::cout << "[ figures  ] " << edition.name << ": median of " << run.runs << " runs "
                  << seconds << " s, the 60 Hz ncurses loop " << reference << " s, ratio "
                  << (reference > 0 ? seconds / reference : 0) << " (goal 1.5)\n";
        ::testing::Test::RecordProperty(std::string(edition.name) + "_reference_seconds",
                                        std::to_string(reference));
        EXPECT_GT(*std::min_element(reference_times.begin(), reference_times.end()), 0)
            << "the ncurses loop did not reach its end prompt";
    }

    ASSERT_TRUE(send_and_wait_for(program, "\r", 4, 29, "CHOOSE OPTION BELOW..."));
    EXPECT_TRUE(quits_from_main_menu(program));
}

// 10000 draws over 5000 tickets ring some thousands of bells in a few screen updates. The
// terminal joins the program's writes, so the program's own count of write() calls tells them
// apart: a bell written on its own, as the library's beep() writes one, would make thousands.
void bells_go_out_with_their_updates(const Edition& edition) {
    TempFolder folder;
    write_group(folder.path, edition, 5000);
    PtyProgram program(edition.program, folder.path);
    pass_start_up(program);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 35, "TEST MENU"));
    program.send("2");
    ASSERT_TRUE(program.wait_for_text_at(4, 2, "Enter the number of DRAWS", 30));
    ASSERT_TRUE(send_and_wait_for(program, "10000", 4, 52, "10000"));
    program.settle(kQuietBeforeEnter);

    const std::optional<long> writes_before = program.write_calls();
    if (!writes_before) GTEST_SKIP() << "the system counts no write() calls of a program";
    const int bells_before = program.bells();
    const auto start = std::chrono::steady_clock::now();
    program.send("\r");
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu", 120))
        << program.screen_text();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    program.settle(0.2);
    const std::optional<long> writes_after = program.write_calls();
    ASSERT_TRUE(writes_after.has_value());
    const long writes = *writes_after - *writes_before;
    const int bells = program.bells() - bells_before;

    // The screen is presented at most about 60 times a second (a look between draws presents
    // one due within three quarters of an interval), and at the end prompt. A presentation is
    // the update and its bells, and where the cursor is hidden or shown, one write more.
    const double most_updates = 2 + seconds / (0.75 / 60);
    std::cout << "[ figures  ] " << edition.name << ": " << bells << " bells in " << writes
              << " write() calls, " << seconds << " s, at most " << most_updates
              << " screen updates\n";
    ASSERT_GT(bells, 3 * most_updates) << "too few bells to tell a write per bell";
    EXPECT_LE(static_cast<double>(writes), 3 * most_updates);
}

class SimulationEndToEnd : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(Editions, SimulationEndToEnd, ::testing::ValuesIn(editions()),
                         edition_name);

TEST_P(SimulationEndToEnd, TenThousandDrawsOverFiftyTickets) {
    run_ten_thousand_draws(GetParam(), {.tickets = 50,
                                        .goal_seconds = 0.015,
                                        .fail_seconds = 1.0,
                                        .runs = 5,
                                        .beside_reference = true});
}

TEST_P(SimulationEndToEnd, TenThousandDrawsOverFiftyThousandTickets) {
    if (!kOptimized) GTEST_SKIP() << "timed in optimized builds only";
    run_ten_thousand_draws(GetParam(),
                           {.tickets = 50000, .goal_seconds = 0.25, .fail_seconds = 60.0});
}

TEST_P(SimulationEndToEnd, TheBellsOfEachScreenUpdateGoOutInOneWrite) {
    bells_go_out_with_their_updates(GetParam());
}

// The terminal looks at the keyboard about once a screen update, the first time after the first
// draw: an Enter typed after the count is waiting there and stops the run, whose counter names
// the draw not run.
TEST_P(SimulationEndToEnd, AnEnterTypedAheadStopsTheRunAtItsFirstLook) {
    TempFolder folder;
    write_group(folder.path, GetParam(), 50);
    PtyProgram program(GetParam().program, folder.path);
    pass_start_up(program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(send_and_wait_for(program, "5", 2, 35, "QUICK PICK"));
    ASSERT_TRUE(send_and_wait_for(program, "6", 2, 35, "TEST MENU"));
    program.send("2");
    ASSERT_TRUE(program.wait_for_text_at(4, 2, "Enter the number of DRAWS", 30));
    program.send("10000\r\r");
    ASSERT_TRUE(program.wait_for_text_at(23, 2, "Press <SPACE BAR> For Menu", 60))
        << program.screen_text();
    program.settle(0.2);
    EXPECT_EQ(program.row_text(12).substr(30, 21), "Simulating Draw #  2 ")
        << program.screen_text();
    ASSERT_TRUE(send_and_wait_for(program, " ", 2, 35, "QUICK PICK"));
}

}  // namespace
}  // namespace varko::testing
