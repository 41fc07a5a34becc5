// The members' statement as a value: escaping of every text from a file, the sections a group
// without data gets, the text form's width, the draws taken from win-list records, the hot
// pick marked, and the chart axes' round steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/page_text.h"
#include "core/statement.h"
#include "core/win_list_record.h"

namespace varko {
namespace {

Statement empty_statement() {
    Statement statement;
    statement.group = "SMITHS";
    statement.program = "lvarko";
    statement.edition = "Lotto";
    statement.version = "2.1";
    statement.made = "2026-12-25";
    statement.maxnum = 49;
    return statement;
}

// A statement of a season with a member of the given name in every place a name can stand.
Statement statement_naming(const std::string& name) {
    Statement statement = empty_statement();
    statement.group = name;
    statement.has_ledger = true;
    statement.members = {{name, 2, 1000, 400, 0, 0, 600}, {"Bo", 1, 500, 200, 0, 0, 300}};
    statement.cash = 900;
    StatementEntry stake{2, "2026-01-03", "stake", "", 600, {}, {{name, 400}, {"Bo", 200}}, 0, 0};
    statement.entries = {{1, "2026-01-01", "join", name, {}, 2, {}, 0, 0}, stake};
    statement.cash_over_time = {{20454, 1500, false}, {20456, 900, true}};
    statement.months = {{"2026-01", 600, 0}};
    statement.tickets = {{1, {"3", name, "19", "25", "38", "44"}}};
    return statement;
}

TEST(Statement, TextsFromTheFilesAreEscapedEverywhere) {
    struct Case {
        const char* name;
        const char* escaped;
    } cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"&'", "&quot;&amp;&#39;"},
        {"</td></tr></table>", "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"},
        {"a\x01"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                 // a control character
        {"\xC3(x", "\xEF\xBF\xBD(x"},                          // no UTF-8
        {"\xC2\x85z", "\xEF\xBF\xBD\xEF\xBF\xBDz"},            // a C1 control
        {"Jos\xC3\xA9 Zo\xC3\xAB", "Jos\xC3\xA9 Zo\xC3\xAB"},  // kept as written
    };
    for (const Case& c : cases) {
        EXPECT_EQ(html_escaped(c.name), c.escaped) << c.name;
        const std::string page = statement_html(statement_naming(c.name));
        // Every place that shows the name shows it escaped; the raw text never reaches the page.
        if (std::string(c.name) != c.escaped) {
            EXPECT_EQ(page.find(c.name), std::string::npos) << c.name;
        }
        std::size_t shown = 0;
        for (std::size_t at = page.find(c.escaped); at != std::string::npos;
             at = page.find(c.escaped, at + 1))
            ++shown;
        // The title, the heading, the members table, the entry's member and part, the ticket.
        EXPECT_GE(shown, 6u) << c.name;
    }
}

TEST(Statement, APageHoldsNoScriptAndFetchesNothing) {
    const std::string page = statement_html(statement_naming("<script src=//x>"));
    for (const char* banned : {"<script", "<link", "<img", "<iframe", "src=\"", "href=\"",
                               "url(http", "url(//", "@import", "@font-face"}) {
        EXPECT_EQ(page.find(banned), std::string::npos) << banned;
    }
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
}

TEST(Statement, EveryNameInThePageIsItsOwn) {
    Statement statement = statement_naming("Ann");
    statement.hot_list = std::vector<long>(50, 0);
    // 40 leads; 1 to 8 tie for the five places left.
    for (std::size_t n = 1; n <= 8; ++n)
        (*statement.hot_list)[n] = 1;
    (*statement.hot_list)[40] = 2;
    statement.hot_pick = statement_hot_pick(*statement.hot_list);
    const std::string page = statement_html(statement);
    std::vector<std::string> ids;
    for (std::size_t at = page.find(" id=\""); at != std::string::npos;
         at = page.find(" id=\"", at + 1)) {
        const std::size_t start = at + 5;
        ids.push_back(page.substr(start, page.find('"', start) - start));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end())
        << ::testing::PrintToString(ids);
    // Both hatched charts draw, each with the pattern it names.
    EXPECT_NE(page.find("url(#hatch-months)"), std::string::npos);
    EXPECT_NE(page.find("url(#hatch-hot)"), std::string::npos);
}

TEST(Statement, AGroupWithoutDataGetsEverySectionSayingSo) {
    const Statement statement = empty_statement();
    const std::string page = statement_html(statement);
    const std::string text = statement_text(statement);
    for (const char* said : {"This group keeps no ledger yet.", "No money has been recorded yet.",
                             "The win list holds no draw of this group.",
                             "The group holds no ticket.", "There is no hot list."}) {
        EXPECT_NE(page.find(said), std::string::npos) << said;
        EXPECT_NE(text.find(said), std::string::npos) << said;
    }
    // In the order the members read them.
    std::size_t last = 0;
    for (const char* id : {"id=\"members\"", "id=\"money\"", "id=\"draws\"", "id=\"entries\"",
                           "id=\"tickets\"", "id=\"hot\""}) {
        const std::size_t at = page.find(id);
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_GT(at, last) << id;
        last = at;
    }
}

TEST(Statement, TheTextFormKeepsWithin72Columns) {
    // A name of 40 characters of two bytes each, the largest amounts, and a long ticket text.
    std::string wide_name;
    for (int k = 0; k < 40; ++k)
        wide_name += "\xC3\xA9";
    Statement statement = statement_naming(wide_name);
    statement.members[0].paid = 100000000000;
    statement.members[0].balance = -100000000000;
    statement.cash = 9000000000000;
    statement.tickets.push_back({10000, {std::string(90, '9'), "1", "2", "3", "4", "5"}});
    StatementDraw draw{"2026-01-03", {"3", "11", "19", "25", "38", "44"}, "7", {}, {2}};
    draw.winners.push_back({{"3", "11", "19", "25", "38", "45"},
                            {true, true, true, true, true, false},
                            "5#'s ($2K to $3K)"});
    statement.draws = {draw};
    statement.hot_list = std::vector<long>(50, 123456789);
    statement.hot_pick = statement_hot_pick(*statement.hot_list);
    const std::string text = statement_text(statement);
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_LE(character_count(line), kStatementTextColumns) << line;
    EXPECT_GT(count, 30);
    // The figures are all there, the name whole on its line.
    for (const char* figure : {"1000000000.00", "-1000000000.00", "90000000000.00", "[38]"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure;
    EXPECT_NE(text.find(wide_name), std::string::npos);
}

TEST(Statement, AmountsAreCentsWithTwoDecimals) {
    struct Case {
        std::int64_t cents;
        const char* text;
    } cases[] = {{0, "0.00"},         {5, "0.05"},   {-1250, "-12.50"},
                 {123450, "1234.50"}, {-7, "-0.07"}, {INT64_MIN, "-92233720368547758.08"}};
    for (const Case& c : cases)
        EXPECT_EQ(statement_amount(c.cents), c.text) << c.cents;
}

// A win-list record written field by field, as the check writes it.
std::string record(int count, int winners, const std::string& date, const std::string& group,
                   const std::string& draw, const std::string& ticket, const std::string& matched,
                   int match_count) {
    WinListRecord r;
    r.record_count = count;
    r.winner_count = winners;
    r.check_date = date;
    r.group_name = group;
    r.draw_text = draw;
    r.winning_ticket_text = ticket;
    r.matched_text = matched;
    r.match_count = match_count;
    return encode_record(r);
}

TEST(Statement, DrawsAreTheGroupsEntriesNewestFirst) {
    EditionTexts wording;
    wording.prize_text_3 = "3#'s ($10)";
    wording.prize_text_4 = "4#'s ($50-$100)";
    wording.prize_text_5 = "5#'s ($2K to $3K)";
    // SMITHS has an entry without winners and one of two winners; SMITHSON shares the stored
    // name's first 7 characters and so counts as the same stored group; Jones is another.
    const std::string draw = "3 11 19 25 38 44 B# 7";
    std::string records = record(6, 0, "01-03-2026", "SMITHS", draw, "", "", 0);
    records += record(0, 2, "02-07-2026", "SMITHS", draw, "3 11 19 25 40 41", "3 11 19 25", 4);
    records +=
        record(0, 2, "02-07-2026", "SMITHS", draw, "3 11 19 25 38 7", "3 11 19 25 38 B# 7", 5);
    records += record(0, 1, "02-07-2026", "Jones", draw, "3 11 19 1 2 4", "3 11 19", 3);
    records += record(0, 0, "12-31-2025", "SMITHSO", draw, "", "", 0);
    records += record(0, 0, "xx", "SMITHS", draw, "", "", 0);
    const std::vector<StatementDraw> draws = statement_draws(records, "SMITHS", wording);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].date, "2026-02-07");
    EXPECT_EQ(draws[1].date, "2026-01-03");
    EXPECT_EQ(draws[2].date, "xx");  // a date that is none goes last, as stored
    EXPECT_EQ(draws[0].numbers, (std::vector<std::string>{"3", "11", "19", "25", "38", "44"}));
    EXPECT_EQ(draws[0].bonus, "7");
    ASSERT_EQ(draws[0].winners.size(), 2u);
    EXPECT_EQ(draws[0].winners[0].prize, "4#'s ($50-$100)");
    EXPECT_EQ(draws[0].winners[0].matched,
              (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(draws[0].winners[1].prize, "*** SECOND PRIZE ***");
    EXPECT_EQ(draws[0].winners[1].matched, (std::vector<bool>{true, true, true, true, true, true}));
    EXPECT_TRUE(draws[1].winners.empty());
    // A longer name is stored by its first 7 characters.
    EXPECT_EQ(statement_draws(records, "SMITHSON", wording).size(), 1u);
    // A count running past the records there reads what is there.
    EXPECT_EQ(statement_draws(records.substr(0, 2 * kWinListRecordBytes), "SMITHS", wording).size(),
              2u);
    EXPECT_TRUE(statement_draws("", "SMITHS", wording).empty());
}

TEST(Statement, TheHotPickIsTheQuickPicksSix) {
    struct Case {
        std::vector<long> counts;  // numbers 1..
        std::vector<int> sure;
        std::vector<int> tied;
        int tied_places;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, 0},
        {{9, 8, 7, 6, 5, 4, 3, 2}, {1, 2, 3, 4, 5, 6}, {}, 0},
        // Five sure, one place for the tie of 6, 7 and 8: the highest takes it.
        {{9, 8, 7, 6, 5, 1, 1, 1}, {1, 2, 3, 4, 5, 8}, {}, 0},
        // Four sure, two places among three tied.
        {{9, 8, 7, 6, 1, 1, 1, 0}, {1, 2, 3, 4}, {5, 6, 7}, 2},
        // Only drawn numbers take part.
        {{0, 3, 0, 0, 2, 0, 0, 0}, {2, 5}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<long> counts{0};
        counts.insert(counts.end(), c.counts.begin(), c.counts.end());
        const StatementHotPick pick = statement_hot_pick(counts);
        EXPECT_EQ(pick.sure, c.sure) << ::testing::PrintToString(c.counts);
        EXPECT_EQ(pick.tied, c.tied) << ::testing::PrintToString(c.counts);
        EXPECT_EQ(pick.tied_places, c.tied_places) << ::testing::PrintToString(c.counts);
    }
}

TEST(StatementCharts, AxesTakeRoundStepsAndFewLabels) {
    struct Case {
        std::int64_t low, high;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 0, {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
        {0, 1234567, {"0", "5,000", "10,000", "15,000"}},
        {-35000, 120000, {"-500", "0", "500", "1,000", "1,500"}},
        {0, 33, {"0.00", "0.10", "0.20", "0.30", "0.40"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (const ChartTick& tick : amount_ticks(c.low, c.high, 6))
            labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels) << c.low << ".." << c.high;
    }
    // Three draws a week apart, a season of 300 twice-weekly draws, and eighty years.
    const std::int64_t day = 20454;  // 2026-01-01
    struct DateCase {
        std::int64_t span;
        std::vector<std::string> first_labels;
    } date_cases[] = {
        {2, {"2026-01-01", "2026-01-02", "2026-01-03"}},
        {14, {"2026-01-01", "2026-01-08", "2026-01-15"}},
        {1050, {"Jan 2026", "Jul 2026", "Jan 2027"}},
        {80 * 365, {"2040", "2060", "2080"}},
    };
    for (const DateCase& c : date_cases) {
        const std::vector<ChartTick> ticks = date_ticks(day, day + c.span, 6);
        EXPECT_LE(ticks.size(), 6u) << c.span;
        std::vector<std::string> labels;
        for (std::size_t k = 0; k < ticks.size() && k < c.first_labels.size(); ++k)
            labels.push_back(ticks[k].label);
        EXPECT_EQ(labels, c.first_labels) << c.span;
    }
}

}  // namespace
}  // namespace varko
