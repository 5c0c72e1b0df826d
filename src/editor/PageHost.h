#pragma once
// What a page of the editor may ask of the window that holds it. Pages know
// this interface only, never the window's class, so a page can be read, built
// and changed on its own.
//
// An effect of one page on another (a switch on one page that changes a
// control of another) is a named notification: the page that causes it calls
// the host's Notify... function, and the host passes it to every page built so
// far through TPage's handler of the same name without "Notify"
// (NotifyKeyCaptionChanged: KeyCaptionChanged), which the affected page
// overrides. A new cross-page effect adds one Notify... function here, its
// handler in TPage, and the override in the page it affects.

#include <optional>

#include "editor/rules/PageOrder.h"
#include "editor/rules/SubCheck.h"

class QLabel;
class QWidget;

namespace orv {

class T_Command_DEVICE;
class TOneWireReader;
class TUpDown;

class PageHost {
 public:
  // The configuration being edited.
  virtual T_Command_DEVICE& Device() = 0;
  // The validation protocol over one page's sub-checks (error window,
  // default, going to the control); false when the operator stops.
  virtual bool RunPageCheck(const rules::SubChecks& checks) = 0;

  // Focus behaviour shared by every page: a watched control is highlighted
  // while it has the focus and recorded as its page's last focus (a secret
  // one is masked while it has not); a watched label focuses its buddy when
  // clicked; pressing up-down arrows focuses their field.
  virtual void WatchControl(QWidget* control, std::optional<rules::PageId> page, bool secret = false) = 0;
  virtual void WatchLabel(QLabel* label) = 0;
  virtual void Event_UpDownMouseDown(TUpDown* arrows) = 0;

  // The iButton reader, which types a fob's code into its target editor.
  virtual TOneWireReader& OneWireReader() = 0;
  // The status line, which the Common page places at its top.
  virtual QLabel* StatusLine() const = 0;

  // Cross-page effects.
  // The GPRS or the LAN page switched its IP channel on or off.
  virtual void NotifyIPChannelSwitched(bool on) = 0;
  // The Keys page changed key `key`'s name or mode, and so its caption.
  virtual void NotifyKeyCaptionChanged(int key) = 0;
  // The SMS page drew the configuration's SMS control rule.
  virtual void NotifySmsControlRuleDrawn(int rule) = 0;

 protected:
  ~PageHost() = default;
};

}  // namespace orv
