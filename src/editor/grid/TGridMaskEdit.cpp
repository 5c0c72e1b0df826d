/*
 * The one-line cell editor. Open places it over the cell, sets the accept flag, loads the preload
 * or cell text and installs an application-wide event filter. Close can be reached from Enter or
 * Escape, from the focus leaving, from selecting another cell or from a press outside the editor.
 * It runs OnLeave and then, when the accept flag is set, OnAccept. The open_ flag lets only the
 * first of these paths do the work. SetInputClass replaces the character filter and passes it the
 * stored limit, so swapping classes keeps the limit.
 */
#include "editor/grid/TGridMaskEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/TInputFilter.h"
#include "editor/grid/TStringGrid.h"

namespace orv::grid {

// An empty text gives 0; any other text goes through QString::toInt, which also gives 0 when the
// text is not a number.
int DigitValue(const QString& text) { return text.isEmpty() ? 0 : text.toInt(); }

TGridMaskEdit::TGridMaskEdit(TStringGrid* grid, rules::InputClass cls)
    : QLineEdit(grid->parentWidget()), TGridEditor(grid) {
  hide();
  QFont f = grid->font();
  f.setBold(true);
  setFont(f);
  setFrame(false);
  QPalette p = palette();
  p.setColor(QPalette::Base, kEditorYellow);
  setPalette(p);
  // This runs once here so filter_ is never null afterwards; SetLimit and InputClass depend on
  // that.
  SetInputClass(cls);
  // Typed letters are made capitals; a cell's value is opened as it is.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Only user edits reach this handler; setText moves the caret to the end, so it is put back
    // (typing "a" at position 2 leaves the caret at 3).
    if (upper_ && text != text.toUpper()) {
      const int caret = cursorPosition();
      setText(text.toUpper());
      setCursorPosition(caret);
    }
  });
}

void TGridMaskEdit::SetInputClass(rules::InputClass cls) {
  // The old filter is deleted before the new one is attached; the new one receives limit_, so a
  // class swap keeps the limit.
  delete filter_;
  filter_ = TInputFilter::Attach(this, cls);
  filter_->SetLimit(limit_);
}

void TGridMaskEdit::SetLimit(int limit) {
  limit_ = limit;
  filter_->SetLimit(limit);
}

rules::InputClass TGridMaskEdit::InputClass() const { return filter_->Class(); }

void TGridMaskEdit::SetUpperCase(bool on) { upper_ = on; }

void TGridMaskEdit::Open(int col, int row, const QString& preload) {
  col_ = col;
  row_ = row;
  PlaceOverCell(col, row);
  // Setting the flag on opening means every close stores the value except one after Escape.
  SetAcceptFlag(true);
  // A preload of "12" opens with "12" whatever the cell holds; an empty preload opens the cell
  // text.
  setText(preload.isEmpty() ? grid_->Cell(col, row) : preload);
  open_ = true;
  // The filter watches the whole application so a press anywhere can be seen; Close removes it.
  qApp->installEventFilter(this);
  show();
  setFocus(Qt::OtherFocusReason);
}

void TGridMaskEdit::Close(bool focusGrid) {
  // Enter calls Close(true), and moving the focus to the grid then triggers focusOutEvent and
  // Close(false); open_ is already false, so that second call returns here.
  if (!open_) return;
  open_ = false;
  qApp->removeEventFilter(this);
  if (OnLeave) OnLeave();
  if (AcceptFlag() && grid_ && OnAccept) OnAccept(row_, text());
  if (focusGrid && grid_) grid_->setFocus(Qt::OtherFocusReason);
  hide();
}

void TGridMaskEdit::keyPressEvent(QKeyEvent* event) {
  // Escape clears the flag before Close, so OnAccept is skipped.
  if (event->key() == Qt::Key_Escape) SetAcceptFlag(false);
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Close(true);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TGridMaskEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (open_ && OnEnter) OnEnter();
}

void TGridMaskEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The window losing activation or the editor's own context menu is not the
  // focus leaving the editor.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) Close(false);
}

bool TGridMaskEdit::eventFilter(QObject* watched, QEvent* event) {
  // A press anywhere outside the open editor closes it as Enter would.
  if (open_ && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      !QApplication::activePopupWidget()) {  // a menu of the editor itself is not outside
    const auto* me = static_cast<QMouseEvent*>(event);
    // The press point is mapped from global coordinates into the editor; any point outside its
    // rectangle closes the editor and gives the grid the focus.
    if (!rect().contains(mapFromGlobal(me->globalPosition().toPoint()))) Close(true);
  }
  // The event is always passed on, so the press still reaches its target.
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace orv::grid
