/*
 * Builds a green modal message window with two centred texts and one or two buttons. SetMessages
 * sets the texts and places the buttons, the clicks and reject map to the two result codes, and
 * showEvent chooses where the focus starts. Escape presses "Отказаться" only when it shows; Enter
 * presses the focused button, or else "Отказаться".
 */
#include "ui/TFormOkMessage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/ButtonFace.h"
#include "ui/DialogKeys.h"
#include "ui/ProgramName.h"
#include "ui/TextCodec.h"

namespace orv::ui {
namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 42;

}  // namespace

TFormOkMessage::TFormOkMessage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormOkMessage"));
  setWindowTitle(ProgramName());  // a window manager shows the program's name, not the binary's
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 255, 0));
  setPalette(pal);

  StaticTextMessage = new QLabel(this);
  StaticTextMessage->setObjectName(QStringLiteral("StaticTextMessage"));
  QFont bold = StaticTextMessage->font();
  bold.setBold(true);
  StaticTextMessage->setFont(bold);
  StaticTextRecomendation = new QLabel(this);
  StaticTextRecomendation->setObjectName(QStringLiteral("StaticTextRecomendation"));
  for (QLabel* text : {StaticTextMessage, StaticTextRecomendation}) {
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
  }

  BitBtnContinue = new QPushButton(this);
  BitBtnContinue->setObjectName(QStringLiteral("BitBtnContinue"));
  BitBtnCancel = new QPushButton(this);
  BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
  BitBtnCancel->setFixedSize(kButtonWidth, kButtonHeight);
  // "Продолжить" takes the width of "Отказаться".
  BitBtnContinue->setFixedSize(BitBtnCancel->width(), kButtonHeight);
  SetButtonFace(BitBtnContinue, 1, QStringLiteral(u"Продолжить"), PictureOf(Picture::Continue), FaceLayout::PictureLeft);
  SetButtonFace(BitBtnCancel, 2, QStringLiteral(u"Отказаться"), PictureOf(Picture::Cancel), FaceLayout::PictureLeft);
  BitBtnCancel->setDefault(true);
  connect(BitBtnContinue, &QPushButton::clicked, this, [this] { done(kResultContinue); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });

  // Starts with empty texts and "Продолжить" alone, so the window has a size before any message is
  // set.
  SetMessages(QString(), QString(), false);
}

void TFormOkMessage::SetMessages(const QString& statement, const QString& secondLine, bool withCancel) {
  StaticTextMessage->setText(CrToLineBreaks(statement));
  StaticTextRecomendation->setText(CrToLineBreaks(secondLine));

  const int W = kWidth;
  int y = kMargin;
  for (QLabel* label : {StaticTextMessage, StaticTextRecomendation}) {
    const int width = W - 2 * kMargin;
    // Each label takes the height of its wrapped text, and at least one line when it is empty.
    const int h = std::max(label->heightForWidth(width), label->fontMetrics().height());
    label->setGeometry(kMargin, y, width, h);
    y += h + 6;
  }
  y += 8;

  // Both buttons share this width, so one value places either layout.
  const int b = BitBtnCancel->width();
  if (withCancel) {
    // Each outer gap is a quarter of the width left after both buttons: 460 - 2*140 = 180, so g =
    // 45, "Отказаться" at x = 45 and "Продолжить" at 460 - 45 - 140 = 275.
    const int g = (W - 2 * b) / 4;
    BitBtnCancel->move(g, y);
    BitBtnCancel->show();
    // Only "Отказаться" is shown or hidden here; "Продолжить" always stays.
    BitBtnContinue->move(W - g - b, y);
  } else {
    BitBtnCancel->hide();
    // The single button is centred at (460 - 140) / 2 = 160.
    BitBtnContinue->move((W - b) / 2, y);
  }
  setFixedSize(W, y + kButtonHeight + kMargin);
}

void TFormOkMessage::reject() { done(kResultCancel); }

void TFormOkMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A question (both buttons) takes Enter as its safe answer, "Отказаться":
  // one keystroke must not do what the question warns about.
  QPushButton* first = BitBtnCancel->isVisibleTo(this) ? BitBtnCancel : BitBtnContinue;
  first->setFocus(Qt::OtherFocusReason);
  // Button faces are painted again each time the window is shown.
  PaintButtonFaces(this);
}

void TFormOkMessage::keyPressEvent(QKeyEvent* event) {
  // With "Отказаться" hidden, Enter presses the focused "Продолжить", and Escape is swallowed
  // without closing the window.
  if (HandleDialogKey(*this, *event, BitBtnCancel, BitBtnCancel)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace orv::ui
