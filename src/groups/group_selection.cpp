// The numbered lists of group names (one column up to 15 groups, two columns above, paged when
// a caller offers more names than one screen holds), the group selection screen, and loading
// the chosen group.
#include "groups/group_selection.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "frame/prompts.h"
#include "groups/group_files.h"
#include "groups/working_group.h"

namespace varko {
namespace {

// Thirteen lines of two names fill rows 4 to 16; a longer list is shown a page at a time.
constexpr int kNamesPerPage = 26;

void write_name_entry(Screen& screen, int row, int column, int number, const std::string& name) {
    screen.put(row, column, console_number(number) + ".", kReverse);
    screen.put(" " + name);
}

// The page counts from 0, while the numbers shown count from 1 across all pages. With 30 names,
// page 1 has first 26 and on_page 4, so half is 2: 27 and 28 go left, 29 and 30 right.
void show_two_column_page(Screen& screen, const std::vector<std::string>& names, int page,
                          int pages) {
    const int total = static_cast<int>(names.size());
    const int first = page * kNamesPerPage;  // names before this page
    const int on_page = std::min(kNamesPerPage, total - first);
    const int half = on_page / 2 + on_page % 2;
    // A later page can be shorter than the one before, so the old rows are wiped first.
    if (pages > 1) {
        for (int row = 4; row <= 16; ++row)
            screen.blank(row, 1, kColumns);
    }
    for (int k = 1; k <= half; ++k) {
        write_name_entry(screen, 3 + k, 2, first + k,
                         names[static_cast<std::size_t>(first + k - 1)]);
        if (k + half <= on_page) {
            write_name_entry(screen, 3 + k, 20, first + k + half,
                             names[static_cast<std::size_t>(first + k + half - 1)]);
        }
    }
    if (pages > 1) {
        screen.blank(22, 1, kColumns);
        screen.put(22, 2,
                   "Type <M> For More Names (page " + std::to_string(page + 1) + " of " +
                       std::to_string(pages) + ")");
    }
}

void show_list_prompt(Screen& screen, ListMode mode) {
    if (mode == ListMode::Choosing) {
        screen.put(24, 2, "Enter Choice By Number...", kReverse);
    } else {
        screen.put(24, 2, "Enter New Group Name... or Enter Number From Above List");
    }
}

bool is_more_key(const std::string& answer) {
    return answer == "M" || answer == "m";
}

void show_selection_title(Screen& screen, std::string_view purpose) {
    // 22 is the length of the fixed title text, and half of the whole title is taken from column
    // 40: a purpose of four letters gives 40 - 13 = 27.
    const double centre = 40.0 - (22.0 + static_cast<double>(purpose.size())) / 2.0;
    screen.put(2, static_cast<int>(round_half_even(centre)),
               "SELECT LOTTO GROUP TO " + std::string(purpose));
}

}  // namespace

// Rounds before checking the range, so with three groups 3.4 names slot 3 and 0.7 names slot 1.
// The negated first test also turns NaN into 0.
int slot_named_by(double value, int count) {
    if (!(value > 0)) return 0;
    const long slot = round_half_even(value);
    return slot >= 1 && slot <= count ? static_cast<int>(slot) : 0;
}

bool ask_about_group_file(Session& session, std::string_view question, const std::string& name,
                          std::string_view note) {
    Screen& screen = session.screen();
    // The abort hint goes; with two columns the answer typed before it at column 40 and the
    // list's prompt on row 24 stay.
    screen.blank(23, 50, 29);
    // To the row end: a long typed answer reaches past the prompt it answered.
    screen.blank(20, 2, 79);
    write_coloured_prompt(screen, 20, 2, {{question}, {name, kReverse}, {note}, {" ...y/n "}});
    return wait_yes_no(session.console);
}

bool ask_about_group_change(Session& session, const std::string& name, bool gone,
                            std::string_view question) {
    Screen& on = session.screen();
    on.clear();
    write_coloured_prompt(on, 12, 2,
                          {{"File "},
                           {name, kReverse},
                           {gone ? " was deleted by another program meanwhile..."
                                 : " was changed by another program meanwhile..."}});
    write_coloured_prompt(on, 14, 2, {{question, kBlinking}, {"...(y/n)", kReverse}});
    on.line_end();
    return wait_yes_no(session.console);
}

// Stricter than slot_named_by: the value itself has to lie in 1..count before rounding, so with
// three groups 3.4 and 0.7 give 0 while 2.6 gives 3.
int slot_chosen_by(double value, int count) {
    return value >= 1 && value <= count ? slot_named_by(value, count) : 0;
}

std::string read_one_column_answer(Session& session, int count, int row, int column) {
    // Up to nine names, one key is a whole answer; from ten on, 1 could be the start of 10, so
    // typed text is read. Enter becomes the empty string that select_group takes as going back.
    if (count <= 9) {
        const Key key = session.console.wait_key();
        return key == kEnter ? std::string{} : std::string(1, key);
    }
    Screen& screen = session.screen();
    screen.blank(row, column, kColumns + 1 - column);
    screen.locate(row, column);
    return read_typed_text(session.console);
}

// Name k stands on row 3 + k, so 15 names end on row 18, clear of the prompt one_column_group_list
// puts on row 20.
void show_one_column_names(Screen& screen, const std::vector<std::string>& names) {
    for (int k = 1; k <= static_cast<int>(names.size()); ++k) {
        screen.put(3 + k, 2, console_number(k) + ". ");
        screen.put(names[static_cast<std::size_t>(k - 1)]);
    }
}

void show_group_names(Session& session) {
    show_one_column_names(session.screen(), directory_names(working_group(session).directory));
}

std::string one_column_group_list(Session& session, const std::vector<std::string>& names) {
    Screen& screen = session.screen();
    show_one_column_names(screen, names);
    show_abort_hint(screen);
    screen.put(20, 2, "Enter Choice By Number...");
    // Column 27 follows the 25-character prompt that starts at column 2. The answer goes back
    // unchecked; select_group judges it.
    return read_one_column_answer(session, static_cast<int>(names.size()), 20, 27);
}

std::string two_column_group_list(Session& session, const std::vector<std::string>& names,
                                  ListMode mode) {
    Screen& screen = session.screen();
    const int total = static_cast<int>(names.size());
    // Rounds up: 26 names make one page, 27 make two. The floor of 1 keeps the modulo below from
    // dividing by zero for an empty list.
    const int pages = std::max(1, (total + kNamesPerPage - 1) / kNamesPerPage);
    int typed_width = 0;  // the columns the last answer took, blanks typed around it included
    for (int page = 0;; page = (page + 1) % pages) {
        show_abort_hint(screen);
        show_two_column_page(screen, names, page, pages);
        for (;;) {
            show_list_prompt(screen, mode);
            // A long earlier answer would otherwise stay visible beside the new one.
            screen.blank(23, 40, std::max(10, typed_width));
            // The answer field has ten columns, 40 to 49; a wider blank runs into the abort hint,
            // which is then drawn again.
            if (typed_width > 10) show_abort_hint(screen);
            screen.locate(23, 40);
            const std::string answer = read_typed_text(session.console);
            typed_width = screen.column() - 40;
            // Leaves only the inner loop, so the outer one moves to the next page and wraps from
            // the last to the first. M itself is never returned.
            if (is_more_key(answer)) break;
            // Too high a number is asked again without a bell; zero, negative numbers and other
            // text are left to the caller.
            if (numeric_value(answer) > total) continue;
            return answer;
        }
    }
}

void select_group(Session& session, std::string_view purpose, MenuScreen back) {
    Screen& screen = session.screen();
    WorkingGroup& state = working_group(session);
    const int count = state.directory.count;
    screen.clear();
    // A lone group is taken without asking, so no title or list is drawn.
    int slot = count == 1 ? 1 : 0;
    while (slot == 0) {
        show_selection_title(screen, purpose);
        std::string answer;
        if (count > single_column_limit) {
            answer = two_column_group_list(session, directory_names(state.directory),
                                           ListMode::Choosing);
        } else {
            answer = one_column_group_list(session, directory_names(state.directory));
        }
        // Leaves by exception, so load_group does not go on to read a file, and the chosen slot
        // and name stay as they were.
        if (answer.empty()) throw GoTo{back};
        slot = slot_chosen_by(numeric_value(answer), count);
        if (slot == 0) session.bell();
    }
    state.chosen_slot = slot;
    // Slots count from 1 in directory.names, so the slot indexes it directly, whereas the list
    // from directory_names holds name k at k - 1.
    state.name = state.directory.names[static_cast<std::size_t>(slot)];
}

// The order is fixed: the selection needs the directory, and the file read needs the name that
// select_group stores.
void load_group(Session& session, std::string_view purpose, MenuScreen back) {
    read_group_directory(session, IfMissing::Fails);
    select_group(session, purpose, back);
    read_group_file(session, working_group(session).name);
}

}  // namespace varko
