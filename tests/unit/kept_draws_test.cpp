// The kept draws' file read back as written, a hand-edited line refused by its number, and a
// history's draws added to those kept: a draw kept already is passed over, a kept history date
// with other numbers refuses the history, a logged draw's date (the day of its check) does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/kept_draws.h"
#include "platform/kept_draws_file.h"
#include "support/data_files.h"
#include "support/temp_folder.h"

namespace varko {
namespace {

const Draw kA{{3, 11, 19, 25, 38, 44}, 7};
const Draw kB{{5, 12, 23, 30, 41, 45}, 1};

TEST(KeptDraws, TheFileReadsBackAsWrittenAndAHandEditedLineIsRefusedByItsNumber) {
    KeptDraws kept;
    kept.draws = {{date_of(1982, 6, 12), kA, true}, {date_of(2026, 12, 25), kB, false}};
    kept.last_written = HotListWritten{0x0123456789abcdefULL, HotCounts(50, 2)};
    kept.last_written->counts[0] = 0;
    const std::string bytes = kept_draws_bytes(kept, 49);
    EXPECT_TRUE(
        bytes.starts_with("1982-06-12,3,11,19,25,38,44,7,history\r\n"
                          "2026-12-25,5,12,23,30,41,45,1,logged\r\n"
                          "counts,0123456789abcdef,2,2,"))
        << bytes;
    const auto read = parse_kept_draws(bytes, "hotdraws", 49);
    ASSERT_TRUE(std::holds_alternative<KeptDraws>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<KeptDraws>(read).draws, kept.draws);
    EXPECT_EQ(std::get<KeptDraws>(read).last_written, kept.last_written);

    const std::string good = "1982-06-12,3,11,19,25,38,44,7,history\r\n";
    struct Case {
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {good + "1982-06-19,5,12,23,30,41,45,1,history\n", "hotdraws:2: the line does not end"},
        {good + "1982-02-29,1,2,3,4,5,6,7,history\r\n", "hotdraws:2: no date"},
        {good + "1982-06-19,5,12,23,30,41,50,1,history\r\n", "hotdraws:2: a number out of 1..49"},
        {"1982-06-19,12,5,23,30,41,45,1,history\r\n", "hotdraws:1: not six ascending numbers"},
        {"1982-06-19,5,12,23,30,41,45,5,history\r\n", "hotdraws:1: not six ascending numbers"},
        {"1982-06-19,5,12,23,30,41,45,1,imported\r\n", "hotdraws:1: no source"},
        {"1982-06-19,5,12,23,30,41,45,1\r\n", "hotdraws:1: not a date, seven numbers"},
        {"counts,0123456789abcdef,1,2\r\n", "hotdraws:1: the counts are not one for each number"},
        {bytes + good, "hotdraws:4: a line after the counts"},
    };
    for (const Case& c : cases) {
        const auto refused = parse_kept_draws(c.bytes, "hotdraws", 49);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << c.refusal;
        EXPECT_TRUE(std::get<std::string>(refused).starts_with(c.refusal))
            << std::get<std::string>(refused);
    }
}

TEST(KeptDraws, AHistoryAddsTheDrawsNotKeptAndRefusesAKeptDateWithOtherNumbers) {
    const std::vector<KeptDraw> kept{{date_of(1982, 6, 12), kA, true},
                                     {date_of(1982, 6, 19), kB, false}};
    // kA again, in another order and on another date: kept. kB's logged date is no draw date.
    const std::vector<HistoryDraw> history{
        {date_of(1982, 6, 26), {44, 38, 25, 19, 11, 3}, 7, 1},
        {date_of(1982, 6, 19), {1, 2, 3, 4, 5, 6}, 7, 2},
        {date_of(1982, 7, 3), {1, 2, 3, 4, 5, 6}, 7, 3},
    };
    const auto added = add_history_draws(kept, history, "h.csv");
    ASSERT_TRUE(std::holds_alternative<DrawsAdded>(added)) << std::get<std::string>(added);
    const DrawsAdded& fresh = std::get<DrawsAdded>(added);
    EXPECT_EQ(fresh.skipped, 2u);
    ASSERT_EQ(fresh.added.size(), 1u);
    EXPECT_EQ(fresh.added[0].date, date_of(1982, 6, 19));
    EXPECT_TRUE(fresh.added[0].from_history);

    const std::vector<HistoryDraw> conflict{{date_of(1982, 6, 12), {1, 2, 3, 4, 5, 7}, 8, 4}};
    const auto refused = add_history_draws(kept, conflict, "h.csv");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused),
              "h.csv:4: 1982-06-12 draws 1 2 3 4 5 7 bonus 8 here, but the kept draw of that date "
              "is 3 11 19 25 38 44 bonus 7");

    // Two draws of the history on one date: the second is refused, naming the first.
    const std::vector<HistoryDraw> twice{{date_of(1990, 1, 6), {9, 8, 7, 6, 5, 4}, 3, 7},
                                         {date_of(1990, 1, 13), {1, 2, 3, 4, 5, 6}, 8, 8},
                                         {date_of(1990, 1, 6), {1, 2, 3, 4, 5, 6}, 9, 9}};
    const auto second = add_history_draws(kept, twice, "h.csv");
    ASSERT_TRUE(std::holds_alternative<std::string>(second));
    EXPECT_EQ(std::get<std::string>(second),
              "h.csv:9: 1990-01-06 draws 1 2 3 4 5 6 bonus 9 here, but the kept draw of that date "
              "is 4 5 6 7 8 9 bonus 3");
}

// A kept draws' file larger than any lottery's draws is refused before it is read, and the hot
// list is left as it was.
TEST(KeptDraws, AHugeFileOfKeptDrawsIsRefusedUnread) {
    const testing::TempFolder folder;
    const HotListFiles files{folder.path / "hotlist", folder.path / "hotlist.bak",
                             folder.path / "hotdraws", "hotdraws", 49};
    testing::write_file(files.kept, "");
    std::filesystem::resize_file(files.kept, (std::uintmax_t{64} << 20) + 1);
    const HotListOutcome logged = log_kept_draws(files, {KeptDraw{date_of(2026, 1, 3), kA, false}});
    ASSERT_TRUE(std::holds_alternative<std::string>(logged));
    EXPECT_EQ(std::get<std::string>(logged),
              "hotdraws is damaged: larger than 64 MiB, more draws than any lottery has");
    EXPECT_FALSE(std::filesystem::exists(files.list));
}

TEST(KeptDraws, AStoredDrawTextGivesItsSixAscendingAndItsBonus) {
    EXPECT_EQ(draw_of_stored_text("3 11 19 25 38 44 B# 7"), kA);
    EXPECT_EQ(draw_of_stored_text("44 38 25 19 11 3 B# 7"), kA);
    EXPECT_EQ(draw_of_stored_text("3 11 19 25 38 B# 7"), std::nullopt);
    EXPECT_EQ(draw_of_stored_text("3 11 19 25 38 44"), std::nullopt);
}

}  // namespace
}  // namespace varko
