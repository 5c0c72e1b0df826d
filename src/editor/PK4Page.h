#pragma once
// The "IP/UDP" page: the device identifier, the four parts of the device key
// (generated, cleared, hidden) and the timing of the exchanges with the station.

#include <QObject>

#include "editor/TPage.h"

class QCheckBox;
class QPushButton;

namespace orv {

class TPK4Page : public QObject, public TPage {
 public:
  TPK4Page(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_PK4(); }
  void UnLoad() override { UnLoad_PK4(); }

  void Redraw_PK4();
  void UnLoad_PK4();
  bool Check_PK4() { return Check(); }  // the page's rules (TPage::Check)

  void E_PK4_IdentExit();
  void E_PK4_KeyExit(QLineEdit* key);
  // Rewrites the field to its complete form (the typed characters, "0" for blanks) when it differs.
  static void Complete(QLineEdit* field, int length, int group);
  void B_PK4_KeyGenerateClick();
  void B_PK4_KeyClearClick();
  void CB_PK4_KeyHideClick();

  static constexpr int kKeyParts = 4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Create_PK4();
  void Mask(QLineEdit* key) const;

  QLineEdit* ident_ = nullptr;
  QLineEdit* keys_[kKeyParts] = {};
  // The texts the fields showed when loaded: a field left as it was keeps
  // its stored value, which its mask may show only in part.
  QString shownIdent_;
  QString shownKeys_[kKeyParts];
  QPushButton* generate_ = nullptr;
  QPushButton* clear_ = nullptr;
  QCheckBox* hide_ = nullptr;
  bool hidden_ = true;  // the hide state: on at program start, kept across loads
  TFieldRow duty1_, duty2_, answer_, noAnswer_;
};

}  // namespace orv
