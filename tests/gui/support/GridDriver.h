#pragma once
// Drives a page grid as the operator does: a click on the cell, Enter to
// open its editor, keys in the editor, Enter or Escape to close it.

#include <QString>

namespace orv::grid {
class TStringGrid;
class TGridEditor;
}  // namespace orv::grid

namespace orv::testing {

// Clicks the cell (making it current and focusing the grid).
void ClickCell(grid::TStringGrid* grid, int col, int row);
// Clicks the cell and presses Enter; returns the editor that opened, or null.
grid::TGridEditor* OpenCell(grid::TStringGrid* grid, int col, int row);
// Opens the cell's drop-down list, moves to the item whose name (the text
// before "|") is `name` with the arrow keys and presses `closeKey`. False when
// no drop-down opened or the list has no such item (the list is then closed with Escape).
bool ChooseInCell(grid::TStringGrid* grid, int col, int row, const QString& name, int closeKey = 0x01000004);
// Opens the cell's text editor, clears it, types the text and presses `closeKey`.
bool TypeInCell(grid::TStringGrid* grid, int col, int row, const QString& text, int closeKey = 0x01000004);
// The names of the current list items (text before "|").
QString NameOf(const QString& choiceText);

}  // namespace orv::testing
