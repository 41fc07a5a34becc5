// Matching tickets against a draw, the prize classes, the winners-table texts and the saved
// draw file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/matching.h"
#include "core/saved_draw.h"
#include "support/file_readers.h"

namespace varko {
namespace {

// Checks the path from ticket texts to prizes: ticket_numbers turns a row into numbers,
// match_ticket compares them with a draw, and winner_entry makes the winners-table texts from
// three matches up. Two tests with random tickets hold the matching code against a plainer way to
// the same answer, and check_tickets is run over a whole group. The last tests write a draw as
// seven lines and read it back, refusing files that hold no proper draw.
TicketRow ticket_of(std::vector<std::string> texts) {
    TicketRow ticket;
    // Texts past the sixth are dropped, and with fewer the remaining places stay as TicketRow
    // makes them, which is how the empty ticket arises.
    for (std::size_t j = 0; j < texts.size() && j < 6; ++j)
        ticket[j] = texts[j];
    return ticket;
}

// 3 11 19 25 38 44, bonus 7.
Draw sample_draw() {
    Draw draw;
    draw.numbers = {3, 11, 19, 25, 38, 44};
    draw.bonus = 7;
    return draw;
}

TEST(Matching, ClassifiesEveryPrizeClass) {
    // The texts carry a leading space, and the winners-table text is those texts joined just as
    // they stand. The bonus is not part of match_count: 3, 7 and 11 on a ticket count as two, too
    // few for an entry. It is named in the matched text, as "B# 7", only beside five matches.
    struct Case {
        const char* name;
        std::vector<std::string> ticket;
        int match_count;
        bool second_prize;
        bool jackpot;
        std::optional<std::string> winning_ticket_text;  // none: no winners-table entry
        std::string matched_text;
    } cases[] = {
        {"nothing", {" 1", " 2", " 4", " 5", " 6", " 8"}, 0, false, false, {}, ""},
        {"two and the bonus", {" 3", " 7", " 11", " 20", " 30", " 40"}, 2, false, false, {}, ""},
        {"three and the bonus",
         {" 3", " 7", " 11", " 19", " 30", " 40"},
         3,
         false,
         false,
         " 3 7 11 19 30 40",
         " 3 11 19"},
        {"four",
         {" 1", " 3", " 11", " 19", " 25", " 40"},
         4,
         false,
         false,
         " 1 3 11 19 25 40",
         " 3 11 19 25"},
        {"five and the bonus",
         {" 3", " 7", " 11", " 19", " 25", " 38"},
         5,
         true,
         false,
         " 3 7 11 19 25 38",
         " 3 11 19 25 38 B# 7"},
        {"five without the bonus",
         {" 3", " 8", " 11", " 19", " 25", " 38"},
         5,
         false,
         false,
         " 3 8 11 19 25 38",
         " 3 11 19 25 38"},
        {"six",
         {" 3", " 11", " 19", " 25", " 38", " 44"},
         6,
         false,
         true,
         " 3 11 19 25 38 44",
         " 3 11 19 25 38 44"},
        // The ticket keeps its own order; the matched numbers come out ascending.
        {"unsorted ticket",
         {" 44", " 3", " 30", " 25", " 1", " 2"},
         3,
         false,
         false,
         " 44 3 30 25 1 2",
         " 3 25 44"},
        // Hand-edited tickets: a number written twice counts once, a fraction never matches.
        {"number twice",
         {" 3", " 3", " 11", " 11", " 19", " 40"},
         3,
         false,
         false,
         " 3 3 11 11 19 40",
         " 3 11 19"},
        {"fraction",
         {" 3.5", " 11", " 19", " 25", " 1", " 2"},
         3,
         false,
         false,
         " 3.5 11 19 25 1 2",
         " 11 19 25"},
        {"empty ticket", {}, 0, false, false, {}, ""},
    };
    const Draw draw = sample_draw();
    for (const Case& c : cases) {
        const TicketRow ticket = ticket_of(c.ticket);
        const TicketMatch match = match_ticket(ticket_numbers(ticket), draw);
        EXPECT_EQ(match.match_count, c.match_count) << c.name;
        EXPECT_EQ(match.second_prize, c.second_prize) << c.name;
        EXPECT_EQ(match.jackpot, c.jackpot) << c.name;
        // Five matches make a big winner with or without the bonus, so this follows from the count
        // alone.
        EXPECT_EQ(is_big_winner(match), c.match_count >= 5) << c.name;
        const auto entry = winner_entry(ticket, match, draw);
        // Asserted because the lines below dereference both optionals. Once they agree, leaving on
        // an empty entry also covers the case's own text.
        ASSERT_EQ(entry.has_value(), c.winning_ticket_text.has_value()) << c.name;
        if (!entry) continue;
        EXPECT_EQ(entry->winning_ticket_text, *c.winning_ticket_text) << c.name;
        EXPECT_EQ(entry->matched_text, c.matched_text) << c.name;
        EXPECT_EQ(entry->match_count, c.match_count) << c.name;
        EXPECT_EQ(entry->second_prize, c.second_prize) << c.name;
        EXPECT_EQ(entry->jackpot, c.jackpot) << c.name;
    }
}

// The check's rule, a winning number held anywhere on the ticket, against tickets of every kind
// a file can give (numbers twice, zeros, negatives, numbers past 63) and draws holding numbers
// past 63, compared with looking each number up in the ticket.
TEST(Matching, FindsEveryHeldNumberOnTicketsOfEveryKind) {
    // The seed is fixed, so a failing trial comes up again on the next run with the same standard
    // library.
    std::mt19937 generator(11);
    std::uniform_int_distribution<int> any(-70, 140);
    std::uniform_int_distribution<int> playable(1, 49);
    std::uniform_int_distribution<int> kind(0, 5);
    for (int trial = 0; trial < 20000; ++trial) {
        Draw draw;
        // One number in six comes from the wide range and nothing prevents repeats, so a draw may
        // hold a number twice. Such a number counts once for each place it has in the draw.
        for (std::size_t k = 0; k < 6; ++k)
            draw.numbers[k] = kind(generator) == 0 ? any(generator) : playable(generator);
        draw.bonus = kind(generator) == 0 ? any(generator) : playable(generator);
        Ticket ticket{};
        for (std::size_t k = 0; k < ticket.size(); ++k) {
            const int pick = kind(generator);
            // Half of the places copy the draw's number at the same position and a third take the
            // bonus. Purely random tickets would hardly ever reach five with the bonus, or six.
            ticket[k] = pick < 3 ? draw.numbers[k] : pick < 4 ? any(generator) : draw.bonus;
        }
        const auto holds = [&ticket](int number) {
            return std::find(ticket.begin(), ticket.end(), number) != ticket.end();
        };
        TicketMatch expected;
        for (const int number : draw.numbers) {
            // Walks the draw, not the ticket, so a number repeated on the ticket counts once and
            // the matches come in the order of the draw. They are ascending elsewhere only because
            // the sample draw is.
            if (holds(number)) expected.matched[expected.match_count++] = number;
        }
        const TicketMatch match = match_ticket(ticket, draw);
        ASSERT_EQ(match.match_count, expected.match_count) << "trial " << trial;
        // Compares the whole array, so the places past match_count must agree too, not just the
        // matches.
        ASSERT_EQ(match.matched, expected.matched) << "trial " << trial;
        ASSERT_EQ(match.second_prize, expected.match_count == 5 && holds(draw.bonus));
        ASSERT_EQ(match.jackpot, expected.match_count == 6);
    }
}

// A check passes over the tickets holding fewer than three drawn numbers by their sets of bits:
// the same tickets match three or more in full, on tickets of every kind a file can give.
TEST(Matching, ThreeHeldBySetsOfBitsAsByMatchingInFull) {
    std::mt19937 generator(27);
    std::uniform_int_distribution<int> any(-70, 140);
    std::uniform_int_distribution<int> drawable(1, 63);
    std::uniform_int_distribution<int> kind(0, 3);
    int three_or_more = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        Draw draw;
        for (std::size_t k = 0; k < 6; ++k) {
            do {
                // Draws again until the number repeats none before it. With 5 drawn twice, one 5
                // on a ticket would count as two matches in full but as a single member of a set.
                draw.numbers[k] = drawable(generator);
            } while (is_duplicate_entry(draw.numbers, static_cast<int>(k)));
        }
        Ticket ticket{};
        for (std::size_t k = 0; k < ticket.size(); ++k) {
            const int pick = kind(generator);
            // Shifts the place by the trial, so a drawn number turns up in different positions: in
            // trial 1 place 0 takes the draw's second number. Half of the picks are drawn numbers,
            // a quarter come from the wide range and a quarter from 1 to 63.
            ticket[k] = pick < 2   ? draw.numbers[(k + static_cast<std::size_t>(trial)) % 6]
                        : pick < 3 ? any(generator)
                                   : drawable(generator);
        }
        const bool in_full = match_ticket(ticket, draw).match_count >= 3;
        three_or_more += in_full ? 1 : 0;
        // A ticket may repeat a number here, so the quick test has to count different drawn
        // numbers held, not places that hit.
        ASSERT_EQ(holds_three_of(ticket, ticket_number_bits(draw.numbers)), in_full)
            << "trial " << trial;
    }
    // Both answers are met often.
    EXPECT_GT(three_or_more, 2000);
    // With half of the six places hitting, three or more come up in 42 of 64 cases, about 13,000
    // of the 20,000 trials, and chance hits add some. The bounds are wide enough not to depend on
    // how a library draws its numbers.
    EXPECT_LT(three_or_more, 18000);
}

TEST(Matching, WinnersRowPrizeWording) {
    // The ticket texts are empty because the wording depends on the count and the two flags alone.
    // Five matches give two wordings, told apart by second_prize.
    struct Case {
        WinnerEntry entry;
        const char* wording;
    } cases[] = {
        {{"", "", 3, false, false}, " 3  numbers"}, {{"", "", 4, false, false}, " 4  numbers"},
        {{"", "", 5, false, false}, " 5  numbers"}, {{"", "", 5, true, false}, "2nd Prize"},
        {{"", "", 6, false, true}, "Jack Pot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winners_row_prize(c.entry), c.wording) << c.wording;
}

TEST(Matching, ChecksEveryTicketOfALargeGroupInOrder) {
    // 120 tickets, more than the screens show on a page; every seventh holds five and the
    // bonus, every other one three.
    std::vector<GroupTicket> tickets;
    // Sevens are tested first, so ticket 14, though even, holds five and the bonus. That makes 17
    // tickets with five and 60 - 8 = 52 with three, 69 winners in all.
    for (int i = 1; i <= 120; ++i) {
        tickets.push_back(i % 7 == 0   ? ticket_of({" 3", " 7", " 11", " 19", " 25", " 38"})
                          : i % 2 == 0 ? ticket_of({" 1", " 2", " 3", " 11", " 19", " 20"})
                                       : ticket_of({" 1", " 2", " 4", " 5", " 6", " 8"}));
    }
    const GroupCheck check = check_tickets(tickets, sample_draw());
    std::vector<int> expected_big;
    std::size_t expected_winners = 0;
    for (int i = 1; i <= 120; ++i) {
        if (i % 7 == 0) expected_big.push_back(i);
        if (i % 7 == 0 || i % 2 == 0) ++expected_winners;
    }
    // Big winners are listed by ticket number, counted from 1, while winners holds entries in
    // ticket order without the losing tickets between them.
    EXPECT_EQ(check.big_winners, expected_big);
    ASSERT_EQ(check.winners.size(), expected_winners);
    EXPECT_EQ(check.winners[0].match_count, 3);  // ticket 2
    EXPECT_TRUE(check.winners[3].second_prize);  // ticket 7, after tickets 2, 4 and 6
    EXPECT_TRUE(check.winners[expected_winners - 2].second_prize);  // ticket 119
    EXPECT_FALSE(check.winners.back().second_prize);                // ticket 120
}

TEST(Matching, PlayableNumbersAreWholeAndInRange) {
    // The value is a double, so it must be whole as well as in range: 48.999 is not rounded up to
    // 49, and 1e30 is far past what an int can hold. The highest number itself is playable.
    struct Case {
        double value;
        bool playable;
    } cases[] = {{1, true},   {49, true},   {0, false},      {50, false},
                 {-3, false}, {7.5, false}, {48.999, false}, {1e30, false}};
    for (const Case& c : cases)
        EXPECT_EQ(is_playable_number(c.value, 49), c.playable) << c.value;
    EXPECT_FALSE(is_playable_number(46, 45));
}

TEST(SavedDraw, WritesSevenBareLinesAndReadsThemBack) {
    const Draw draw = sample_draw();
    const std::string bytes = saved_draw_bytes(draw);
    // One number to a line without padding, the six first and the bonus last. Reading depends on
    // that order, as nothing else marks the bonus.
    EXPECT_EQ(bytes, "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n7\r\n");
    const auto back = parse_saved_draw(bytes, 49);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->numbers, draw.numbers);
    EXPECT_EQ(back->bonus, draw.bonus);
    EXPECT_TRUE(parse_saved_draw("3\n11\n19\n25\n38\n44\n7\n", 49).has_value()) << "LF lines";
}

TEST(SavedDraw, RefusesAFileThatHoldsNoDraw) {
    // Each file departs from a good one in a single point, so each case rests on one rule. The
    // bonus has to be in range like the others and must differ from all six.
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"empty", ""},
        {"six lines", "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n"},
        {"word", "3\r\n11\r\nabc\r\n25\r\n38\r\n44\r\n7\r\n"},
        {"out of range", "3\r\n11\r\n19\r\n25\r\n38\r\n50\r\n7\r\n"},
        {"fraction", "3\r\n11\r\n19.5\r\n25\r\n38\r\n44\r\n7\r\n"},
        {"twice", "3\r\n11\r\n11\r\n25\r\n38\r\n44\r\n7\r\n"},
        {"bonus among the six", "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n44\r\n"},
        {"bonus zero", "3\r\n11\r\n19\r\n25\r\n38\r\n44\r\n0\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(parse_saved_draw(c.bytes, 49).has_value()) << c.name;
    // 46 lies within 49, so only the limit passed by the caller can refuse this file.
    EXPECT_FALSE(parse_saved_draw("3\r\n11\r\n19\r\n25\r\n38\r\n46\r\n7\r\n", 45).has_value())
        << "46 is past the Lottario range";
}

}  // namespace
}  // namespace varko
