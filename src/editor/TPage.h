#pragma once
// One editable page of the main window: it builds its controls on its tab,
// loads them from the edited configuration (Redraw), stores them into it
// (UnLoad) and checks it (Check: the page's rules through the window's
// validation protocol). TFormMain calls pages in the orders of
// rules/PageOrder.h. A new page:
//  - derives from TPage, builds its controls on Tab() in its constructor
//    (AddRow / MakeLabel / Watch give hints, filters, label focus controls,
//    highlighting and the page's last-focus slot), and overrides Redraw and
//    UnLoad (and Entered for a control with its own enter behaviour);
//  - is created in TFormMain::BuildTabs into its slot of the page array;
//    it talks to the window through PageHost only (Host()), and reaches
//    another page through a named notification (PageHost.h);
//  - puts its sub-checks in rules/ (orvcore) and returns them from
//    RulesOfPage in rules/AllRules.cpp; Check then runs them after the
//    sub-checks of the page's fields (rules/FieldTable.h), and orvcfg-cli
//    check runs the same list.

#include <QPointer>
#include <QString>
#include <string>

#include "editor/rules/InputClass.h"
#include "editor/rules/PageOrder.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace orv {

class PageHost;
class T_Command_DEVICE;
class TUpDown;

// One row of a page: label-before, field, up-down arrows, label-after.
struct TFieldRow {
  QLabel* Before = nullptr;
  QLineEdit* Field = nullptr;
  TUpDown* Arrows = nullptr;
  QLabel* After = nullptr;

  void SetEnabled(bool enabled) const;
  // Shows a number and gives the arrows the range and position.
  void SetNumber(int value, int lo, int hi) const;
  int Number() const;  // an empty field gives 0
};

class TPage {
 public:
  TPage(PageHost& host, rules::PageId id, QWidget* tab);
  virtual ~TPage() = default;
  TPage(const TPage&) = delete;
  TPage& operator=(const TPage&) = delete;

  rules::PageId Id() const { return id_; }
  QWidget* Tab() const { return tab_; }

  virtual void Redraw() = 0;
  virtual void UnLoad() = 0;
  // Runs the page's rules (rules/AllRules.h) through the validation protocol;
  // a page's Check_<Page> routine is this, under the name the page table gives it.
  bool Check();

  // Called by the page's enter handler after the window's own enter handling.
  virtual void Entered(QWidget* control) { (void)control; }

  // The control that last received the focus on this page (the last-focus slot).
  QPointer<QWidget> LastFocus;
  // The show handler: refocuses the slot's control when it can still take the focus.
  void Show();

  // Notifications from other pages, passed on by the host (PageHost.h) to
  // every page built; a page overrides those that change its controls.
  virtual void IPChannelSwitched(bool on) { (void)on; }
  virtual void KeyCaptionChanged(int key) { (void)key; }
  virtual void SmsControlRuleDrawn(int rule) { (void)rule; }

 protected:
  T_Command_DEVICE& Device();
  PageHost& Host() { return host_; }

  // Builders shared by the pages. Every control is watched by the window for
  // focus highlighting and this page's last-focus slot; labels get the field
  // as their focus control (buddy).
  QLabel* MakeLabel(const char* utf8, QWidget* focusControl, const QString& name = {});
  // Adds a row to the grid at `row`. `udName` empty: no arrows.
  TFieldRow AddRow(QGridLayout* grid, int row, const QString& fieldName, const char* before, const char* after,
                   int maxLength, rules::InputClass cls, int hint, const QString& udName = {});
  // The same controls, made but not placed (for a page that lays them out itself).
  TFieldRow MakeRow(const QString& fieldName, const char* before, const char* after, int maxLength,
                    rules::InputClass cls, int hint, const QString& udName = {});
  void Watch(QWidget* control, bool secret = false);

 private:
  PageHost& host_;
  rules::PageId id_;
  QWidget* tab_;
};

}  // namespace orv
