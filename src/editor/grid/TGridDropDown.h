#pragma once
// The drop-down list of a grid cell: a borderless pop-up window whose client
// area is a list (TListBoxMenu) of name|description items. It opens at the
// cell with the cell's item selected (or the first), shows the selected
// item's description in the shared hint window, and switches the pop-up hints
// off while open. Enter chooses (sets the accept flag), Escape or a click
// elsewhere closes without storing; hiding always runs the write-back.

#include <QListWidget>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "editor/grid/TGridEditor.h"

namespace orv::grid {

// The inner list: owner-drawn items of a fixed height; the pointer moving
// over it selects the item under it.
class TListBoxMenu : public QListWidget {
  Q_OBJECT
 public:
  explicit TListBoxMenu(QWidget* parent);
  int ItemHeight = 16;
  // The pointer position remembered in list coordinates (SG_LB_MouseMove).
  QPoint RememberedPointer;
  // The grid of the list (the list's Tag).
  TStringGrid* Grid = nullptr;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

class TGridDropDown : public QWidget, public TGridEditor {
  Q_OBJECT
 public:
  explicit TGridDropDown(TStringGrid* grid);

  EditorKind Kind() const override { return EditorKind::DropDown; }
  QWidget* Widget() override { return this; }
  QWidget* HintWidget() override;
  void Open(int col, int row, const QString& preload) override;
  bool IsOpen() const override { return isVisible(); }
  void Close(bool focusGrid) override;

  TListBoxMenu* List() const { return list_; }  // the window's Tag
  // Items as complete texts (name|description).
  void SetItems(const QStringList& items);

  // The page's write-back: the edited row and the chosen position (item index
  // + 1), called when the window hides with the accept flag set.
  std::function<void(int row, int position)> OnAccept;

  // The description of the selected item beside the list, in the shared hint window.
  void ShowDescription();

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TListBoxMenu* list_;
  bool open_ = false;
};

}  // namespace orv::grid
