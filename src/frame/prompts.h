// The prompt routines every screen uses: waiting for one key out of a set, reading a typed
// answer with echo, the recurring hints, and the menu layout. Each returns the answer it read.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/profile.h"
#include "platform/console.h"

namespace varko {

// Waits for a key of `accepted`; every other key is dropped without a sound.
Key wait_for_key(Console& console, std::string_view accepted);

bool wait_yes_no(Console& console);  // true for Y or y
void wait_space_bar(Console& console);
Key wait_space_or_enter(Console& console);  // kSpace or kEnter
void wait_enter(Console& console);
bool wait_quit_or_reenter(Console& console);  // true for Q or q

// The blinking "Generating Numbers" notice on a cleared screen, shown while numbers are drawn.
void show_generating_notice(Screen& screen);

// Reads one line at the cursor with echo; Backspace edits, Enter ends. Only printable
// characters are taken, and the line never runs past column 80.
std::string read_line(Console& console);

// The value of a typed line; an empty line is 0. A line that is not a number is refused with a
// notice on the next row and read again there.
double read_typed_number(Console& console);
// The typed text without leading and trailing blanks.
std::string read_typed_text(Console& console);
// The typed line exactly as typed.
std::string read_typed_line(Console& console);

// One part of a prompt and the colours it is written in.
struct ColouredText {
    std::string_view text;
    Colors colors = kNormal;
};

// The parts one after the other from `row`, `column`, without a line end, each cut where the
// row ends (a name from a file never wraps onto the rows below); normal colours after.
void write_coloured_prompt(Screen& screen, int row, int column,
                           std::initializer_list<ColouredText> parts);

// "ARE THE NUMBERS CORRECT (Y,N)?" on `row` from column 2, the rest of the row blanked first;
// true for Y or y.
bool ask_numbers_correct(Console& console, int row);

void show_abort_hint(Screen& screen);
void show_abort_hint_centred(Screen& screen);
void show_main_menu_hint(Screen& screen, const GameProfile& profile);

// At `row`, column 2: `label` in reverse video and the typed number after it, the value as
// read_typed_number gives it. What an earlier answer left on the row, and a notice below it,
// are blanked first, so a number asked again never shows the refused one.
double read_labelled_number(Console& console, int row, std::string_view label);

// How a screen asks for numbers one at a time: number k (from 1) is asked at row first_row + k - 1
// after label(k), and shown_before_each runs before every question.
struct NumberEntry {
    int count = 6;
    int first_row = 7;
    std::function<std::string(int k)> label;
    std::function<void()> shown_before_each = {};
    // A typed value that asks for random numbers instead of the typed ones; 0 for none.
    int random_request = 0;
};

// How the numbers ended: all typed; abandoned by a 0 or an empty line (the caller says what that
// means: leaving the screen, or typing the numbers again from the first); random ones asked for.
enum class EntryEnd { Complete, Abandoned, RandomRequested };

// "ENTRY 3  ": the label of the entry screens' numbers.
std::string entry_label(int k);

// Reads numbers into `numbers` until it holds entry.count of them: each a whole number of
// 1..maxnum different from every number before it, those already in `numbers` included. A
// refused value beeps and is asked again at its row.
EntryEnd read_different_numbers(Console& console, int maxnum, const NumberEntry& entry,
                                std::vector<int>& numbers);

// "Press <Q> to Quit or <R> to Re-enter Last Number" in reverse video at `row`; true for Q.
bool quit_chosen_at(Console& console, int row);
// Offered after a 0 while numbers are typed one by one: R returns to the caller, which starts
// the ticket again; Q abandons the screen for the main menu.
void ask_quit_or_reenter(Console& console);

void show_menu_screen(Screen& screen, std::string_view title, int title_column,
                      const std::vector<std::string>& items);

}  // namespace varko
