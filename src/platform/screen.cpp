/*
 * Keeps a grid of styled cells with a cursor and current colours. Text goes through write, which
 * splits it at row ends and hands each piece to fill_row, while line_end moves down or scrolls.
 * Changes to the cells raise version_; locate and color alone leave it as it is.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace varko {

Screen::Screen() {
    clear();
}

void Screen::locate(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, kColumns);
}

void Screen::color(Colors colors) {
    colors_ = colors;
}

Cell Screen::blank_cell() const {
    Cell cell;
    cell.foreground = static_cast<std::uint8_t>(colors_.foreground & 15);
    cell.background = static_cast<std::uint8_t>(colors_.background & 7);
    // Foreground 23 gives colour 7 (23 & 15) with blink on, as 23 & 16 is not zero.
    cell.blink = (colors_.foreground & 16) != 0;
    return cell;
}

// Fills `count` cells of the current row from the cursor, which must have room for them.
void Screen::fill_row(std::string_view text, std::size_t count, const Cell& style) {
    Cell* cell = &cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)];
    if (text.empty()) {
        Cell blank = style;
        blank.ch = ' ';
        std::fill_n(cell, count, blank);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            Cell written = style;
            written.ch = text[i];
            cell[i] = written;
        }
    }
    // Filling through column 80 leaves 81 here, the pending wrap that write resolves before its
    // next character.
    column_ += static_cast<int>(count);
}

void Screen::write(std::string_view text) {
    const Cell style = blank_cell();
    while (!text.empty()) {
        // Wrapping is deferred until a character actually needs the next row, so a text that
        // ends exactly at column 80 followed by a line end moves down one row, not two.
        if (column_ > kColumns) line_end();
        const std::size_t count =
            std::min(text.size(), static_cast<std::size_t>(kColumns - column_ + 1));
        fill_row(text, count, style);
        text.remove_prefix(count);
    }
    ++version_;
}

void Screen::line_end() {
    column_ = 1;
    if (row_ == kRows) {
        scroll_up();
    } else {
        ++row_;
    }
    ++version_;
}

void Screen::scroll_up() {
    // Rows move in ascending order, so each is read before it is overwritten.
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(blank_cell());
}

void Screen::clear() {
    for (auto& row : cells_)
        row.fill(blank_cell());
    row_ = 1;
    column_ = 1;
    ++version_;
}

void Screen::blank(int row, int column, int count) {
    // Clamped first, so column_ is at most 80 and the room below is at least 1: column 78 leaves
    // room for 3.
    locate(row, column);
    // Blanking never wraps onto the next row.
    count = std::clamp(count, 0, kColumns - column_ + 1);
    fill_row({}, static_cast<std::size_t>(count), blank_cell());
    ++version_;
}

std::string_view up_to_row_end(std::string_view text, int column) {
    const int room = std::max(0, kColumns + 1 - column);
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(room)));
}

void Screen::put(int row, int column, std::string_view text, Colors style) {
    // Must come before locate, which would clamp 81 to 80 and let the text overwrite the last cell
    // of a full row.
    if (column > kColumns) return;
    const Colors before = colors_;
    locate(row, column);
    color(style);
    write(up_to_row_end(text, column_));
    color(before);
}

const Cell& Screen::cell(int row, int column) const {
    return cells_[std::clamp(row, 1, kRows) - 1][std::clamp(column, 1, kColumns) - 1];
}

std::string Screen::row_text(int row) const {
    std::string text;
    for (const Cell& cell : cells_[std::clamp(row, 1, kRows) - 1])
        text += cell.ch;
    return text;
}

void Screen::show_again(const Screen& earlier) {
    const std::uint64_t version = version_;
    *this = earlier;
    // The copy also brings in the earlier version number, which a terminal may already have
    // presented; counting on from the newer one makes the change noticeable.
    version_ = version + 1;
}

}  // namespace varko
