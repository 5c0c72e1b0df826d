/*
 * Builds a fixed-width modal error window with two captioned texts and up to three picture
 * buttons, and lays it out again whenever the texts or the button set change. SetMessages and
 * SetErrorContinue fill the texts, choose the shown buttons and then call LayOut, which sizes each
 * label to its wrapped text and centres the shown buttons in one row. Each button ends the dialog
 * with a result code, and closing by the system box goes through reject. showEvent paints a yellow
 * background, focuses the first shown button and refreshes the button faces.
 */
#include "ui/ProgramName.h"
#include "ui/TFormErrorMessage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/ButtonFace.h"
#include "ui/DialogKeys.h"
#include "ui/TextCodec.h"

namespace orv::ui {
namespace {

// Texts are indented kIndent from the left and end kMargin before the right edge, so they are 540
// - 24 - 12 = 504 px wide.
constexpr int kWidth = 540;
constexpr int kMargin = 12;
constexpr int kIndent = 24;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 46;
constexpr int kButtonGap = 14;

// Every label is bold plain text; a null colour keeps the palette's text colour.
QLabel* MakeLabel(QWidget* parent, const char* name, const QColor* colour, bool underline, bool italic) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  f.setBold(true);
  f.setUnderline(underline);
  f.setItalic(italic);
  label->setFont(f);
  if (colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, *colour);
    label->setPalette(pal);
  }
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int tag, const QString& caption, Picture picture) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setFixedSize(kButtonWidth, kButtonHeight);
  SetButtonFace(button, tag, caption, PictureOf(picture), FaceLayout::PictureLeft);
  return button;
}

}  // namespace

TFormErrorMessage::TFormErrorMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormErrorMessage"));
  setWindowTitle(ProgramName());  // a window manager shows the program's name, not the binary's
  setModal(true);

  const QColor red(255, 0, 0), green(0, 128, 0), maroon(128, 0, 0);
  L_Error = MakeLabel(this, "L_Error", &red, true, false);
  L_Error->setText(QStringLiteral(u"Ошибка:"));
  ST_Message = MakeLabel(this, "ST_Message", nullptr, false, true);
  L_Recom = MakeLabel(this, "L_Recom", &green, true, false);
  L_Recom->setText(QStringLiteral(u"Рекомендация:"));
  ST_Recomendation = MakeLabel(this, "ST_Recomendation", &maroon, false, true);
  for (QLabel* text : {ST_Message, ST_Recomendation}) {
    text->setWordWrap(true);
    // The message texts wrap and take no mouse or keyboard interaction.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
  }

  B_Cancel = MakeButton(this, "B_Cancel", 1, QStringLiteral(u"Исправить"), Picture::Fix);
  B_Continue = MakeButton(this, "B_Continue", 2, QStringLiteral(u"Продолжить"), Picture::Continue);
  B_Default = MakeButton(this, "B_Default", 3, QStringLiteral(u"Установить \"по-умолчанию\""), Picture::Default);
  B_Cancel->setDefault(true);
  connect(B_Cancel, &QPushButton::clicked, this, [this] { done(kResultFix); });
  connect(B_Continue, &QPushButton::clicked, this, [this] { done(kResultContinue); });
  // The default button gives the same result as "Продолжить", so a caller cannot tell the two
  // apart by the result.
  connect(B_Default, &QPushButton::clicked, this, [this] { done(kResultContinue); });

  // Starts with empty texts and only the fix button, so the window has a size before any message
  // is set.
  SetMessages(QString(), QString(), true, false);
}

void TFormErrorMessage::SetTexts(const QString& statement, const QString& recommendation) {
  // CR-separated lines become line breaks before the labels wrap them.
  ST_Message->setText(CrToLineBreaks(statement));
  ST_Recomendation->setText(CrToLineBreaks(recommendation));
}

void TFormErrorMessage::SetMessages(const QString& statement, const QString& recommendation, bool showFix,
                                    bool showContinue) {
  SetTexts(statement, recommendation);
  B_Cancel->setVisible(showFix);
  B_Continue->setVisible(showContinue);
  B_Default->setVisible(false);
  LayOut();
}

void TFormErrorMessage::SetErrorContinue(const QString& statement, const QString& recommendation,
                                         bool offerDefault) {
  SetTexts(statement, recommendation);
  B_Cancel->setVisible(true);
  B_Continue->setVisible(false);
  B_Default->setVisible(offerDefault);
  LayOut();
}

// Captions and texts from the top, the shown buttons centred in one row below.
void TFormErrorMessage::LayOut() {
  const int textWidth = kWidth - kIndent - kMargin;
  int y = kMargin;
  auto place = [&](QLabel* label, int x, int width) {
    // An empty label still takes one line's height, so the captions below it do not move up; a
    // filled one takes the height its wrapped text needs at this width.
    const int h = label->text().isEmpty() ? label->fontMetrics().height() : label->heightForWidth(width);
    label->setGeometry(x, y, width, std::max(h, label->fontMetrics().height()));
    y += label->height() + 4;
  };
  place(L_Error, kMargin, kWidth - 2 * kMargin);
  place(ST_Message, kIndent, textWidth);
  y += 6;
  place(L_Recom, kMargin, kWidth - 2 * kMargin);
  place(ST_Recomendation, kIndent, textWidth);
  y += 10;

  QList<QPushButton*> shown;
  // isHidden is tested, not isVisible: before the dialog is shown isVisible is false for every
  // button, while isHidden reflects only setVisible.
  for (QPushButton* b : {B_Cancel, B_Continue, B_Default})
    if (!b->isHidden()) shown.append(b);
  // For three buttons the row is 3*170 + 2*14 = 538 wide and starts at x = 1; a single button
  // starts at (540 - 170) / 2 = 185.
  const int rowWidth = static_cast<int>(shown.size()) * kButtonWidth +
                       std::max(0, static_cast<int>(shown.size()) - 1) * kButtonGap;
  int x = (kWidth - rowWidth) / 2;
  for (QPushButton* b : shown) {
    b->move(x, y);
    x += kButtonWidth + kButtonGap;
  }
  // The height follows the texts, so a long message makes a taller window.
  setFixedSize(kWidth, y + kButtonHeight + kMargin);
}

void TFormErrorMessage::reject() { done(kResultClosed); }

void TFormErrorMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 150));
  setPalette(pal);
  // The focus goes to the first shown button, in the order fix, continue, default.
  for (QPushButton* b : {B_Cancel, B_Continue, B_Default}) {
    if (!b->isHidden()) {
      b->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  // Button faces are painted again each time the window is shown.
  PaintButtonFaces(this);
}

void TFormErrorMessage::keyPressEvent(QKeyEvent* event) {
  // "Исправить" is both the default and the cancel button.
  if (HandleDialogKey(*this, *event, B_Cancel, B_Cancel)) return;
  // Other keys keep the dialog's normal handling.
  QDialog::keyPressEvent(event);
}

}  // namespace orv::ui
