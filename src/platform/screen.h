// The 25 x 80 text screen every screen of the program draws on. It holds a character and a PC
// text attribute per cell, the cursor and the current colours, and implements the console
// semantics once: placing the cursor, writing with wrap at column 80, line ends that scroll at
// the bottom, clearing in the current colours and blanking part of a row. Terminals only show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varko {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A PC text attribute: foreground 0-15 plus 16 for blink, background 0-7.
struct Colors {
    int foreground = 7;
    int background = 0;
    friend bool operator==(const Colors&, const Colors&) = default;
};

inline constexpr Colors kNormal{7, 0};
inline constexpr Colors kReverse{0, 7};
inline constexpr Colors kBlinking{23, 0};
inline constexpr Colors kBigWinner{30, 2};  // blinking bright yellow on green

struct Cell {
    char ch = ' ';
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-7
    bool blink = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The part of `text` that fits between `column` and the row's end.
std::string_view up_to_row_end(std::string_view text, int column);

class Screen {
  public:
    Screen();

    // Rows and columns count from 1; out-of-range positions are clamped onto the screen.
    void locate(int row, int column);
    void color(Colors colors);
    void write(std::string_view text);
    void line_end();
    void clear();
    void blank(int row, int column, int count);
    // The writer every screen draws with: `text` at row/column in `style`, cut where the row
    // ends (a name from a file never wraps onto the rows below), the colours in use before
    // restored. The cursor stands after the text; a column past 80 writes nothing.
    void put(int row, int column, std::string_view text, Colors style = kNormal);
    // The same from the cursor on, for a line made of parts in several styles.
    void put(std::string_view text, Colors style = kNormal) { put(row_, column_, text, style); }
    // Shows `earlier` again, cells, cursor and colours, as a change like any other.
    void show_again(const Screen& earlier);

    int row() const { return row_; }
    // The column the next character goes to; 81 while a wrap is pending after column 80.
    int column() const { return column_; }
    Colors colors() const { return colors_; }
    const Cell& cell(int row, int column) const;

    // The characters of one row, trailing blanks kept (80 characters).
    std::string row_text(int row) const;
    // Bumped by every change, so a terminal can skip presenting an unchanged screen.
    std::uint64_t version() const { return version_; }

  private:
    // The first `count` characters of `text`, or `count` blanks when it is empty.
    void fill_row(std::string_view text, std::size_t count, const Cell& style);
    void scroll_up();
    Cell blank_cell() const;

    std::array<std::array<Cell, kColumns>, kRows> cells_{};
    int row_ = 1;
    int column_ = 1;
    Colors colors_ = kNormal;
    std::uint64_t version_ = 0;
};

}  // namespace varko
