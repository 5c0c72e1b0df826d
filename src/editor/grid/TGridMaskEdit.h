#pragma once
// The one-line text editor of a grid cell (phone, digit, hex and text edits):
// yellow, bold, in the grid's font, with the character filter of its kind.
// Enter accepts, Escape cancels (both give the grid the focus and hide the
// editor); a press outside the editor, selecting another cell or the focus
// leaving closes it and stores the value (the accept flag stays set).

#include <QLineEdit>
#include <functional>

#include "editor/grid/TGridEditor.h"
#include "editor/rules/InputClass.h"

namespace orv {
class TInputFilter;
}

namespace orv::grid {

class TGridMaskEdit : public QLineEdit, public TGridEditor {
  Q_OBJECT
 public:
  TGridMaskEdit(TStringGrid* grid, rules::InputClass cls);

  EditorKind Kind() const override { return EditorKind::MaskEdit; }
  QWidget* Widget() override { return this; }
  void Open(int col, int row, const QString& preload) override;
  bool IsOpen() const override { return open_; }
  void Close(bool focusGrid) override;

  // The key filter of the editor (the keys page swaps hex for hex-and-star).
  void SetInputClass(rules::InputClass cls);
  // The most characters typing may give the editor (0: no limit); a cell's
  // longer value is still opened and kept whole.
  void SetLimit(int limit);
  int Limit() const { return limit_; }
  rules::InputClass InputClass() const;
  // Letters typed or pasted become capitals (the hex edit).
  void SetUpperCase(bool on);

  // The page's write-back: called with the edited row and the text when the
  // editor closes with the accept flag set.
  std::function<void(int row, const QString& text)> OnAccept;
  // Called when the editor receives the focus and when it loses it (before the write-back).
  std::function<void()> OnEnter;
  std::function<void()> OnLeave;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TInputFilter* filter_ = nullptr;
  int limit_ = 0;
  bool open_ = false;
  bool upper_ = false;
};

// A digit column reads an empty text as 0.
int DigitValue(const QString& text);

}  // namespace orv::grid
