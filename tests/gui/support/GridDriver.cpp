/*
 * Drives grid cells through the same mouse and key events an operator produces. ClickCell scrolls
 * the cell into view and clicks its centre. OpenCell adds Enter and returns whichever editor the
 * grid then reports open. ChooseInCell and TypeInCell build on OpenCell and check the editor's
 * kind before casting to the drop-down or the mask edit. When the kind is wrong, they close the
 * editor with Close(true) and return false.
 */
#include "support/GridDriver.h"

#include <QTest>

#include "editor/grid/GridEditors.h"
#include "support/MainWindowHarness.h"

namespace orv::testing {

using grid::EditorKind;

QString NameOf(const QString& choiceText) {
  // For choice text "Name|detail" this yields "Name"; text without a bar is returned whole.
  const auto bar = choiceText.indexOf(QLatin1Char('|'));
  return bar < 0 ? choiceText : choiceText.left(bar);
}

void ClickCell(grid::TStringGrid* grid, int col, int row) {
  // Scrolling comes first so that the click at the cell's centre lands on a visible cell.
  grid->scrollToItem(grid->item(row, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
  grid->setFocus();
}

grid::TGridEditor* OpenCell(grid::TStringGrid* grid, int col, int row) {
  ClickCell(grid, col, row);
  QTest::keyClick(grid, Qt::Key_Return);
  // Returns the first editor in AllEditors that reports itself open, or null when Enter opened
  // none.
  for (grid::TGridEditor* e : grid->AllEditors())
    if (e->IsOpen()) return e;
  return nullptr;
}

bool ChooseInCell(grid::TStringGrid* grid, int col, int row, const QString& name, int closeKey) {
  grid::TGridEditor* editor = OpenCell(grid, col, row);
  if (!editor || editor->Kind() != EditorKind::DropDown) {
    if (editor) editor->Close(true);
    return false;
  }
  auto* list = static_cast<grid::TGridDropDown*>(editor)->List();
  int target = -1;
  // The loop does not stop at a match, so with duplicate names the last one is chosen.
  for (int i = 0; i < list->count(); ++i)
    if (NameOf(list->item(i)->text()) == name) target = i;
  if (target < 0) {
    QTest::keyClick(list, Qt::Key_Escape);
    return false;
  }
  while (list->currentRow() < target) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentRow() > target) QTest::keyClick(list, Qt::Key_Up);
  // The arrow keys above leave the list's current row on the target, so closeKey commits that
  // item.
  QTest::keyClick(list, static_cast<Qt::Key>(closeKey));
  return true;
}

bool TypeInCell(grid::TStringGrid* grid, int col, int row, const QString& text, int closeKey) {
  grid::TGridEditor* editor = OpenCell(grid, col, row);
  if (!editor || editor->Kind() != EditorKind::MaskEdit) {
    if (editor) editor->Close(true);
    return false;
  }
  auto* edit = static_cast<grid::TGridMaskEdit*>(editor);
  // The field is cleared with End and then Backspace, key by key, so the editor handles each
  // deletion as typed input.
  QTest::keyClick(edit, Qt::Key_End);
  while (!edit->text().isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  TypeText(edit, text);
  QTest::keyClick(edit, static_cast<Qt::Key>(closeKey));
  return true;
}

}  // namespace orv::testing
