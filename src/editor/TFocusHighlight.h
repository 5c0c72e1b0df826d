#pragma once
// The focus behaviour shared by every page and the file list: the control
// with the focus and the labels whose buddy it is are painted yellow until it
// loses the focus; a secret field shows "*" for each character while it does
// not have the focus; a click on a label focuses its control; pressing
// up-down arrows focuses their field.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "editor/rules/PageOrder.h"

class QLabel;
class QWidget;

namespace orv {

class TUpDown;

class TFocusHighlight : public QObject {
 public:
  // window: where the labels of a control are looked for. pageEntered: a
  // control registered with a page got the focus (the window records the
  // page's last focus and calls Enter).
  TFocusHighlight(QWidget* window, std::function<void(rules::PageId, QWidget*)> pageEntered);

  void WatchControl(QWidget* control, std::optional<rules::PageId> page, bool secret);
  void WatchLabel(QLabel* label);
  void Forget();  // the window is closing down: no control is watched any more

  void Enter(QWidget* control);
  void Exit(QWidget* control);
  // Leaving a secret field masks it again.
  void PassExit(QWidget* control);
  // A masked field shows its text while it has the focus.
  static void Unmask(QWidget* control);
  void LabelClick(QLabel* label);
  static void UpDownMouseDown(TUpDown* arrows);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Watched {
    std::optional<rules::PageId> page;
    bool secret;
  };

  QWidget* window_;
  std::function<void(rules::PageId, QWidget*)> pageEntered_;
  std::map<QWidget*, Watched> watched_;
  std::vector<QPointer<QWidget>> highlighted_;
};

}  // namespace orv
