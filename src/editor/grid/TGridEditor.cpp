#include "editor/grid/TGridEditor.h"

#include <QWidget>

#include "ui/HintTable.h"

namespace orv::grid {
namespace {

bool g_accept = false;

}  // namespace

bool AcceptFlag() { return g_accept; }
void SetAcceptFlag(bool on) { g_accept = on; }

void TGridEditor::SetHint(int number) {
  ui::Set_Hint(HintWidget(), number);
  if (grid_) ShowHintOnEditorColumns(*grid_, *this, HintWidget());
}

void TGridEditor::PlaceOverCell(int col, int row) {
  QWidget* w = Widget();
  // The editor's parent is the grid's parent, so the cell is mapped there.
  w->setGeometry(EditorGeometryOver(*grid_, *w->parentWidget(), col, row));
  w->raise();  // above the grid
}

}  // namespace orv::grid
