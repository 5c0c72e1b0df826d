/*
 * Builds the key dialog by hand with fixed pixel positions and filters what can be typed into the
 * key field. The dialog ends with kResultOk after storing the field text as the remembered key, or
 * with kResultCancel. LayoutForOpening fixes the size and forces the warning visible.
 * PlaceControls runs again on every resize, so the widths follow the dialog.
 */
#include "crypto/qt/TFormDialogSetKeyConfig.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/ProgramName.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {
namespace {
// Pixel geometry; the labels and the field span the width minus one margin on each side.
constexpr int kMargin = 8;
constexpr int kWidth = 360;
constexpr int kHeight = 179;
constexpr int kButtonTop = 96;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 34;
}  // namespace

// A fixed size: no maximize button.
TFormDialogSetKeyConfig::TFormDialogSetKeyConfig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TFormDialogSetKeyConfig");
  setWindowTitle(ui::ProgramName());
  ui::Set_Hint(this, 1);
  StaticTextRecomendation = new QLabel(QStringLiteral("Задайте ключ шифрования файла конфигурации"), this);
  StaticTextRecomendation->setObjectName("StaticTextRecomendation");
  StaticTextRecomendation->setAlignment(Qt::AlignCenter);
  StaticTextErrorKey = new QLabel(QStringLiteral("(текущий ключ не верный)"), this);
  StaticTextErrorKey->setObjectName("StaticTextErrorKey");
  StaticTextErrorKey->setAlignment(Qt::AlignCenter);
  StaticTextErrorKey->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  EditKEYConfig = new QLineEdit(this);
  EditKEYConfig->setObjectName("EditKEYConfig");
  // Typing stops at kKeyLength (32) characters; the text is echoed as password characters.
  EditKEYConfig->setMaxLength(kKeyLength);
  EditKEYConfig->setEchoMode(QLineEdit::Password);
  EditKEYConfig->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  EditKEYConfig->setFont(font);
  // Key presses in the field first pass through eventFilter, which can swallow disallowed
  // characters.
  EditKEYConfig->installEventFilter(this);
  BtnOK = new QPushButton(QStringLiteral("Применить"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnOK->setToolTip(QStringLiteral("Применить сделанные настройки"));
  BtnCancel = new QPushButton(QStringLiteral("Отказаться"), this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setToolTip(QStringLiteral("Отменить изменения настроек"));
  connect(BtnOK, &QPushButton::clicked, this, &TFormDialogSetKeyConfig::BtnOKClick);
  // Cancel goes through the overridden reject, so the Cancel button, Escape and the close button
  // all end with kResultCancel (2) rather than QDialog's Rejected (0).
  connect(BtnCancel, &QPushButton::clicked, this, &TFormDialogSetKeyConfig::reject);
  LayoutForOpening();
}

QString TFormDialogSetKeyConfig::KeyText() const { return EditKEYConfig->text(); }
void TFormDialogSetKeyConfig::SetKeyText(const QString& text) { EditKEYConfig->setText(text); }
void TFormDialogSetKeyConfig::SetWarningVisible(bool visible) { StaticTextErrorKey->setVisible(visible); }
// Uses isHidden, so the label's own visibility flag is reported even while the dialog itself is
// not on screen.
bool TFormDialogSetKeyConfig::WarningVisible() const { return !StaticTextErrorKey->isHidden(); }

void TFormDialogSetKeyConfig::LayoutForOpening() {
  setFixedSize(kWidth, kHeight);
  StaticTextErrorKey->setVisible(true);
  PlaceControls();
}

void TFormDialogSetKeyConfig::PlaceControls() {
  const int w = width();
  StaticTextRecomendation->setGeometry(kMargin, 8, w - 2 * kMargin, 20);
  StaticTextErrorKey->setGeometry(kMargin, 30, w - 2 * kMargin, 20);
  EditKEYConfig->setGeometry(kMargin, 56, w - 2 * kMargin, 26);
  // Gaps 1 : 2 : 1 around and between the two buttons.
  const int gap = (w - 2 * kButtonWidth) / 4;
  BtnOK->setGeometry(gap, kButtonTop, kButtonWidth, kButtonHeight);
  BtnCancel->setGeometry(gap + kButtonWidth + 2 * gap, kButtonTop, kButtonWidth, kButtonHeight);
}

bool TFormDialogSetKeyConfig::KeyCharacterAllowed(QChar c) {
  const char16_t u = c.unicode();
  // 8 is backspace. Blanks and digits are accepted without any conversion.
  if (u == 8 || u == ' ' || (u >= '0' && u <= '9')) return true;
  bool ok = false;
  const std::string byte = ui::ToCp1251(QString(c), &ok);
  // A character with no single cp1251 byte is refused.
  if (!ok || byte.size() != 1) return false;
  const unsigned char b = static_cast<unsigned char>(byte[0]);
  return (b >= 65 && b <= 122) || b >= 192;
}

bool TFormDialogSetKeyConfig::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditKEYConfig && event->type() == QEvent::KeyPress) {
    // Only the first character of the text is checked. Controls below 0x20 such as Enter, Escape
    // and Tab pass through, and returning true swallows the press.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Keys that type nothing (arrows, Delete, shortcuts) work as usual.
    if (!text.isEmpty() && text.front().unicode() >= 0x20 && !KeyCharacterAllowed(text.front())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormDialogSetKeyConfig::BtnOKClick() {
  // remembered_ changes only here, so after a cancel RememberedKey still returns the last applied
  // key.
  remembered_ = EditKEYConfig->text();
  done(kResultOk);
}

void TFormDialogSetKeyConfig::reject() { done(kResultCancel); }

void TFormDialogSetKeyConfig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus is set after the base handler so typing goes straight into the key field.
  EditKEYConfig->setFocus();
}

void TFormDialogSetKeyConfig::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Runs after the base handler so width() already holds the new size.
  PlaceControls();
}

}  // namespace orv

#include "moc_TFormDialogSetKeyConfig.cpp"
