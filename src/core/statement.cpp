/*
 * Turns a Statement into an HTML page or plain text, and builds two of its parts: the draws from
 * win list records and the hot pick from number counts. statement_html and statement_text call one
 * helper per section in the same order, and a section without data becomes a single sentence.
 * Wording both formats need, such as entry_note, entry_line and hot_pick_text, comes back as plain
 * text, which the HTML side then escapes. The renderers read the Statement and change nothing in
 * it. statement_draws and statement_hot_pick work without the renderers, whose input they shape.
 */
#include "core/statement.h"

#include <algorithm>
#include <numeric>

#include "core/number_text.h"
#include "core/page_text.h"
#include "core/quick_pick_sets.h"
#include "core/ticket.h"

namespace varko {
namespace {

// What a section without data says, in the page and in the text alike.
constexpr std::string_view kNoMoney = "No money has been recorded yet.";
constexpr std::string_view kNoDraws = "The win list holds no draw of this group.";
constexpr std::string_view kNoTickets = "The group holds no ticket.";
constexpr std::string_view kNoHotList = "There is no hot list.";

// `what` is a singular noun put into the sentence, so "member" gives "The ledger has no member
// yet." A group without a ledger gets a sentence of its own, since nothing could have been entered
// there.
std::string no_ledger(const Statement& statement, std::string_view what) {
    return statement.has_ledger ? "The ledger has no " + std::string(what) + " yet."
                                : "This group keeps no ledger yet.";
}

// The members' figures added up; the shares are those held today.
StatementMember members_total(const Statement& statement) {
    // The name is not set here; both callers write the word "Total" themselves.
    StatementMember total;
    for (const StatementMember& member : statement.members) {
        total.shares += member.shares;
        total.paid += member.paid;
        total.stakes += member.stakes;
        total.prizes += member.prizes;
        total.payouts += member.payouts;
        total.balance += member.balance;
    }
    return total;
}

// --- HTML -----------------------------------------------------------------------------------

// Black on white, a serif-free face the device has, tables that scroll by themselves on a
// narrow screen and are never cut across printed pages.
constexpr std::string_view kStyle = R"(
:root{color-scheme:light}
*{box-sizing:border-box}
body{margin:0;padding:12px;font-family:system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;
 color:#000;background:#fff;line-height:1.45}
h1,h3,p{overflow-wrap:anywhere}
main{max-width:60rem;margin:0 auto}
h1{font-size:1.45rem;margin:.2rem 0 .3rem}
h2{font-size:1.15rem;margin:1.8rem 0 .6rem;padding-bottom:.2rem;border-bottom:2px solid #000}
h3{font-size:1rem;margin:1.1rem 0 .3rem}
p.meta{margin:0;color:#333}
.wide{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;font-variant-numeric:tabular-nums;margin:.6rem 0}
caption{text-align:left;font-weight:bold;padding:.2rem 0}
th,td{padding:.25rem .6rem;border-bottom:1px solid #999;text-align:left;vertical-align:top}
th{border-bottom:2px solid #000}
td.n,th.n{text-align:right;white-space:nowrap}
td.d,td.k{white-space:nowrap}
td.name{overflow-wrap:anywhere;min-width:6rem}
tfoot td{border-top:2px solid #000;font-weight:bold}
.hit{font-weight:bold;outline:2px solid #000;outline-offset:1px;padding:0 .15rem}
.tie{outline:2px dashed #000;outline-offset:1px;padding:0 .15rem}
.num{display:inline-block;min-width:1.6rem;text-align:right;margin-right:.25rem}
.gone{text-decoration:line-through}
figure{margin:.8rem 0}
figure svg{display:block;width:100%;max-width:40rem;height:auto}
figcaption{font-size:.9rem;color:#333}
.draw{border-left:4px solid #000;padding:.1rem 0 .1rem .7rem;margin:1rem 0}
.draw p{margin:.2rem 0}
ul.parts{margin:0;padding-left:1rem}
.empty{font-style:italic}
@page{size:A4;margin:14mm}
@media (max-width:30rem){body{padding:8px}th,td{padding:.2rem .35rem}}
@media print{body{padding:0}.wide{overflow:visible}h2,h3{break-after:avoid}
 tr,figure,.draw{break-inside:avoid}}
)";

// Text from the statement must pass through here once on its way into the page. A second pass over
// the result would escape the ampersands of the first and show them to the reader, so finished
// cells and sections are joined as they are.
std::string h(std::string_view text) {
    return html_escaped(text);
}

// The text is escaped here, so callers hand it over raw. The class name is inserted as it stands
// and must therefore be a fixed name from kStyle, such as "n" for right-aligned figures.
std::string cell(std::string_view text, std::string_view css_class = {}) {
    return css_class.empty() ? "<td>" + h(text) + "</td>"
                             : "<td class=\"" + std::string(css_class) + "\">" + h(text) + "</td>";
}

std::string amount_cell(std::int64_t cents) {
    return cell(statement_amount(cents), "n");
}

// The section element is left open. The caller has to append the closing tag on each way out, the
// early return for missing data included.
std::string section(std::string_view id, std::string_view heading) {
    return "<section id=\"" + std::string(id) + "\"><h2>" + h(heading) + "</h2>";
}

std::string empty_note(std::string_view text) {
    return "<p class=\"empty\">" + h(text) + "</p>";
}

// Zero takes the plural: 0 gives "0 prizes", 1 gives "1 prize".
std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Finds an entry by position: number n is expected at index n - 1. The last check compares the
// entry's own number, so a list that is numbered otherwise yields nullptr instead of a wrong
// entry. The pointer leads into statement.entries and holds only while that vector stays
// unchanged.
const StatementEntry* entry_numbered(const Statement& statement, int number) {
    if (number < 1 || static_cast<std::size_t>(number) > statement.entries.size()) return nullptr;
    const StatementEntry& entry = statement.entries[static_cast<std::size_t>(number) - 1];
    return entry.number == number ? &entry : nullptr;
}

// Zero in either field means no such link. If both are set, the second assignment wins and the
// note tells that the entry was cancelled, not what it took back.
std::string entry_note(const StatementEntry& entry) {
    std::string note;
    if (entry.cancels != 0) note = "takes back entry " + std::to_string(entry.cancels);
    if (entry.cancelled_by != 0) note = "cancelled by entry " + std::to_string(entry.cancelled_by);
    return note;
}

std::string members_html(const Statement& statement) {
    std::string out = section("members", "Members");
    if (statement.members.empty()) {
        return out + empty_note(no_ledger(statement, "member")) + "</section>";
    }
    out +=
        "<div class=\"wide\"><table><thead><tr><th>Member</th><th class=\"n\">Shares</th>"
        "<th class=\"n\">Paid</th><th class=\"n\">Stakes</th><th class=\"n\">Prizes</th>"
        "<th class=\"n\">Payouts</th><th class=\"n\">Balance</th></tr></thead><tbody>";
    for (const StatementMember& member : statement.members) {
        out += "<tr>" + cell(member.name, "name") + cell(std::to_string(member.shares), "n") +
               amount_cell(member.paid) + amount_cell(member.stakes) + amount_cell(member.prizes) +
               amount_cell(member.payouts) + amount_cell(member.balance) + "</tr>";
    }
    // The total row must list its figures in the same order as the rows above, because the columns
    // are matched by position alone.
    const StatementMember total = members_total(statement);
    out += "</tbody><tfoot><tr>" + cell("Total") + cell(std::to_string(total.shares), "n") +
           amount_cell(total.paid) + amount_cell(total.stakes) + amount_cell(total.prizes) +
           amount_cell(total.payouts) + amount_cell(total.balance) + "</tr></tfoot></table></div>";
    // The cash is the statement's own figure and is not worked out from the balances in the table.
    out += "<p>The group's cash: <strong>" + h(statement_amount(statement.cash)) +
           "</strong></p></section>";
    return out;
}

std::string money_charts_html(const Statement& statement) {
    std::string out = section("money", "Cash and prizes over time");
    // cash_over_time alone decides whether the section counts as empty; the months are then
    // written as they come.
    if (statement.cash_over_time.empty()) {
        return out + empty_note(kNoMoney) + "</section>";
    }
    const std::size_t prizes = static_cast<std::size_t>(
        std::count_if(statement.cash_over_time.begin(), statement.cash_over_time.end(),
                      [](const ChartPoint& point) { return point.marked; }));
    // The chart functions return markup, so their result is joined without h, which would show the
    // tags as text. The same figures follow as tables for readers who cannot use the picture.
    out += "<figure>" +
           svg_step_chart("The group's cash over time, each prize marked", statement.cash_over_time,
                          "cash", "a prize") +
           "<figcaption>The group's cash after each day's entries; " +
           plural(prizes, "prize", "prizes") +
           " marked. The figures are in the table below.</figcaption></figure>";
    out += "<figure>" +
           svg_paired_bars("Each month's stakes beside its prizes", statement.months, "stakes",
                           "prizes") +
           "<figcaption>Stakes and prizes by month, entries taken back left out.</figcaption>"
           "</figure>";
    out +=
        "<div class=\"wide\"><table><thead><tr><th>Month</th><th class=\"n\">Stakes</th>"
        "<th class=\"n\">Prizes</th></tr></thead><tbody>";
    for (const ChartBarPair& month : statement.months)
        out += "<tr>" + cell(month.label) + amount_cell(month.first) + amount_cell(month.second) +
               "</tr>";
    out += "</tbody></table></div>";
    out +=
        "<div class=\"wide\"><table><thead><tr><th>Date</th><th class=\"n\">Cash</th>"
        "<th>Prize</th></tr></thead><tbody>";
    for (const ChartPoint& point : statement.cash_over_time) {
        const std::string day = iso_day_text(point.day);
        out += "<tr>" + cell(day, "d") + amount_cell(point.amount) +
               cell(point.marked ? "yes" : "") + "</tr>";
    }
    return out + "</tbody></table></div></section>";
}

// `matched` runs parallel to `numbers` but may be shorter: a place it does not cover counts as no
// hit. That lets tickets_html pass an empty list to get plain numbers.
std::string ticket_numbers_html(const std::vector<std::string>& numbers,
                                const std::vector<bool>& matched) {
    std::string out;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const bool hit = k < matched.size() && matched[k];
        out += std::string(hit ? "<span class=\"num hit\">" : "<span class=\"num\">") +
               h(numbers[k]) + "</span>";
    }
    return out;
}

// Gives plain text for both formats, so the HTML caller escapes it. An entry of kind "prize" with
// 1250 cents and number 7 reads "prize 12.50 (entry 7)"; an entry without an amount has nothing in
// the amount's place.
std::string entry_line(const StatementEntry& entry) {
    std::string line = entry.kind + " " +
                       (entry.amount ? statement_amount(*entry.amount) : std::string()) +
                       " (entry " + std::to_string(entry.number) + ")";
    if (entry.cancelled_by != 0)
        line += ", cancelled by entry " + std::to_string(entry.cancelled_by);
    return line;
}

std::string draws_html(const Statement& statement) {
    std::string out = section("draws", "Draws checked");
    if (statement.draws.empty()) {
        return out + empty_note(kNoDraws) + "</section>";
    }
    for (const StatementDraw& draw : statement.draws) {
        out += "<div class=\"draw\"><h3>" + h(draw.date) + ": ";
        for (const std::string& number : draw.numbers)
            out += h(number) + " ";
        out += "bonus " + h(draw.bonus) + "</h3>";
        if (draw.winners.empty()) out += "<p>No winning ticket.</p>";
        for (const StatementWinner& winner : draw.winners)
            out += "<p>" + ticket_numbers_html(winner.numbers, winner.matched) + " " +
                   h(winner.prize) + "</p>";
        // A draw refers to its ledger entries by number. A number that entry_numbered cannot find
        // is passed over without a line.
        for (const int number : draw.ledger_entries) {
            if (const StatementEntry* entry = entry_numbered(statement, number))
                out += "<p>Ledger: " + h(entry_line(*entry)) + "</p>";
        }
        out += "</div>";
    }
    return out + "</section>";
}

std::string entries_html(const Statement& statement) {
    std::string out = section("entries", "Ledger entries");
    if (statement.entries.empty()) {
        return out + empty_note(no_ledger(statement, "entry")) + "</section>";
    }
    out +=
        "<div class=\"wide\"><table><thead><tr><th class=\"n\">No.</th><th>Date</th>"
        "<th>Kind</th><th>Member</th><th class=\"n\">Amount</th><th>Parts</th><th>Note</th>"
        "</tr></thead><tbody>";
    for (const StatementEntry& entry : statement.entries) {
        // The column shows either money or shares. When the entry has a share count it replaces
        // the amount, whereas entries_text prints both if both are set.
        std::string amount = entry.amount ? statement_amount(*entry.amount) : std::string();
        if (entry.shares)
            amount = plural(static_cast<std::size_t>(*entry.shares), "share", "shares");
        // A cancelled entry stays in the table, struck through by the "gone" class, so the
        // numbering the notes refer to remains complete.
        out += std::string(entry.cancelled_by != 0 ? "<tr class=\"gone\">" : "<tr>") +
               cell(std::to_string(entry.number), "n") + cell(entry.date, "d") +
               cell(entry.kind, "k") + cell(entry.member, "name") + cell(amount, "n") + "<td>";
        // This cell is opened by hand because cell() would escape the list tags; the member and
        // the amount are escaped one by one instead.
        if (!entry.parts.empty()) {
            out += "<ul class=\"parts\">";
            for (const StatementPart& part : entry.parts)
                out += "<li>" + h(part.member) + " " + h(statement_amount(part.cents)) + "</li>";
            out += "</ul>";
        }
        out += "</td>" + cell(entry_note(entry)) + "</tr>";
    }
    return out + "</tbody></table></div></section>";
}

std::string tickets_html(const Statement& statement) {
    std::string out = section("tickets", "Tickets");
    if (statement.tickets.empty()) {
        return out + empty_note(kNoTickets) + "</section>";
    }
    out +=
        "<div class=\"wide\"><table><thead><tr><th class=\"n\">Ticket</th><th>Numbers</th>"
        "</tr></thead><tbody>";
    // The empty second list means no number is marked, as a ticket here is not held against a
    // draw.
    for (const StatementTicket& ticket : statement.tickets)
        out += "<tr>" + cell(std::to_string(ticket.number), "n") + "<td>" +
               ticket_numbers_html(ticket.numbers, {}) + "</td></tr>";
    return out + "</tbody></table></div></section>";
}

// Puts the sure numbers first, then the tie. With 3 and 9 sure and two places left among 5, 12 and
// 20 it reads "The HOT NUMBERS quick pick gives 3 9, and 2 of 5 12 20, which tie, chosen at
// random." With no sure number the ", and " falls away.
std::string hot_pick_text(const StatementHotPick& pick) {
    if (pick.sure.empty() && pick.tied.empty()) return "The hot list counts no draw yet.";
    const auto joined = [](const std::vector<int>& numbers) {
        std::string text;
        for (const int n : numbers)
            text += (text.empty() ? "" : " ") + std::to_string(n);
        return text;
    };
    std::string text = "The HOT NUMBERS quick pick gives " + joined(pick.sure);
    if (!pick.tied.empty()) {
        text += std::string(pick.sure.empty() ? "" : ", and ") + std::to_string(pick.tied_places) +
                " of " + joined(pick.tied) + ", which tie, chosen at random";
    }
    return text + ".";
}

std::string hot_list_html(const Statement& statement) {
    std::string out = section("hot", "Hot list");
    // This return has to come before the next line, which dereferences the optional.
    if (!statement.hot_list) return out + empty_note(kNoHotList) + "</section>";
    // The counts are indexed by the number itself, so the count of number 1 is at index 1 and
    // index 0 is not shown.
    const std::vector<long>& counts = *statement.hot_list;
    const StatementHotPick& pick = statement.hot_pick;
    out += "<figure>" +
           svg_number_bars("How often each number 1 to " + std::to_string(statement.maxnum) +
                               " was drawn, the hot pick marked",
                           counts, pick.sure, pick.tied) +
           "<figcaption>" + h(hot_pick_text(statement.hot_pick)) + "</figcaption></figure>";
    out += "<div class=\"wide\"><table><thead><tr>";
    constexpr int kColumns = 7;
    for (int k = 0; k < kColumns; ++k)
        out += "<th class=\"n\">No.</th><th class=\"n\">Count</th>";
    out += "</tr></thead><tbody>";
    // Division rounded up, so a part-filled last column still gets its rows: 49 numbers need 7
    // rows, 50 need (50 + 6) / 7 = 8.
    const int rows = (statement.maxnum + kColumns - 1) / kColumns;
    for (int row = 0; row < rows; ++row) {
        out += "<tr>";
        for (int k = 0; k < kColumns; ++k) {
            // The numbers run down the columns, not across. With 8 rows, the second row (row 1)
            // holds 2 in its first pair, 10 in the next and 18 in the third (1 + 1 + 2 * 8).
            const int n = row + 1 + k * rows;
            // Places past the last number get two empty cells so that each row keeps its 14
            // columns. With maxnum 50 the third row would end in 51, which is left blank. The
            // second test keeps the index inside a count list shorter than maxnum.
            if (n > statement.maxnum || static_cast<std::size_t>(n) >= counts.size()) {
                out += "<td></td><td></td>";
                continue;
            }
            const auto holds = [n](const std::vector<int>& numbers) {
                return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
            };
            // The sure numbers are looked up first, so a number found in both lists would be
            // marked as a hit and not as a tie.
            const char* mark = holds(pick.sure)   ? " class=\"hit\""
                               : holds(pick.tied) ? " class=\"tie\""
                                                  : "";
            out += std::string("<td class=\"n\"><span") + mark + ">" + std::to_string(n) +
                   "</span></td>" + cell(std::to_string(counts[static_cast<std::size_t>(n)]), "n");
        }
        out += "</tr>";
    }
    return out + "</tbody></table></div></section>";
}

// --- text -----------------------------------------------------------------------------------

// `text` as lines of at most kStatementTextColumns characters: a text that fits stays as it is;
// a longer one is wrapped at blanks, the lines after the first led by `indent`, and a word
// longer than a line is cut.
void add_wrapped(std::string& out, std::string_view text, std::string_view indent = {}) {
    // Widths are measured in characters, not bytes, so accented letters do not shorten a line. A
    // text that fits keeps its runs of blanks, which the fixed columns and leading blanks of the
    // callers depend on.
    if (character_count(text) <= kStatementTextColumns) {
        out.append(text).append("\n");
        return;
    }
    // Three values describe the line being built: its text, its length in characters with the
    // indent included, and whether it holds anything besides the indent. They have to change
    // together.
    std::string line;
    std::size_t count = 0;
    bool has_word = false;
    // Writes the line out and starts the next one with the indent already counted. The indent must
    // leave room for at least one character: if it filled the line exactly, the cutting loop below
    // would take nothing and not end.
    const auto flush = [&] {
        out.append(line).append("\n");
        line = indent;
        count = character_count(indent);
        has_word = false;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further blank, find returns npos, which min turns into the end of the text;
        // `at` then passes the end and the loop stops.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        // Blanks in a row give empty words. Skipping them leaves single blanks between the words
        // of a wrapped text.
        if (word.empty()) continue;
        // The extra 1 is the blank that would join the word to the line. Without the has_word
        // test, a word too long for an empty line would first push out a line with nothing on it.
        if (has_word && count + 1 + character_count(word) > kStatementTextColumns) flush();
        // Reached with a line that holds at most the indent, so the first piece needs no blank
        // before it. For instance, at 10 columns with an indent of 4, a word of 15 characters on a
        // continued line is split into 6, 6 and 3; the last piece stays in `line` so the next word
        // can follow it.
        while (count + character_count(word) > kStatementTextColumns) {
            // As much of the word as the line holds, cut between characters.
            std::size_t cut = 0;
            for (std::size_t room = kStatementTextColumns - count; room > 0 && cut < word.size();
                 --room) {
                // One round takes one character: its first byte, then the UTF-8 continuation
                // bytes, which have 10 as their top two bits. Stopping between those bytes would
                // leave broken text on both lines.
                ++cut;
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                    ++cut;
            }
            line.append(word.substr(0, cut));
            word.remove_prefix(cut);
            has_word = true;
            flush();
        }
        if (word.empty()) continue;
        if (has_word) {
            line += ' ';
            ++count;
        }
        line.append(word);
        count += character_count(word);
        has_word = true;
    }
    if (has_word) out.append(line).append("\n");
}

// Begins with an empty line, which is what separates the sections in statement_text. The underline
// is counted in characters so that it matches the heading's width.
void text_heading(std::string& out, std::string_view heading) {
    out += "\n" + std::string(heading) + "\n" + std::string(character_count(heading), '=') + "\n";
}

// A member's figures on two lines: the name and the shares and balance, then what makes it up.
void member_lines(std::string& out, std::string_view name, std::string_view shares,
                  const StatementMember& figures) {
    // The widths 40, 8 and 16 are repeated in the column heads of members_text; change them
    // together.
    std::string first = padded_right(name, 40) + padded_left(shares, 8) +
                        padded_left(statement_amount(figures.balance), 16);
    // A name that pushes the line past the limit goes on a line of its own, wrapped if need be,
    // and the figures follow under an empty name so that they stay in their columns.
    if (character_count(first) > kStatementTextColumns) {
        add_wrapped(out, name);
        first = padded_right("", 40) + padded_left(shares, 8) +
                padded_left(statement_amount(figures.balance), 16);
    }
    out += first + "\n";
    // Four figures of 17 characters after 4 blanks make 72 columns, laid out like the second head
    // line in members_text.
    std::string second = "    ";
    for (const std::int64_t amount :
         {figures.paid, figures.stakes, figures.prizes, figures.payouts})
        second += padded_left(statement_amount(amount), 17);
    out += second + "\n";
}

std::string members_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Members");
    if (statement.members.empty()) {
        add_wrapped(out, no_ledger(statement, "member"));
        return out;
    }
    out +=
        padded_right("member", 40) + padded_left("shares", 8) + padded_left("balance", 16) + "\n";
    out += "    " + padded_left("paid", 17) + padded_left("stakes", 17) +
           padded_left("prizes", 17) + padded_left("payouts", 17) + "\n";
    for (const StatementMember& member : statement.members)
        member_lines(out, member.name, std::to_string(member.shares), member);
    out += std::string(kStatementTextColumns, '-') + "\n";
    const StatementMember total = members_total(statement);
    member_lines(out, "Total", std::to_string(total.shares), total);
    out += "\nThe group's cash: " + statement_amount(statement.cash) + "\n";
    return out;
}

std::string money_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Stakes and prizes by month");
    // The text has no chart and no day-by-day cash table, so the months alone decide whether there
    // is anything to show.
    if (statement.months.empty()) {
        add_wrapped(out, kNoMoney);
        return out;
    }
    out += padded_right("month", 10) + padded_left("stakes", 20) + padded_left("prizes", 20) + "\n";
    for (const ChartBarPair& month : statement.months)
        out += padded_right(month.label, 10) + padded_left(statement_amount(month.first), 20) +
               padded_left(statement_amount(month.second), 20) + "\n";
    return out;
}

std::string draws_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Draws checked");
    if (statement.draws.empty()) {
        add_wrapped(out, kNoDraws);
        return out;
    }
    for (const StatementDraw& draw : statement.draws) {
        std::string line = draw.date + ":";
        for (const std::string& number : draw.numbers)
            line += " " + number;
        add_wrapped(out, line + " bonus " + draw.bonus);
        if (draw.winners.empty()) add_wrapped(out, "  No winning ticket.", "  ");
        for (const StatementWinner& winner : draw.winners) {
            // Square brackets stand in for the outline the page puts around a hit: 5, 12 and 20
            // with 12 matched become "5 [12] 20". As in ticket_numbers_html, a place `matched`
            // does not cover counts as no hit.
            std::string ticket = " ";
            for (std::size_t k = 0; k < winner.numbers.size(); ++k) {
                const bool hit = k < winner.matched.size() && winner.matched[k];
                ticket += hit ? " [" + winner.numbers[k] + "]" : " " + winner.numbers[k];
            }
            add_wrapped(out, ticket + "  " + winner.prize, "    ");
        }
        for (const int number : draw.ledger_entries) {
            if (const StatementEntry* entry = entry_numbered(statement, number))
                add_wrapped(out, "  Ledger: " + entry_line(*entry), "    ");
        }
    }
    return out;
}

std::string entries_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Ledger entries");
    if (statement.entries.empty()) {
        add_wrapped(out, no_ledger(statement, "entry"));
        return out;
    }
    for (const StatementEntry& entry : statement.entries) {
        std::string line = std::to_string(entry.number) + ". " + entry.date + " " + entry.kind;
        // Fields an entry lacks are left out with their leading blank, so the line has no gaps.
        if (!entry.member.empty()) line += " " + entry.member;
        if (entry.amount) line += " " + statement_amount(*entry.amount);
        if (entry.shares)
            line += " " + plural(static_cast<std::size_t>(*entry.shares), "share", "shares");
        const std::string note = entry_note(entry);
        if (!note.empty()) line += " (" + note + ")";
        add_wrapped(out, line, "    ");
        // Parts start four blanks in, and a wrapped one continues at six, which keeps them apart
        // from the next entry.
        for (const StatementPart& part : entry.parts)
            add_wrapped(out, "    " + part.member + " " + statement_amount(part.cents), "      ");
    }
    return out;
}

std::string tickets_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Tickets");
    if (statement.tickets.empty()) {
        add_wrapped(out, kNoTickets);
        return out;
    }
    for (const StatementTicket& ticket : statement.tickets) {
        // Fixed widths, 6 for the ticket's number and 2 for the numbers on it, put the tickets in
        // columns as long as their lines fit.
        std::string line = padded_left(std::to_string(ticket.number), 6) + " ";
        for (const std::string& number : ticket.numbers)
            line += " " + padded_left(number, 2);
        add_wrapped(out, line, "        ");
    }
    return out;
}

std::string hot_list_text(const Statement& statement) {
    std::string out;
    text_heading(out, "Hot list");
    if (!statement.hot_list) {
        add_wrapped(out, kNoHotList);
        return out;
    }
    add_wrapped(out, hot_pick_text(statement.hot_pick));
    const std::vector<long>& counts = *statement.hot_list;
    std::string line;
    // Stops at maxnum or at the end of the counts, whichever comes first, and starts at 1 because
    // index 0 belongs to no number.
    for (int n = 1; n <= statement.maxnum && static_cast<std::size_t>(n) < counts.size(); ++n) {
        const std::string item =
            padded_left(std::to_string(n), 2) + ":" +
            padded_left(std::to_string(counts[static_cast<std::size_t>(n)]), 6);
        // The 2 stands for the blanks between items. size() may be used for the item because it
        // holds single-byte characters: digits, blanks and a colon.
        if (character_count(line) + 2 + item.size() > kStatementTextColumns) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : "  ") + item;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

}  // namespace

// The sign is written apart from the digits because whole units alone would lose it: -7 cents has
// 0 units and must read "-0.07". The fraction is filled to two digits, so -1205 gives "-12.05".
// There is no currency sign and no grouping of thousands.
std::string statement_amount(std::int64_t cents) {
    const bool negative = cents < 0;
    // The magnitude as unsigned, so the lowest 64-bit value prints too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t fraction = magnitude % 100;
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

std::string statement_html(const Statement& statement) {
    const std::string title = "Statement of " + statement.group;
    // The style sheet is written into the page itself, so it needs no separate file. It goes in
    // unescaped because it is CSS from this program; the title comes from the group's name and is
    // escaped.
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>" +
        h(title) + "</title><style>" + std::string(kStyle) + "</style></head>\n<body><main>";
    out += "<header><h1>" + h(title) + "</h1><p class=\"meta\">" + h(statement.edition) +
           " edition (" + h(statement.program) + "), made on " + h(statement.made) + " by Varko " +
           h(statement.version) + "</p></header>\n";
    // The sections come in the same order as in statement_text; a change to one should be made in
    // the other.
    out += members_html(statement) + "\n";
    out += money_charts_html(statement) + "\n";
    out += draws_html(statement) + "\n";
    out += entries_html(statement) + "\n";
    out += tickets_html(statement) + "\n";
    out += hot_list_html(statement) + "\n";
    return out + "</main></body></html>\n";
}

std::string statement_text(const Statement& statement) {
    std::string out;
    // The group's name has no fixed length, so even the title goes through the wrapping.
    add_wrapped(out, "Statement of " + statement.group);
    add_wrapped(out, statement.edition + " edition (" + statement.program + "), made on " +
                         statement.made + " by Varko " + statement.version);
    out += members_text(statement);
    out += money_text(statement);
    out += draws_text(statement);
    out += entries_text(statement);
    out += tickets_text(statement);
    out += hot_list_text(statement);
    return out;
}

}  // namespace varko

namespace varko {
namespace {

// The blank-separated words of a stored text.
std::vector<std::string> words_of(std::string_view text) {
    // Only the blank separates words; a tab or line break would stay inside one. Leading, trailing
    // and repeated blanks give no empty words, and an empty text gives an empty list. The words
    // are copies and may outlive the text.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// "yyyy-mm-dd" of a stored check date "mm-dd-yyyy"; the stored text itself when it is no such
// date, and then an empty sort key.
struct CheckDate {
    std::string shown;
    // Year, month and day in this order at fixed widths make plain string comparison follow the
    // calendar.
    std::string key;
};

CheckDate check_date_of(std::string_view stored) {
    // Tells whether `count` characters from `at` on are digits; a place past the end counts as no
    // digit.
    const auto digits = [&](std::size_t at, std::size_t count) {
        for (std::size_t k = at; k < at + count; ++k)
            if (k >= stored.size() || stored[k] < '0' || stored[k] > '9') return false;
        return true;
    };
    // The length is tested first, so the fixed positions read after it exist. Text after the tenth
    // character is ignored. The shape is what counts here: "03-09-2024" becomes "2024-03-09", with
    // no test of the month's or day's range.
    if (stored.size() >= 10 && digits(0, 2) && stored[2] == '-' && digits(3, 2) &&
        stored[5] == '-' && digits(6, 4)) {
        const std::string iso = std::string(stored.substr(6, 4)) + "-" +
                                std::string(stored.substr(0, 2)) + "-" +
                                std::string(stored.substr(3, 2));
        return {iso, iso};
    }
    // Trailing blanks are cut from what is shown, and a field that is empty or all blanks reads
    // "(no date)".
    const std::size_t end = stored.find_last_not_of(' ');
    return {end == std::string_view::npos ? std::string("(no date)")
                                          : std::string(stored.substr(0, end + 1)),
            ""};
}

StatementWinner winner_of(const WinListRecord& record, const EditionTexts& texts) {
    StatementWinner winner;
    const std::vector<double> numbers = split_number_text(record.winning_ticket_text);
    const std::vector<double> matched = matched_numbers(record);
    // Each round adds one number and one mark, so the two lists stay equally long, as the
    // renderers pair them by position. The comparison of doubles is exact, which suits whole
    // numbers.
    for (const double number : numbers) {
        std::string text = number_text(number);
        // One leading blank is taken off, because the renderers set their own spacing between
        // numbers.
        if (text.starts_with(' ')) text.erase(0, 1);
        winner.numbers.push_back(text);
        winner.matched.push_back(std::find(matched.begin(), matched.end(), number) !=
                                 matched.end());
    }
    winner.prize = prize_wording(record, texts);
    return winner;
}

}  // namespace

std::vector<StatementDraw> statement_draws(std::string_view records, std::string_view group,
                                           const EditionTexts& texts) {
    // Whole records only: the division drops a cut-off record at the end.
    const std::size_t on_disk = records.size() / kWinListRecordBytes;
    const int count = counted_records(records.substr(0, kWinListRecordBytes), on_disk);
    // Compared as decoded, as the listing shows a stored name.
    const std::string stored_name =
        decoded_text(win_list_group_name(group), win_list_layout::kGroupNameWidth);
    // Record numbers start at 1, so record 1 lies at byte 0. Callers must stay within 1 to count;
    // a start past the end of the data would make substr throw.
    const auto record_at = [&](int number) {
        return decode_record(records.substr(
            static_cast<std::size_t>(number - 1) * kWinListRecordBytes, kWinListRecordBytes));
    };
    // Keeps the sort key and the record number beside the draw, since StatementDraw holds only the
    // date as shown.
    struct Found {
        std::string key;
        int at = 0;
        StatementDraw draw;
    };
    std::vector<Found> found;
    // Moves from entry to entry, not from record to record: an entry may span several records, and
    // its first one tells the length.
    for (int r = 1; r <= count;) {
        const WinListRecord entry = record_at(r);
        // The length is capped at the records left, so an entry claiming 5 records at record 9 of
        // 10 is read as 2. It must also be at least 1, as r moves on by it and the loop would
        // otherwise not end.
        const int length = std::min(entry_length(entry), count - r + 1);
        if (entry.group_name == stored_name) {
            const CheckDate date = check_date_of(entry.check_date);
            StatementDraw draw;
            draw.date = date.shown;
            const std::vector<std::string> words = words_of(entry.draw_text);
            // Words before "B#" are the drawn numbers, the one after it is the bonus, and the rest
            // is ignored: "3 9 21 B# 14" gives 3, 9, 21 and bonus 14. Without the mark all words
            // are numbers and no bonus is set.
            for (std::size_t k = 0; k < words.size(); ++k) {
                if (words[k] == "B#") {
                    if (k + 1 < words.size()) draw.bonus = words[k + 1];
                    break;
                }
                draw.numbers.push_back(words[k]);
            }
            // An entry without winners still takes up a record, which must not be read as a
            // ticket. The list then stays empty and the renderers write "No winning ticket."
            if (entry.winner_count > 0) {
                for (int w = 0; w < length; ++w)
                    draw.winners.push_back(winner_of(record_at(r + w), texts));
            }
            found.push_back({date.key, r, std::move(draw)});
        }
        // Done for other groups' entries too, so that their further records are not mistaken for
        // the start of an entry.
        r += length;
    }
    // Latest date first, and on the same date the later record first. An empty key is smaller than
    // a date, so entries without a readable date come last.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.key != b.key ? a.key > b.key : a.at > b.at;
    });
    std::vector<StatementDraw> draws;
    for (Found& each : found)
        draws.push_back(std::move(each.draw));
    return draws;
}

// Fills the places of a ticket level by level, a level being the numbers that share a count. If a
// ticket took 6 numbers, levels of 4 and 3 would give 4 sure numbers and 2 places among the 3
// tied; levels of 4, 1 and 3 would leave one place, filled without a tie. With no levels both
// lists stay empty, which hot_pick_text words as no draw counted.
StatementHotPick statement_hot_pick(std::span<const long> counts) {
    StatementHotPick pick;
    int free_places = numbers_per_ticket;
    for (const CountLevel& level : order_by_count(counts, CountMode::Hot)) {
        if (free_places == 0) break;
        const int members = static_cast<int>(level.members.size());
        // A level that fits is taken whole, so its numbers are sure whatever their order.
        if (members <= free_places) {
            pick.sure.insert(pick.sure.end(), level.members.begin(), level.members.end());
            free_places -= members;
        } else if (free_places == 1) {
            // One place left takes the level's highest number, chosen by no chance.
            pick.sure.push_back(level.members.front());
            free_places = 0;
        } else {
            // More numbers than places, with at least two places open: the whole level is kept as
            // candidates, and tied_places says how many of them are drawn.
            pick.tied = level.members;
            pick.tied_places = free_places;
            free_places = 0;
        }
    }
    // The numbers were gathered by count; sorting comes after the choice, so it changes how they
    // are shown and not which are picked.
    std::sort(pick.sure.begin(), pick.sure.end());
    std::sort(pick.tied.begin(), pick.tied.end());
    return pick;
}

}  // namespace varko
