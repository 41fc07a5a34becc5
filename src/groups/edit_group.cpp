// The edit list with its command entry, and the commands: edit, delete and add a ticket, quit.
// Every command works on the ticket table in memory; only the quit writes, so leaving by any
// other way (a failure, the program's end) leaves the group file as it was.
#include "groups/edit_group.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/ticket.h"
#include "frame/prompts.h"
#include "groups/delete_group.h"
#include "groups/file_utilities.h"
#include "groups/group_files.h"
#include "groups/group_selection.h"
#include "groups/ticket_list.h"
#include "groups/working_group.h"

namespace varko {
namespace {

// Nineteen lines of two tickets fill rows 4 to 22; a larger group is shown a page at a time.
constexpr int kTicketsOnOnePage = 38;

constexpr std::string_view kLegend =
    "Enter <#> to Edit, <D> to Delete, <A> to Add, <Q> to Quit (+<ENTER KEY>)";
constexpr std::string_view kMoreHint = "Press <M> + <ENTER KEY> For More or...";

enum class Action { EditTicket, DeleteTicket, AddTicket, Quit, More };

struct Command {
    Action action;
    int ticket = 0;  // the ticket to edit
};

// Where the command entry is read: M means the next page at a page break, and the first page
// again at the end of a list of more than one page.
enum class EntryPlace { EndOfList, PageBreak };

// The ticket a typed value names: a whole number from 1 to the count, else 0. A fraction or a
// negative number names no ticket, like a number above the count.
int ticket_named_by(double value, int count) {
    return value >= 1 && value <= count && is_whole(value) ? static_cast<int>(value) : 0;
}

bool is_key(const std::string& text, char capital) {
    return text.size() == 1 && (text[0] == capital || text[0] == capital - 'A' + 'a');
}

bool is_empty_ticket(const GroupTicket& ticket) {
    return ticket.is_empty();
}

class GroupEditor {
  public:
    GroupEditor(Session& session, int slot)
        : session_(session),
          slot_(slot),
          loaded_{GroupOnDisk::State::Held, working_group(session).tickets} {}
    // Returns when the player has quit.
    void run();

  private:
    Screen& screen() { return session_.screen(); }
    WorkingGroup& state() { return working_group(session_); }
    std::vector<GroupTicket>& tickets() { return state().tickets; }
    int ticket_count() { return static_cast<int>(tickets().size()); }
    // Ticket i, numbered from 1.
    GroupTicket& ticket(int i) { return tickets()[static_cast<std::size_t>(i - 1)]; }

    Command show_edit_list();
    void show_heading();
    void show_page_break_prompt();
    void show_end_of_list_prompt(bool paged);
    Command read_command(EntryPlace place, bool paged);
    std::string read_at_entry();

    // False when the player quit at the quit-or-re-enter choice.
    bool edit_ticket(int i);
    void show_ticket_heading(int i);
    // False when 0 (or an empty line) was typed.
    bool take_six_numbers(int i, Ticket& entries);
    bool quit_chosen();

    void delete_ticket();
    // False when the player quit at the quit-or-re-enter choice.
    bool add_ticket();
    // The question about the changes and the save or delete they call for.
    void quit();
    bool ask_at_quit(std::string_view condition, std::string_view question);

    // The save and the delete at the quit, under the folder's lock. The group is written (or
    // deleted) only as the folder holds it still as this edit loaded it, or as the player last
    // agreed to replace: another program's change is never overwritten unasked.
    void save_over_what_was_loaded();
    void delete_what_was_loaded();
    enum class Intent { Saving, Deleting };
    bool ask_about_change(const GroupOnDisk& now, Intent intent);

    Session& session_;
    int slot_;  // the group's slot in the directory, for deleting it at the end
    bool changed_ = false;
    GroupOnDisk loaded_;
};

void GroupEditor::run() {
    for (;;) {
        const Command command = show_edit_list();
        switch (command.action) {
            case Action::EditTicket:
                if (edit_ticket(command.ticket)) continue;
                break;
            case Action::DeleteTicket:
                delete_ticket();
                continue;
            case Action::AddTicket:
                if (add_ticket()) continue;
                break;
            case Action::Quit:
                break;
            case Action::More:  // the list handles M itself
                continue;
        }
        quit();
        return;
    }
}

// The list from its first page, until a command other than paging is entered.
Command GroupEditor::show_edit_list() {
    for (;;) {
        screen().clear();
        show_heading();
        const int count = ticket_count();
        const bool paged = count > kTicketsOnOnePage;
        const TicketColumns columns{tickets()};
        for (int first = 1; first <= half_count(count);) {
            const int last = draw_ticket_page(screen(), columns, first, 4, 22);
            // A full page breaks, the last one too.
            if (paged && last - first == 22 - 4) {
                show_page_break_prompt();
                const Command command = read_command(EntryPlace::PageBreak, paged);
                if (command.action != Action::More) return command;
                for (int row = 4; row <= 24; ++row)
                    screen().blank(row, 1, 79);
            }
            first = last + 1;
        }
        show_end_of_list_prompt(paged);
        const Command command = read_command(EntryPlace::EndOfList, paged);
        if (command.action != Action::More) return command;
    }
}

void GroupEditor::show_heading() {
    screen().put(2, 25, "EDIT GROUP TICKETS LIST FOR " + state().name, kReverse);
}

void GroupEditor::show_page_break_prompt() {
    screen().put(23, 2, kMoreHint);
    screen().put(24, 2, std::string(kLegend) + " ", kReverse);
}

void GroupEditor::show_end_of_list_prompt(bool paged) {
    if (paged) screen().put(23, 2, kMoreHint);
    screen().put(24, 2, kLegend, kReverse);
}

// A typed text at row 23, column 40; what was typed there before goes first.
std::string GroupEditor::read_at_entry() {
    screen().blank(23, 40, kColumns - 39);
    screen().locate(23, 40);
    return read_typed_text(session_.console);
}

Command GroupEditor::read_command(EntryPlace place, bool paged) {
    for (;;) {
        const std::string text = read_at_entry();
        const double value = numeric_value(text);
        if (value != 0) {
            if (const int i = ticket_named_by(value, ticket_count())) {
                return {Action::EditTicket, i};
            }
        } else if (is_key(text, 'D')) {
            return {Action::DeleteTicket};
        } else if (is_key(text, 'A')) {
            return {Action::AddTicket};
        } else if (is_key(text, 'Q')) {
            return {Action::Quit};
        } else if (is_key(text, 'M') && (place == EntryPlace::PageBreak || paged)) {
            return {Action::More};
        }
        session_.bell();
    }
}

bool GroupEditor::edit_ticket(int i) {
    Ticket entries{};
    for (;;) {
        show_ticket_heading(i);
        if (take_six_numbers(i, entries)) break;
        if (quit_chosen()) return false;
    }
    changed_ = true;
    sort_six(entries);
    ticket(i) = GroupTicket(entries);
    return true;
}

void GroupEditor::show_ticket_heading(int i) {
    screen().clear();
    screen().put(4, 2, "ENTER NUMBERS OF TICKET # " + console_number(i) + "  ");
    screen().put(ticket_text(ticket(i)), kReverse);
}

// 99 asks for nothing here: it is refused like every number above the highest.
bool GroupEditor::take_six_numbers(int i, Ticket& entries) {
    const NumberEntry entry{
        .count = numbers_per_ticket,
        .first_row = 7,
        .label = entry_label,
        .shown_before_each =
            [this, i] {
                const GroupTicket previous = i > 1 ? ticket(i - 1) : GroupTicket{};
                screen().put(20, 2, "Previous entry... " + ticket_text(previous));
            },
    };
    std::vector<int> typed;
    if (read_different_numbers(session_.console, session_.profile.maxnum, entry, typed) !=
        EntryEnd::Complete) {
        return false;
    }
    std::copy(typed.begin(), typed.end(), entries.begin());
    return true;
}

bool GroupEditor::quit_chosen() {
    return quit_chosen_at(session_.console, 23);
}

void GroupEditor::delete_ticket() {
    // Asking to delete counts as a change even when nothing is deleted in the end.
    changed_ = true;
    screen().blank(24, 2, 78);
    screen().put(24, 2, "Enter Ticket number to Delete...or Press <ENTER KEY> to Abort", kReverse);
    for (;;) {
        const double value = numeric_value(read_at_entry());
        if (value == 0) return;
        if (const int v = ticket_named_by(value, ticket_count())) {
            tickets().erase(tickets().begin() + (v - 1));
            return;
        }
        session_.bell();
    }
}

bool GroupEditor::add_ticket() {
    changed_ = true;
    const int count = ticket_count() + 1;
    resize_tickets(tickets(), count);
    return edit_ticket(count);
}

void GroupEditor::quit() {
    if (changed_) {
        // A ticket without a single number (one added and left at the quit-or-re-enter choice,
        // or one a damaged file lacked) is no ticket: it never reaches the file.
        std::erase_if(tickets(), is_empty_ticket);
        if (tickets().empty()) {
            if (ask_at_quit(" is empty...", "Delete This File")) delete_what_was_loaded();
        } else if (ask_at_quit(" has been changed...", "Save Changes?")) {
            save_over_what_was_loaded();
        }
    }
}

void GroupEditor::save_over_what_was_loaded() {
    GroupOnDisk expected = loaded_;
    for (;;) {
        GroupOnDisk now;
        {
            const FileLock lock = session_.lock_data_folder();
            now = group_on_disk(session_, state().name);
            if (now == expected) {
                // Saved again, listed: a group deleted meanwhile joins the list as it is now.
                GroupDirectory& directory = state().directory;
                const bool joins = listed_slot(directory, state().name) == 0;
                if (joins && directory.count >= max_groups) {
                    fail("Cannot save " + state().name + ": the list is full");
                }
                write_group_file(session_);
                if (joins) {
                    ++directory.count;
                    directory.names[static_cast<std::size_t>(directory.count)] = state().name;
                    write_group_directory(session_);
                }
                return;
            }
        }
        // N keeps the other program's version; this edit is dropped.
        if (!ask_about_change(now, Intent::Saving)) return;
        expected = std::move(now);
    }
}

void GroupEditor::delete_what_was_loaded() {
    delete_group_as_shown(session_, slot_, loaded_);
}

bool GroupEditor::ask_about_change(const GroupOnDisk& now, Intent intent) {
    const bool gone = now.state == GroupOnDisk::State::Gone;
    const std::string_view question = intent == Intent::Deleting ? "Delete It Anyway"
                                      : gone                     ? "Save It Again, Listed"
                                                                 : "Save This Copy Over It";
    return ask_about_group_change(session_, state().name, gone, question);
}

// "File NAME is empty...Delete This File...(y/n)": true for yes.
bool GroupEditor::ask_at_quit(std::string_view condition, std::string_view question) {
    Screen& on = screen();
    on.clear();
    write_coloured_prompt(on, 12, 2,
                          {{"File "},
                           {state().name, kReverse},
                           {condition},
                           {question, kBlinking},
                           {"...(y/n)", kReverse}});
    on.line_end();
    return wait_yes_no(session_.console);
}

}  // namespace

Next edit_group_file(Session& session) {
    session.screen().clear();
    load_group(session, "EDIT", file_utilities_menu);
    GroupEditor(session, working_group(session).chosen_slot).run();
    return {file_utilities_menu};
}

}  // namespace varko
