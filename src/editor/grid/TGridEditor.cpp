#include "editor/grid/TGridEditor.h"

#include <QWidget>

#include "editor/grid/TStringGrid.h"
#include "ui/HintDisplay.h"
#include "ui/HintTable.h"

namespace orv::grid {
namespace {

bool g_accept = false;

}  // namespace

bool AcceptFlag() { return g_accept; }
void SetAcceptFlag(bool on) { g_accept = on; }

void TGridEditor::SetHint(int number) {
  ui::Set_Hint(HintWidget(), number);
  if (!grid_) return;
  // The columns that hold this editor show its hint over their cells.
  for (int col = 1; col < grid_->ColCount(); ++col) {
    bool holds = grid_->ColumnEditor(col) == this;
    if (const TGridEditorList* list = grid_->ColumnList(col))
      for (const TGridEditor* e : list->Editors()) holds = holds || e == this;
    if (holds) ui::SetColumnEditor(grid_, col, HintWidget());
  }
}

void TGridEditor::PlaceOverCell(int col, int row) {
  QWidget* w = Widget();
  const QRect r = grid_->CellRect(col, row);
  // The editor's parent is the grid's parent, so the cell is mapped there;
  // one more pixel each way covers the cell's grid lines.
  const QPoint topLeft = grid_->viewport()->mapTo(w->parentWidget(), r.topLeft());
  w->setGeometry(topLeft.x(), topLeft.y(), r.width() + 1, r.height() + 1);
  w->raise();  // above the grid
}

}  // namespace orv::grid
