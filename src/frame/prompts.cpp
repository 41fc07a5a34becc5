/*
 * Reads keys and typed lines and draws the fixed prompts around them. The single-key questions
 * filter keys through `wait_for_key`; typed answers go through `read_line`, which
 * `read_typed_number` repeats until the line is a number. `read_labelled_number` puts a label
 * before that, and `read_different_numbers` repeats it to fill a list. The readers take their
 * position from the cursor, so a question must be drawn immediately before its answer is read.
 */
#include "frame/prompts.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/ticket.h"
#include "frame/session.h"

namespace varko {

Key wait_for_key(Console& console, std::string_view accepted) {
    for (;;) {
        const Key key = console.wait_key();
        if (accepted.find(key) != std::string_view::npos) return key;
    }
}

bool wait_yes_no(Console& console) {
    const Key key = wait_for_key(console, "YyNn");
    return key == 'Y' || key == 'y';
}

void wait_space_bar(Console& console) {
    wait_for_key(console, " ");
}

Key wait_space_or_enter(Console& console) {
    return wait_for_key(console, " \r");
}

void wait_enter(Console& console) {
    wait_for_key(console, "\r");
}

bool wait_quit_or_reenter(Console& console) {
    const Key key = wait_for_key(console, "QqRr");
    return key == 'Q' || key == 'q';
}

std::string read_line(Console& console) {
    const ShownCursor cursor(console);
    Screen& screen = console.screen();
    const int row = screen.row();
    // Held to the last column, so that at least one character can be typed even when the cursor
    // stands past it.
    const int start = std::min(screen.column(), kColumns);
    std::string line;
    // Bytes still to come of a UTF-8 character whose first byte was refused.
    int continuation_bytes = 0;
    for (;;) {
        const Key key = console.wait_key();
        const auto byte = static_cast<unsigned char>(key);
        // Bytes of the form 10xxxxxx continue a refused character and are dropped without another
        // bell. Any other byte ends the skipping and is treated as a fresh key.
        if (continuation_bytes > 0 && (byte & 0xC0) == 0x80) {
            --continuation_bytes;
            continue;
        }
        continuation_bytes = 0;
        if (key == kEnter) return line;
        if (key == kBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            screen.locate(row, start + static_cast<int>(line.size()));
            screen.write(" ");
            screen.locate(row, start + static_cast<int>(line.size()));
            continue;
        }
        // Only printable ASCII is taken; the player hears each character that is not, once
        // however many bytes it takes.
        if (key < ' ' || key > '~') {
            console.bell();
            // The first byte tells how many follow: E2 82 AC (the euro sign) rings once at E2,
            // sets the count to 2, and the next two bytes are swallowed.
            if (byte >= 0xC0) continuation_bytes = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
            continue;
        }
        // Keeps the line on its row: on 80 columns, a start at column 30 leaves room for 51
        // characters, and further ones are ignored without a bell while Backspace and Enter still
        // work.
        if (start + static_cast<int>(line.size()) > kColumns) continue;
        screen.locate(row, start + static_cast<int>(line.size()));
        screen.write(std::string(1, key));
        line += key;
    }
}

double read_typed_number(Console& console) {
    Screen& screen = console.screen();
    // Every refusal uses the one row below the question, so a run of bad lines never walks
    // down the screen, scrolls it or reaches row 25.
    const int row = screen.row();
    const int column = std::min(screen.column(), kColumns);
    // For a question on row `kRows - 1` the notice falls on the question's own row and replaces
    // it; the clean-up after a good answer is then skipped, as it would wipe the number just
    // typed.
    const int notice_row = std::min(row + 1, kRows - 1);
    for (bool refused = false;; refused = true) {
        const std::string line = read_line(console);
        if (const auto value = typed_number_value(line)) {
            // The number taken stands at its question, not the refused line before it, and the
            // notice goes: the row below is the next question's on the entry screens.
            if (refused && notice_row != row) {
                screen.blank(notice_row, 1, kColumns);
                screen.blank(row, column, kColumns + 1 - column);
                screen.put(row, column, line);
            }
            return *value;
        }
        screen.blank(notice_row, 1, kColumns);
        // The cursor is left after this text, and that is where the next `read_line` starts.
        screen.put(notice_row, 2, "Not a number, type it again: ");
    }
}

std::string read_typed_text(Console& console) {
    const std::string line = read_line(console);
    const auto first = line.find_first_not_of(' ');
    // A line of blanks gives an empty text; past this point a non-blank character exists, so
    // `last` is valid too. Blanks inside the text are kept: "  ab c " gives "ab c".
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

std::string read_typed_line(Console& console) {
    return read_line(console);
}

void write_coloured_prompt(Screen& screen, int row, int column,
                           std::initializer_list<ColouredText> parts) {
    // Placed once; each part then continues where the one before it ended.
    screen.locate(row, column);
    for (const ColouredText& part : parts)
        screen.put(part.text, part.colors);
    screen.color(kNormal);
}

bool ask_numbers_correct(Console& console, int row) {
    Screen& screen = console.screen();
    screen.blank(row, 2, kColumns - 1);
    screen.put(row, 2, "ARE THE NUMBERS CORRECT (Y,N)?");
    return wait_yes_no(console);
}

void show_abort_hint(Screen& screen) {
    screen.color(kNormal);
    screen.put(23, 50, "Press <ENTER KEY> to Abort", kReverse);
}

// Sets no colour itself, unlike the other two hints, so the caller must have done so, as
// `run_menu` does.
void show_abort_hint_centred(Screen& screen) {
    screen.put(23, 27, "Press <ENTER KEY> to Abort");
}

void show_main_menu_hint(Screen& screen, const GameProfile& profile) {
    screen.color(kNormal);
    screen.put(23, 25, profile.main_menu_hint);
}

double read_labelled_number(Console& console, int row, std::string_view label) {
    Screen& screen = console.screen();
    // The label is drawn from column 2, so a label of 10 characters puts the answer at column 12,
    // and columns 12 to 80 are blanked of an earlier answer.
    const int column = std::min(2 + static_cast<int>(label.size()), kColumns);
    screen.blank(row, column, kColumns + 1 - column);
    // Clears the row where a refusal notice would go, but never the last row of the screen.
    if (row < kRows - 1) screen.blank(row + 1, 1, kColumns);
    screen.put(row, 2, label, kReverse);
    return read_typed_number(console);
}

std::string entry_label(int k) {
    return "ENTRY " + console_number(k) + "  ";
}

EntryEnd read_different_numbers(Console& console, int maxnum, const NumberEntry& entry,
                                std::vector<int>& numbers) {
    // Counts what the list already holds: called with three numbers in it, the entry resumes at
    // the fourth, and a full list returns at once.
    while (static_cast<int>(numbers.size()) < entry.count) {
        if (entry.shown_before_each) entry.shown_before_each();
        const int k = static_cast<int>(numbers.size()) + 1;
        const double value = read_labelled_number(console, entry.first_row + k - 1, entry.label(k));
        // Zero is tested before the range, so it abandons the entry instead of being refused; the
        // numbers taken so far stay in the list for the caller.
        if (value == 0) return EntryEnd::Abandoned;
        if (entry.random_request != 0 && value == entry.random_request) {
            return EntryEnd::RandomRequested;
        }
        // Numbers of the game are whole numbers: 7.5 is refused like one out of range.
        if (is_playable_number(value, maxnum)) {
            // Added first, because the duplicate check looks at the list by index. With {5, 12}
            // and 5 typed, k is 3, the list becomes {5, 12, 5}, index 2 is a duplicate and is
            // removed; the bell rings and the same row is asked again.
            numbers.push_back(static_cast<int>(value));
            if (!is_duplicate_entry(numbers, k - 1)) continue;
            numbers.pop_back();
        }
        console.bell();
    }
    return EntryEnd::Complete;
}

bool quit_chosen_at(Console& console, int row) {
    Screen& screen = console.screen();
    screen.blank(row, 2, 79);
    screen.put(row, 2, "Press <Q> to Quit or <R> to Re-enter Last Number", kReverse);
    return wait_quit_or_reenter(console);
}

void ask_quit_or_reenter(Console& console) {
    if (quit_chosen_at(console, 24)) return_to_main_menu();
}

void show_menu_screen(Screen& screen, std::string_view title, int title_column,
                      const std::vector<std::string>& items) {
    screen.color(kNormal);
    screen.put(2, title_column, title);
    screen.put(4, 29, "CHOOSE OPTION BELOW...", kReverse);
    screen.put(22, 27, "<<ENTER CHOICE BY NUMBER>>", kReverse);
    // Items stand on every second row from row 6. The eighth is on row 20; a ninth would land on
    // row 22, beside the choice line.
    for (std::size_t k = 1; k <= items.size(); ++k)
        screen.put(4 + 2 * static_cast<int>(k), 2, items[k - 1]);
}

void show_generating_notice(Screen& screen) {
    screen.clear();
    screen.put(12, 31, "Generating Numbers", kBlinking);
    // Puts the colours back so that later text does not blink.
    screen.color(kNormal);
}

}  // namespace varko
