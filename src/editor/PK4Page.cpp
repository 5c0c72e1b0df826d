#include "editor/PK4Page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/PageControls.h"
#include "editor/PageHost.h"
#include "editor/TInputFilter.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ButtonFace.h"
#include "ui/HintTable.h"

namespace orv {

using rules::InputClass;

namespace {

const char* const kHexDigits = "0123456789ABCDEFabcdef";
const char* const kStandardKey = "5C-A2-17-E9-3B-D4-80-6F";

// Position by position the typed character, or "0" where the position is
// blank ("_" in the hex masks), with "-" between groups: the form a field is
// rewritten to on leaving.
QString Completed(QLineEdit* field, int length, int group) {
  // The displayed text keeps blank positions, but shows "*" while masked.
  const QLineEdit::EchoMode echo = field->echoMode();
  field->setEchoMode(QLineEdit::Normal);
  const QString shown = field->displayText();
  field->setEchoMode(echo);
  QString chars;
  for (QChar c : shown)
    if (c != '-') chars += c;
  QString out;
  for (int i = 0; i < length; ++i) {
    if (i > 0 && i % group == 0) out += '-';
    const QChar c = i < chars.size() ? chars[i] : QChar(' ');
    out += c == ' ' || c == '_' ? QChar('0') : c.toUpper();
  }
  return out;
}

// Whether a hex field of `width` digits shows the stored text whole: at most
// that many characters, all hex digits.
bool ShowsWhole(const std::string& stored, std::size_t width) {
  return stored.size() <= width && stored.find_first_not_of(kHexDigits) == std::string::npos;
}

// Hex digits of a stored text, padded on the left to `width`, in groups joined by "-".
QString Grouped(const std::string& stored, int width, int group) {
  std::string text = stored;
  NormalizeGroupedText(text, kHexDigits, '-', true, -width, group, '0');
  return QString::fromLatin1(text.c_str()).toUpper();
}

// The field's hex digits, each group padded on the left, the whole to `width`, without separators.
std::string Joined(const QLineEdit* field, int width, int group) {
  std::string text = field->text().toUpper().toStdString();
  NormalizeGroupedText(text, kHexDigits, '-', false, -width, group, '0');
  return text;
}

// The mask admits hexadecimal digits only ("h"), so a pasted text loses every
// other character on its way in, as a typed one does in the key-press filter:
// the field never shows what could not be stored. Its blank is "_", so a
// blank in the pasted text is dropped too instead of taking a position; a "-"
// moves on to the next group.
QLineEdit* MakeHexField(const QString& name, const QString& mask, int hint) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setInputMask(mask);
  TInputFilter::Attach(field, InputClass::Hex);
  ui::Set_Hint(field, hint);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(mask.section(';', 0, 0).remove('>').replace('h', 'W')) +
                       16);
  return field;
}

}  // namespace

TPK4Page::TPK4Page(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::PK4, tab) { Create_PK4(); }

void TPK4Page::Create_PK4() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  QGroupBox* identGroup = MakeGroup("GB_PK4_Ident", "Параметры идентификации:", 1110);
  auto* grid = new QGridLayout(identGroup);
  ident_ = MakeHexField("E_PK4_Ident", ">hhhh-hhhh-hhhh;_", 1111);
  Watch(ident_);
  ident_->installEventFilter(this);
  grid->addWidget(MakeLabel("Идентификатор", ident_, "L_PK4_Ident"), 0, 0);
  grid->addWidget(ident_, 0, 1);
  for (int i = 0; i < kKeyParts; ++i) {
    keys_[i] = MakeHexField("E_PK4_Key" + QString::number(i + 1), ">hh-hh-hh-hh-hh-hh-hh-hh;_", 1112);
    // Registered as a secret field for the "*" mask and the unmasking on
    // entering, then as an ordinary one: the page masks it again on leaving,
    // and only while the hide state is on.
    Watch(keys_[i], true);
    Watch(keys_[i], false);
    keys_[i]->installEventFilter(this);
    // One label for four fields: each part is named for a screen reader.
    keys_[i]->setAccessibleName(QString::fromUtf8("Ключ шифрации, часть %1 из %2").arg(i + 1).arg(kKeyParts));
    if (i == 0) grid->addWidget(MakeLabel("Ключ шифрации ", keys_[0], "L_PK4_Key"), 1, 0);
    grid->addWidget(keys_[i], 1 + i, 1);
  }
  generate_ = new QPushButton(QString::fromUtf8("Генерация ключа"));
  generate_->setObjectName("B_PK4_KeyGenerate");
  clear_ = new QPushButton(QString::fromUtf8("Очистка ключа"));
  clear_->setObjectName("B_PK4_KeyClear");
  ui::SetButtonFace(generate_, -11);
  ui::SetButtonFace(clear_, -12);
  ui::Set_Hint(generate_, 1113);
  ui::Set_Hint(clear_, 1114);
  // One fixed size for both: a face is drawn to the button's size and widens
  // its size hint, so a button free to grow would widen the page at every layout.
  int width = 130;
  for (QPushButton* b : {generate_, clear_})
    width = std::max(width, b->fontMetrics().horizontalAdvance(b->accessibleName()) + 24);
  for (QPushButton* b : {generate_, clear_}) {
    b->setFixedSize(width, 40);
    Watch(b);
  }
  QObject::connect(generate_, &QPushButton::clicked, this, [this] { B_PK4_KeyGenerateClick(); });
  QObject::connect(clear_, &QPushButton::clicked, this, [this] { B_PK4_KeyClearClick(); });
  hide_ = MakeCheck("CB_PK4_KeyHide", "Скрывать ключ", 0);
  hide_->setChecked(hidden_);
  Watch(hide_);
  QObject::connect(hide_, &QCheckBox::clicked, this, [this] { CB_PK4_KeyHideClick(); });
  grid->addWidget(generate_, 1, 2, 2, 1);
  grid->addWidget(clear_, 3, 2, 2, 1);
  grid->addWidget(hide_, 5, 1);
  grid->setColumnStretch(3, 1);
  page->addWidget(identGroup);

  QGroupBox* param = MakeGroup("GB_PK4_Param", "Параметры сеансов связи:", 1120);
  auto* pgrid = new QGridLayout(param);
  duty1_ = AddRow(pgrid, 0, "E_PK4_Duty1", "Период сообщений \"дежурный режим\":     тип 1 ", " сек., ", 3,
                  InputClass::Digits, 1121, "UD_PK4_Duty1");
  // The second period stands on the same row, to the right.
  auto* row2 = new QGridLayout;
  duty2_ = AddRow(row2, 0, "E_PK4_Duty2", "тип 2 ", " сек.", 3, InputClass::Digits, 1122, "UD_PK4_Duty2");
  pgrid->addLayout(row2, 0, 4);
  answer_ = AddRow(pgrid, 1, "E_PK4_Answer", "Ожидание ответа на переданное сообщение ", " сек.", 2, InputClass::Digits,
                   1123, "UD_PK4_Answer");
  noAnswer_ = AddRow(pgrid, 2, "E_PK4_NoAnswer", "Максимальное число неответов на сообщение", "", 3, InputClass::Digits,
                     1124, "UD_PK4_NoAnswer");
  for (const TFieldRow* r : {&duty1_, &duty2_, &answer_, &noAnswer_}) r->Field->setFixedWidth(45);
  pgrid->setColumnStretch(5, 1);
  page->addWidget(param);
  page->addStretch(1);

  // The arrows take the item's range from the command table.
  duty1_.SetNumber(CommandLimit(CMD_gd, 1, 1), CommandLimit(CMD_gd, 1, 0), CommandLimit(CMD_gd, 1, 2));
  duty2_.SetNumber(CommandLimit(CMD_gd, 2, 1), CommandLimit(CMD_gd, 2, 0), CommandLimit(CMD_gd, 2, 2));
  answer_.SetNumber(CommandLimit(CMD_gt, 1, 1), CommandLimit(CMD_gt, 1, 0), CommandLimit(CMD_gt, 1, 2));
  noAnswer_.SetNumber(CommandLimit(CMD_gt, 2, 1), CommandLimit(CMD_gt, 2, 0), CommandLimit(CMD_gt, 2, 2));
  for (QLineEdit* key : keys_) Mask(key);
}

bool TPK4Page::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == ident_) E_PK4_IdentExit();
    for (QLineEdit* key : keys_)
      if (watched == key) E_PK4_KeyExit(key);
  }
  return QObject::eventFilter(watched, event);
}

void TPK4Page::Mask(QLineEdit* key) const {
  key->setEchoMode(hidden_ && !key->hasFocus() ? QLineEdit::Password : QLineEdit::Normal);
}

void TPK4Page::E_PK4_IdentExit() { Complete(ident_, 12, 4); }

void TPK4Page::E_PK4_KeyExit(QLineEdit* key) {
  Complete(key, 16, 2);
  key->setEchoMode(hidden_ ? QLineEdit::Password : QLineEdit::Normal);
}

void TPK4Page::Complete(QLineEdit* field, int length, int group) {
  const QString complete = Completed(field, length, group);
  if (field->text() != complete) field->setText(complete);
}

void TPK4Page::B_PK4_KeyGenerateClick() {
  // The device key must not be predictable: the digits come from the
  // system's cryptographically secure source.
  static const char kDigits[] = "0123456789ABCDEF";
  QRandomGenerator* random = QRandomGenerator::system();
  for (QLineEdit* key : keys_) {
    QString text;
    for (int i = 0; i < 16; ++i) {
      if (i > 0 && i % 2 == 0) text += '-';
      text += QChar(kDigits[random->bounded(16)]);
    }
    key->setText(text);
  }
}

void TPK4Page::B_PK4_KeyClearClick() {
  for (QLineEdit* key : keys_) key->setText(QString::fromLatin1(kStandardKey));
}

void TPK4Page::CB_PK4_KeyHideClick() {
  hidden_ = hide_->isChecked();
  for (QLineEdit* key : keys_) Mask(key);
}

void TPK4Page::Redraw_PK4() {
  const T_Command_DEVICE& d = Device();
  hide_->setChecked(hidden_);
  ident_->setText(Grouped(d.Get_gi(), 12, 4));
  shownIdent_ = ident_->text();
  for (int i = 0; i < kKeyParts; ++i) {
    keys_[i]->setText(Grouped(d.Get_gk(i + 1), 16, 2));
    shownKeys_[i] = keys_[i]->text();
    Mask(keys_[i]);
  }
  duty1_.SetNumber(d.Get_gd1(), T_Command_DEVICE::Limit_gd1(0), T_Command_DEVICE::Limit_gd1(2));
  duty2_.SetNumber(d.Get_gd2(), T_Command_DEVICE::Limit_gd2(0), T_Command_DEVICE::Limit_gd2(2));
  answer_.SetNumber(d.Get_gt1(), T_Command_DEVICE::Limit_gt1(0), T_Command_DEVICE::Limit_gt1(2));
  noAnswer_.SetNumber(d.Get_gt2(), T_Command_DEVICE::Limit_gt2(0), T_Command_DEVICE::Limit_gt2(2));
}

void TPK4Page::UnLoad_PK4() {
  T_Command_DEVICE& d = Device();
  // A field still being edited is completed as leaving it would, so the
  // value stored is the one the field shows. A field nobody changed whose
  // loaded value its mask cannot show whole (too long, or not hex) keeps that
  // value: it is the page check's finding, not cut here. A short one is
  // stored padded, as it is shown.
  if (ident_->text() != shownIdent_ || ShowsWhole(d.Get_gi(), 12)) {
    Complete(ident_, 12, 4);
    d.Set_gi(Joined(ident_, 12, 4));
  }
  for (int i = 0; i < kKeyParts; ++i) {
    if (keys_[i]->text() == shownKeys_[i] && !ShowsWhole(d.Get_gk(i + 1), 16)) continue;
    Complete(keys_[i], 16, 2);
    d.Set_gk(i + 1, Joined(keys_[i], 16, 2));
  }
  d.Set_gd1(duty1_.Number());
  d.Set_gd2(duty2_.Number());
  d.Set_gt1(answer_.Number());
  d.Set_gt2(noAnswer_.Number());
}

}  // namespace orv
