/*
 * The list is a child widget of the page laid over a grid cell, not a separate window. Open places
 * it and sizes it to its items. It then marks the items from the cell's text through
 * Set_CheckListBox and installs an application-wide event filter. Close removes the filter, passes
 * the marked numbers to OnAccept while the accept flag is set, and hides the list. Open sets that
 * flag, so the keys, a focus loss and a click outside all lead to the write-back. Item numbers are
 * 1-based positions.
 */
#include "editor/grid/TGridCheckList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "editor/grid/TStringGrid.h"
#include "editor/rules/NumberSet.h"
#include "ui/TextCodec.h"

namespace orv::grid {

TGridCheckList::TGridCheckList(TStringGrid* grid, QWidget* parent)
    : QListWidget(parent ? parent : grid->parentWidget()), TGridEditor(grid) {
  hide();
  QPalette p = palette();
  p.setColor(QPalette::Base, kEditorYellow);
  setPalette(p);
  if (grid) setFont(grid->font());
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TGridCheckList::SetItems(const QStringList& items) {
  clear();
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, this);
    // Items are not editable: their text stays fixed and only their check state changes.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

std::vector<int> TGridCheckList::Marked() const {
  std::vector<int> marked;
  for (int i = 0; i < count(); ++i)
    if (item(i)->checkState() == Qt::Checked) marked.push_back(i + 1);
  return marked;
}

void TGridCheckList::SetMarked(int number, bool on) {
  // QListWidget::item gives null outside 0..count-1, so number 0 or a number past the last item is
  // ignored.
  if (QListWidgetItem* it = item(number - 1)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TGridCheckList::IsMarked(int number) const {
  const QListWidgetItem* it = item(number - 1);
  return it && it->checkState() == Qt::Checked;
}

// An empty list falls back to the font's height, so the sizing in Open still gets a positive row
// height.
int TGridCheckList::ItemHeight() const { return count() > 0 ? sizeHintForRow(0) : fontMetrics().height(); }

void TGridCheckList::Open(int col, int row, const QString& preload) {
  (void)preload;
  if (!grid_) return;
  col_ = col;
  row_ = row;
  PlaceOverCell(col, row);
  if (openWidth_ > width()) {
    // Centred on the cell as far as the page allows.
    const int w = std::min(openWidth_, parentWidget()->width());
    // Example: the cell is 60 wide, openWidth_ is 120 and the page is 400 wide. Then w = 120, and
    // left = x - 30, clamped to 0..280, so the list never leaves the page.
    const int left = std::clamp(x() - (w - width()) / 2, 0, parentWidget()->width() - w);
    setGeometry(left, y(), w, height());
  }
  SetAcceptFlag(true);
  const QRect cell = grid_->CellRect(col, row);
  const int parentHeight = parentWidget()->height();
  // The list is 4 pixels taller than its rows and is capped at half of the page height left over
  // beside the cell. Example: page 500, cell 20, so the cap is 240; 30 items of 18 pixels would
  // need 544, which drops to 240.
  int height = count() * ItemHeight() + 4;
  const int limit = (parentHeight - cell.height()) / 2;
  if (limit < height) height = limit;
  int top = y();
  // Near the page's bottom the list grows upward, its bottom level with the cell's bottom.
  if (top + height > parentHeight) top = top + cell.height() - height;
  setGeometry(x(), top, width(), height);
  Set_CheckListBox(grid_->Cell(col, row), QStringLiteral(","), this, QStringLiteral("-"));
  open_ = true;
  // The application-wide filter sees mouse presses on every widget, which is how a click anywhere
  // else closes the list; Close removes it again.
  qApp->installEventFilter(this);
  show();
  raise();
  // A current row gives the keyboard a starting item, so Space can toggle at once.
  if (count() > 0 && currentRow() < 0) setCurrentRow(0);
  setFocus(Qt::OtherFocusReason);
}

void TGridCheckList::Close(bool focusGrid) {
  // open_ is cleared before the focus moves, because giving the grid focus causes a focus-out that
  // calls Close again; the guard makes that second call return at once.
  if (!open_) return;
  open_ = false;
  qApp->removeEventFilter(this);
  if (AcceptFlag() && grid_ && OnAccept) OnAccept(row_, Marked());
  if (focusGrid && grid_) grid_->setFocus(Qt::OtherFocusReason);
  hide();
}

void TGridCheckList::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape both close the list and keep its marks.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Close(true);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void TGridCheckList::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click below the last item toggles the current item instead.
  const int row = indexAt(event->position().toPoint()).row();
  if (row >= 0) setCurrentRow(row);
  if (QListWidgetItem* it = currentItem())
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  event->accept();
}

void TGridCheckList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  // Losing the focus to another window or to a pop-up leaves the list open; any other loss closes
  // it without moving the focus back to the grid.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) Close(false);
}

bool TGridCheckList::eventFilter(QObject* watched, QEvent* event) {
  if (open_ && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      !QApplication::activePopupWidget()) {  // a menu of the editor itself is not outside
    const auto* me = static_cast<QMouseEvent*>(event);
    // The press is tested in the list's own coordinates, so presses on the list or its viewport
    // keep it open.
    if (!rect().contains(mapFromGlobal(me->globalPosition().toPoint()))) Close(true);
  }
  return QListWidget::eventFilter(watched, event);
}

void Set_CheckListBox(const QString& text, const QString& separator, TGridCheckList* list, const QString& range) {
  // Only the first character of each separator is used, as Latin-1; an empty one falls back to ','
  // or '-'. The loop below expects marks to hold at least count() entries.
  const std::vector<bool> marks =
      rules::NumberSetMarks(ui::ToCp1251(text), list->count(), separator.isEmpty() ? ',' : separator[0].toLatin1(),
                            range.isEmpty() ? '-' : range[0].toLatin1());
  for (int i = 0; i < list->count(); ++i) list->SetMarked(i + 1, marks[static_cast<std::size_t>(i)]);
}

}  // namespace orv::grid
