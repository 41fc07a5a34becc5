// What the group screen tests share: group files and directories written in the program's own
// format, ticket tables filled with known tickets, and the ticket lists that show them.
#pragma once

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "groups/group_files.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"
#include "support/test_console.h"

namespace varko::testing {

inline TicketRow row_of(const std::vector<int>& numbers) {
    TicketRow row;
    for (std::size_t j = 0; j < numbers.size() && j < 6; ++j)
        row[j] = number_text(numbers[j]);
    return row;
}

// Ticket i of the test groups: six different numbers that tell the tickets apart.
inline TicketRow numbered_ticket(int i) {
    const int base = (i - 1) % 40 + 1;
    return row_of({base, base + 1, base + 2, base + 3, base + 4, base + 9});
}

// Entry `number` of a ticket list showing `ticket`: " 7 . " and its ticket text.
inline std::string list_entry(int number, const TicketRow& ticket) {
    return " " + std::to_string(number) + " . " + ticket_text(ticket);
}
inline std::string list_entry(int number) {
    return list_entry(number, numbered_ticket(number));
}

// Numbers typed one per line.
inline std::string typed(const std::vector<int>& numbers) {
    std::string keys;
    for (const int n : numbers)
        keys += std::to_string(n) + "\r";
    return keys;
}

// Tickets 1..count, each numbered after its place.
inline std::vector<GroupTicket> numbered_tickets(int count) {
    std::vector<GroupTicket> tickets;
    for (int i = 1; i <= count; ++i)
        tickets.emplace_back(numbered_ticket(i));
    return tickets;
}

inline std::string group_bytes(int count) {
    return group_file_bytes(numbered_tickets(count));
}

class GroupScreenTest : public ScreenTest {
  protected:
    using ScreenTest::ScreenTest;

    // The directory of this edition listing `names`, each group with `tickets` tickets.
    void write_groups(const std::vector<std::string>& names, int tickets = 1) {
        write_file(session.profile.directory_file, directory_bytes(names));
        for (const std::string& name : names)
            write_file(name, group_bytes(tickets));
    }

    // Names "G1", "G2", ... for lists of many groups.
    static std::vector<std::string> many_names(int count) {
        std::vector<std::string> names;
        for (int k = 1; k <= count; ++k)
            names.push_back("G" + std::to_string(k));
        return names;
    }

    // A page of the two-column list of `count` known tickets: lines first..last from row 4 on,
    // each with line + half_count(count) beside it where there is one, then blank rows to 22.
    void expect_list_page(int count, int first_line, int last_line, const std::string& name) {
        const int half = half_count(count);
        for (int k = first_line; k <= last_line; ++k) {
            const int row = 4 + k - first_line;
            EXPECT_TRUE(shows(screen(), row, 2, list_entry(k))) << name;
            if (k + half <= count) {
                EXPECT_TRUE(shows(screen(), row, 40, list_entry(k + half))) << name;
            } else {
                EXPECT_EQ(text_at(screen(), row, 39), "") << name;
            }
        }
        for (int row = 5 + last_line - first_line; row <= 22; ++row)
            EXPECT_EQ(text_at(screen(), row), "") << name << " row " << row;
    }

    // Loads `count` known tickets.
    void fill_tickets(int count) { working_group(session).tickets = numbered_tickets(count); }
};

}  // namespace varko::testing
