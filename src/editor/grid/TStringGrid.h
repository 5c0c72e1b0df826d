#pragma once
// A string grid as the grid pages use it: row 0 is the header with the column
// titles, column 0 holds the row numbers; both are fixed (never current,
// never edited). A cell holds a text and may refer to the editor that edits
// it; the header cell of an editable column holds the column's editor or an
// editor list. Cells are never typed into: Enter, Space or a double click
// opens the cell's editor (SG_Open_Edit). Cells are drawn by one rule: the
// text before the first "|", on the colour of the row's type.

#include <QColor>
#include <QPainter>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "editor/grid/TGridEditor.h"

namespace orv::grid {

class TGridEditorList;

class TStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  // rows and cols include the header row and the number column.
  TStringGrid(int rows, int cols, QWidget* parent = nullptr);
  ~TStringGrid() override;

  int RowCount() const { return rowCount(); }
  int ColCount() const { return columnCount(); }

  // Grid kind mark (1: keys grid, 2: loops grid, 0: others); read by the tune hook only.
  int Tag = 0;

  QString Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);

  // The editor reference of a data cell; none: read-only.
  TGridEditor* CellEditor(int col, int row) const;
  void SetCellEditor(int col, int row, TGridEditor* editor);

  // The header slot of a column: a single editor, or an editor list.
  TGridEditor* ColumnEditor(int col) const;
  void SetColumnEditor(int col, TGridEditor* editor);
  TGridEditorList* ColumnList(int col) const;
  TGridEditorList* CreateColumnList(int col);
  // Every editor of every column (for hiding them all).
  std::vector<TGridEditor*> AllEditors() const;

  // The page's colour function: row -> brush of the row's data cells.
  void SetRowColor(std::function<QColor(int row)> colour) { rowColor_ = std::move(colour); }
  QColor RowColor(int row) const;
  // The brush a cell is drawn with now (light yellow for the current cell of a focused grid).
  QColor CellBrush(int col, int row) const;
  // The column's text starts half a "8" from the left edge instead of being centred.
  void SetLeftAligned(int col) { leftAligned_.insert(col); }
  bool LeftAligned(int col) const { return leftAligned_.count(col) != 0; }

  // The cell's rectangle in the grid's client (viewport) coordinates.
  QRect CellRect(int col, int row) const;
  // Sum of the row heights and the grid lines, plus the frame: the height
  // that shows every row without a scroll bar.
  int RowsHeight() const;
  // The width of n letters "Ж" in the grid's font.
  int LetterWidth(int n) const;

  // Hooks of the pages: run first when an editor opens (the keys page hides
  // its inline message), and the tune step that prepares an editor and may
  // give a preload text (empty: the cell text).
  std::function<void()> BeforeOpen;
  std::function<QString(TGridEditor* editor, int col, int row)> Tune;
  // A page that draws some cells' text itself (the keys grid masks its
  // codes): called after the cell is filled with its brush; returning true
  // means the text is drawn.
  std::function<bool(QPainter& painter, const QRect& cell, int col, int row)> PaintCellText;

  // A page whose cells may hide their text (the keys grid's codes while
  // "Скрывать коды" is ticked): true for a cell whose text must not reach a
  // screen reader.
  std::function<bool(int col, int row)> CellMasked;
  // What a screen reader is told of a cell: its name is its column and row;
  // its description is its text (unless masked) and then its hint.
  QString AccessibleName(int col, int row) const;
  QString AccessibleDescription(int col, int row) const;

  // Opens the editor of the current cell (Enter, Space, double click).
  void SG_Open_Edit();
  // Hides every visible mask edit or check list referenced from the grid's cells.
  void HideOpenEditors();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct ColumnSlot {
    TGridEditor* Editor = nullptr;
    std::unique_ptr<TGridEditorList> List;
  };
  QTableWidgetItem* Item(int col, int row) const;

  std::vector<ColumnSlot> columns_;
  std::vector<TGridEditor*> cellEditors_;  // row * cols + col; never owned
  std::function<QColor(int)> rowColor_;
  std::set<int> leftAligned_;
};

// An ordered list of alternative editors of one column; owned by the grid's
// column slot, its entries are not owned by it.
class TGridEditorList {
 public:
  void Add(TGridEditor* editor) { editors_.push_back(editor); }
  const std::vector<TGridEditor*>& Editors() const { return editors_; }

 private:
  std::vector<TGridEditor*> editors_;
};

// The colours of the rows' types.
inline const QColor kGreen{113, 255, 113};
inline const QColor kLightRed{255, 170, 170};
inline const QColor kLightBlue{170, 170, 255};
inline const QColor kCurrentCell{255, 255, 150};
inline const QColor kEditorYellow{255, 255, 0};

}  // namespace orv::grid
