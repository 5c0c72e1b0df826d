#pragma once
// What every grid cell editor shares: its kind, its grid (the editor's Tag),
// the cell it was opened for, and opening and closing. The editors are laid
// over a cell of a TStringGrid, edit its value there, and on closing hand the
// value to the page's save operation when the accept flag is set.

#include <QRect>
#include <QString>

class QWidget;

namespace orv::grid {

class TStringGrid;
class TGridEditor;

// The grid's side of an editor's work, defined with the grid (TStringGrid.cpp)
// so that an editor knows its grid by name only: where an editor laid over
// cell (col, row) goes, in the coordinates of the editor's parent (one pixel
// more each way covers the cell's grid lines), and showing an editor's hint
// over the cells of every column that holds it.
QRect EditorGeometryOver(const TStringGrid& grid, const QWidget& editorParent, int col, int row);
void ShowHintOnEditorColumns(TStringGrid& grid, const TGridEditor& editor, QWidget* hintWidget);

// The classes of editor a column can hold; SG_Edit_Enable and SG_Edit_Get
// match on these.
enum class EditorKind { MaskEdit, DropDown, CheckList };

// The accept flag, one for the whole window (only one editor is open at a
// time): set when a text editor or check list opens, cleared when a drop-down
// list opens, cleared by Escape, set by Enter in a drop-down list.
bool AcceptFlag();
void SetAcceptFlag(bool on);

class TGridEditor {
 public:
  explicit TGridEditor(TStringGrid* grid) : grid_(grid) {}
  virtual ~TGridEditor() = default;
  TGridEditor(const TGridEditor&) = delete;
  TGridEditor& operator=(const TGridEditor&) = delete;

  virtual EditorKind Kind() const = 0;
  virtual QWidget* Widget() = 0;
  // The control that carries the editor's hint (the inner list of a drop-down window).
  virtual QWidget* HintWidget() { return Widget(); }
  TStringGrid* Grid() const { return grid_; }

  // Opens over cell (col, row); the preload text, when not empty, is shown in
  // place of the cell text (mask edits only).
  virtual void Open(int col, int row, const QString& preload) = 0;
  virtual bool IsOpen() const = 0;
  // Closes as Enter would (the accept flag decides whether the value is
  // stored); the grid takes the focus when focusGrid is true.
  virtual void Close(bool focusGrid) = 0;

  // The hint of the editor (hint table number); the column's hint follows it.
  void SetHint(int number);

  int EditedRow() const { return row_; }
  int EditedColumn() const { return col_; }

 protected:
  // Places the widget exactly over the cell, in the coordinates of the grid's parent.
  void PlaceOverCell(int col, int row);

  TStringGrid* grid_;
  int col_ = 0;
  int row_ = 0;
};

}  // namespace orv::grid
