#pragma once
// The check list of a grid cell (sets of partitions or keys): laid over the
// cell, at most half the page high, opening upward near the page's bottom,
// with the cell's number-set text marked. Enter and Escape both close it and
// keep the marks; Space and a double click toggle the current item.

#include <QListWidget>
#include <QStringList>
#include <functional>
#include <vector>

#include "editor/grid/TGridEditor.h"

namespace orv::grid {

class TGridCheckList : public QListWidget, public TGridEditor {
  Q_OBJECT
 public:
  // grid may be null for a free-standing list (it then has no cell to open over).
  TGridCheckList(TStringGrid* grid, QWidget* parent);

  EditorKind Kind() const override { return EditorKind::CheckList; }
  QWidget* Widget() override { return this; }
  void Open(int col, int row, const QString& preload) override;
  bool IsOpen() const override { return open_; }
  void Close(bool focusGrid) override;

  void SetItems(const QStringList& items);
  // The numbers (1-based item positions) of the marked items, ascending.
  std::vector<int> Marked() const;
  void SetMarked(int item, bool on);
  bool IsMarked(int item) const;
  int ItemHeight() const;
  // A width wider than the cell for the next openings (0: the cell's): the
  // list then reaches further left and right, within the page.
  void SetOpenWidth(int width) { openWidth_ = width; }

  // The page's write-back: the edited row and the marked items, called when
  // the list closes with the accept flag set.
  std::function<void(int row, const std::vector<int>& marked)> OnAccept;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool open_ = false;
  int openWidth_ = 0;
};

// Marks the items of the list from a number-set text ("1,3-4"); every other mark is cleared.
void Set_CheckListBox(const QString& text, const QString& separator, TGridCheckList* list, const QString& range);

}  // namespace orv::grid
