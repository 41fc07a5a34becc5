// Money read and written as text, and the exact split of an amount among shares.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/money.h"

namespace varko {
namespace {

TEST(Money, TextsReadAsCents) {
    struct Case {
        std::string text;
        std::optional<Cents> cents;
    } cases[] = {
        {"12", 1200},
        {"12.5", 1250},
        {"12.50", 1250},
        {"0.01", 1},
        {"007.10", 710},
        {"0", 0},
        {"1000000000", kMostAmount},
        {"1000000000.00", kMostAmount},
        {"1000000000.01", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {".5", std::nullopt},
        {"12.", std::nullopt},
        {"12.345", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {" 12", std::nullopt},
        {"12.5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a full-width one
    };
    for (const Case& c : cases)
        EXPECT_EQ(money_value(c.text), c.cents) << "'" << c.text << "'";
}

TEST(Money, CentsWrittenWithTwoDecimals) {
    struct Case {
        Cents cents;
        std::string text;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {123450, "1234.50"},
        {-1250, "-12.50"},
        {-7, "-0.07"},
        {kMostAmount, "1000000000.00"},
        {std::numeric_limits<Cents>::min(), "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(money_text(c.cents), c.text) << c.cents;
        if (c.cents >= 0 && c.cents <= kMostAmount) {
            EXPECT_EQ(money_value(c.text), c.cents);
        }
    }
}

TEST(MoneySplit, PartsOfCases) {
    struct Case {
        const char* name;
        Cents total;
        std::vector<int> shares;
        std::vector<Cents> parts;
    } cases[] = {
        {"equal shares", 10000, {1, 1, 1, 1}, {2500, 2500, 2500, 2500}},
        {"equal shares, cents left over go to the earlier", 1000, {1, 1, 1}, {334, 333, 333}},
        {"unequal: the larger remainder wins the cent", 1000, {1, 2}, {333, 667}},
        {"unequal, three cents left", 1000, {2, 3, 1, 1}, {286, 428, 143, 143}},
        {"one member", 1234, {7}, {1234}},
        {"one cent among three", 1, {1, 1, 1}, {1, 0, 0}},
        {"one cent to the largest share", 1, {1, 2, 1}, {0, 1, 0}},
        {"nothing", 0, {3, 5}, {0, 0}},
        {"the most there is",
         kMostAmount,
         {1000, 999, 1},
         {50'000'000'000, 49'950'000'000, 50'000'000}},
        {"the most among three",
         kMostAmount,
         {3, 3, 3},
         {33'333'333'334, 33'333'333'333, 33'333'333'333}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(money_split(c.total, c.shares), c.parts) << c.name;
}

TEST(MoneySplit, AThousandMembers) {
    const std::vector<int> shares(1000, 1);
    const std::vector<Cents> tenth = money_split(1000, shares);
    EXPECT_EQ(tenth, std::vector<Cents>(1000, 1));
    // 999 cents: every member one, except the last in the order of joining.
    std::vector<Cents> fewer(1000, 1);
    fewer.back() = 0;
    EXPECT_EQ(money_split(999, shares), fewer);
    // Shares 1..1000: the member with 1000 shares of 500500 holds 1000/500500 of the total.
    std::vector<int> rising(1000);
    for (int k = 0; k < 1000; ++k)
        rising[static_cast<std::size_t>(k)] = k + 1;
    const std::vector<Cents> parts = money_split(500'500'00, rising);
    EXPECT_EQ(parts.front(), 100);
    EXPECT_EQ(parts.back(), 100'000);
}

// Over many random totals and share lists: the parts add up, each part is the exact proportion
// rounded down or up, more shares never get less, and the same inputs give the same parts.
TEST(MoneySplit, RandomTotalsAndShares) {
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<Cents> any_total(0, kMostAmount);
    std::uniform_int_distribution<Cents> small_total(0, 500);
    std::uniform_int_distribution<int> members(1, 60);
    std::uniform_int_distribution<int> few_shares(1, 4);
    std::uniform_int_distribution<int> many_shares(1, kMostShares);
    for (int run = 0; run < 20000; ++run) {
        const Cents total = run % 2 == 0 ? any_total(random) : small_total(random);
        std::vector<int> shares(static_cast<std::size_t>(members(random)));
        for (int& share : shares)
            share = run % 3 == 0 ? many_shares(random) : few_shares(random);
        const std::vector<Cents> parts = money_split(total, shares);
        ASSERT_EQ(parts.size(), shares.size());
        Cents all = 0;
        for (const int share : shares)
            all += share;
        Cents sum = 0;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            sum += parts[k];
            // part * all differs from total * share by less than all: within one cent.
            const Cents off = parts[k] * all - total * shares[k];
            ASSERT_GT(off, -all) << "run " << run << " part " << k;
            ASSERT_LT(off, all) << "run " << run << " part " << k;
            for (std::size_t j = 0; j < k; ++j) {
                // Equal shares: the earlier member holds the cent of a tie.
                if (shares[j] >= shares[k]) {
                    ASSERT_GE(parts[j], parts[k]) << "run " << run;
                }
            }
        }
        ASSERT_EQ(sum, total) << "run " << run;
        ASSERT_EQ(money_split(total, shares), parts) << "run " << run;
    }
}

}  // namespace
}  // namespace varko
