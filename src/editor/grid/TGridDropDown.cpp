/*
 * A frameless pop-up window holds a TListBoxMenu whose items are "name|description" strings. The
 * list draws only the name, and the shared hint window shows the description beside the current
 * item. Open sizes the rows to the cell, places the window over the cell in screen coordinates,
 * selects the item equal to the cell text and suspends pop-up hints. Enter, a double click or
 * Escape set the accept flag and hide the window. All write-back happens in hideEvent, so any
 * hide, including Qt closing the pop-up on an outside click, takes the same path.
 */
#include "editor/grid/TGridDropDown.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/grid/TStringGrid.h"
#include "ui/HintDisplay.h"
#include "ui/HintTable.h"
#include "ui/THintWindow.h"

namespace orv::grid {
namespace {

QString NamePart(const QString& text) {
  // Example: "Alarm|Sent at once" splits into the name "Alarm" and the description "Sent at once";
  // text without a bar is all name, with an empty description.
  const auto bar = text.indexOf(QLatin1Char('|'));
  return bar < 0 ? text : text.left(bar);
}

QString DescriptionPart(const QString& text) {
  const auto bar = text.indexOf(QLatin1Char('|'));
  return bar < 0 ? QString() : text.mid(bar + 1);
}

// Owner drawing of the list's items (SG_LB_DrawItem): the focused item on the
// highlight colour with white text, the others on yellow; the name only, 2
// pixels in from the item's top-left corner.
class TItemDelegate : public QStyledItemDelegate {
 public:
  explicit TItemDelegate(TListBoxMenu* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // "Focused" here means the list's current row, not the keyboard focus.
    const bool focused = index.row() == list_->currentRow();
    const QPalette& pal = QApplication::palette();
    painter->save();
    painter->fillRect(option.rect, focused ? pal.color(QPalette::Highlight) : kEditorYellow);
    painter->setPen(focused ? QColor(Qt::white) : pal.color(QPalette::WindowText));
    painter->setFont(list_->font());
    const QFontMetrics fm(list_->font());
    painter->setClipRect(option.rect);
    // The baseline sits at ascent + 2, so the top of the text starts 2 pixels below the item's
    // top.
    painter->drawText(option.rect.topLeft() + QPoint(2, 2 + fm.ascent()), NamePart(index.data().toString()));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The row height comes from ItemHeight, which Open sets from the cell, so every row is as tall
    // as the grid's cell.
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight};
  }

 private:
  TListBoxMenu* list_;
};

}  // namespace

TListBoxMenu::TListBoxMenu(QWidget* parent) : QListWidget(parent) {
  setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new TItemDelegate(this));
  QPalette p = palette();
  p.setColor(QPalette::Base, kEditorYellow);
  setPalette(p);
}

void TListBoxMenu::mouseMoveEvent(QMouseEvent* event) {
  // SG_LB_MouseMove: only a real movement selects the item under the pointer,
  // so a list opening under a resting pointer keeps its initial selection.
  const QPoint pos = event->position().toPoint();
  // Example: the list opens with the pointer at (30, 40) and RememberedPointer is set to that
  // point. A move event still at (30, 40) is ignored; only a move to another point selects the row
  // under it.
  if (pos != RememberedPointer) {
    RememberedPointer = pos;
    const int row = indexAt(pos).row();
    if (row >= 0 && row != currentRow()) setCurrentRow(row);
  }
  event->accept();
}

TGridDropDown::TGridDropDown(TStringGrid* grid)
    : QWidget(grid, Qt::Popup | Qt::FramelessWindowHint), TGridEditor(grid), list_(new TListBoxMenu(this)) {
  hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(list_);
  // A 1x1 minimum keeps the list's own size hint from stretching the window beyond the geometry
  // Open gives it.
  list_->setMinimumSize(1, 1);  // the window's height is set by the item count alone
  QPalette p = palette();
  p.setColor(QPalette::Window, kEditorYellow);
  setPalette(p);
  setAutoFillBackground(true);
  QFont f = grid->font();
  // The list's font is one point smaller than the grid's, but never below 1 point.
  f.setPointSizeF(std::max(1.0, f.pointSizeF() - 1));
  list_->setFont(f);
  list_->Grid = grid;
  list_->installEventFilter(this);
  // Mouse clicks reach the viewport, not the list itself, so the double-click test needs this
  // second filter.
  list_->viewport()->installEventFilter(this);
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    // While the window is hidden, for example when items are loaded, no description is shown.
    if (isVisible()) ShowDescription();
  });
}

QWidget* TGridDropDown::HintWidget() { return list_; }

void TGridDropDown::SetItems(const QStringList& items) {
  list_->clear();
  list_->addItems(items);
}

void TGridDropDown::Open(int col, int row, const QString& preload) {
  (void)preload;
  col_ = col;
  row_ = row;
  ui::SetHintsSuspended(true);
  // The flag starts cleared: any hide not caused by Enter or a double click writes nothing back.
  SetAcceptFlag(false);
  const QRect cell = grid_->CellRect(col, row);
  list_->ItemHeight = cell.height() + 1;
  // Laying the items out again applies the new row height before the window is sized and scrolled.
  list_->doItemsLayout();
  const QScreen* screen = grid_->screen();
  // Without a screen, a half height of 400 pixels is assumed.
  const int halfScreen = screen ? screen->geometry().height() / 2 : 400;
  // Example: 10 items of 19 pixels give 194; many items are capped at half the screen's height.
  const int height = std::min(list_->count() * list_->ItemHeight + 4, halfScreen);
  QPoint at = grid_->viewport()->mapToGlobal(cell.topLeft());
  // Near the bottom of the work area the list opens upward, its bottom at the cell's bottom.
  if (screen && at.y() + height > screen->availableGeometry().bottom() + 1) at.ry() += cell.height() - height;
  setGeometry(at.x(), at.y(), cell.width() + 1, height);

  int selected = 0;
  const QString text = grid_->Cell(col, row);
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text() == text) {
      selected = i;
      break;
    }
  list_->setCurrentRow(selected);
  open_ = true;
  show();
  raise();
  activateWindow();
  // Taking the pointer's present position keeps the first move event, which reports no movement,
  // from changing the initial selection.
  list_->RememberedPointer = list_->viewport()->mapFromGlobal(QCursor::pos());
  list_->setFocus(Qt::PopupFocusReason);
  list_->scrollToItem(list_->currentItem());
  ShowDescription();
}

void TGridDropDown::ShowDescription() {
  ui::THintWindow& hint = ui::SharedHintWindow();
  const QListWidgetItem* item = list_->currentItem();
  const QString description = item ? DescriptionPart(item->text()) : QString();
  if (description.isEmpty()) {
    hint.ReleaseHint();
    return;
  }
  const QRect itemRect = list_->visualItemRect(item);
  // The description may be up to four list widths wide; the rectangle then gets 6 pixels of extra
  // width and 2 of height.
  QRect r = hint.CalcHintRect(4 * list_->width(), description);
  r.setWidth(r.width() + 6);
  r.setHeight(r.height() + 2);
  const QPoint origin = list_->viewport()->mapToGlobal(QPoint(0, 0));
  // The hint starts at the list's right edge, shifted by the item's left offset, with its top
  // level with the middle of the current item.
  r.moveTopLeft(
      QPoint(origin.x() + list_->width() + itemRect.left(), origin.y() + itemRect.top() + itemRect.height() / 2));
  hint.ActivateHint(r, description);
}

void TGridDropDown::Close(bool focusGrid) {
  (void)focusGrid;  // the grid always takes the focus back from the list
  if (isVisible()) hide();
}

void TGridDropDown::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hides while the list is not open, such as the one in the constructor, do nothing.
  if (!open_) return;
  open_ = false;
  // The write-back: the chosen position only when Enter accepted it; the
  // hint window and the pop-up hints are restored in every case.
  if (AcceptFlag() && OnAccept && list_->currentRow() >= 0) OnAccept(row_, list_->currentRow() + 1);
  ui::SharedHintWindow().ReleaseHint();
  ui::SetHintsSuspended(false);
  if (grid_) {
    // The pop-up was a window of its own, so the grid's window is activated again before the grid
    // gets the focus.
    grid_->activateWindow();
    grid_->setFocus(Qt::PopupFocusReason);
  }
}

bool TGridDropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Escape clears the flag, so nothing is written back; Enter and Return set it.
      SetAcceptFlag(key != Qt::Key_Escape);
      hide();
      return true;
    }
  }
  // A double click chooses the item as Enter does.
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const int row = list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
    // A double click outside any item keeps the current row and still accepts it.
    if (row >= 0) list_->setCurrentRow(row);
    SetAcceptFlag(true);
    hide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orv::grid
