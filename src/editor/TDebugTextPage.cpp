/*
 * Holds the bytes read last with two staleness flags. Set raises both flags. Text decodes only
 * while its flag is up. Memo1 builds the widgets on first call, sets the font once, and refills
 * the box only while its own flag is up. The box's Show event calls Memo1, so a box shown later
 * fills itself then.
 */
#include "editor/TDebugTextPage.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/TTextLabel.h"
#include "ui/TextCodec.h"

namespace orv {

TDebugTextPage::TDebugTextPage(QWidget* tab) : QObject(tab), tab_(tab) {}

void TDebugTextPage::Build() {
  auto* layout = new QVBoxLayout(tab_);
  auto* label = new ui::TTextLabel(ui::FromUtf8("Текстовый файл конфигурации:"));
  label->setObjectName("L_Debug");
  memo1_ = new QPlainTextEdit;
  memo1_->setObjectName("Memo1");
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  label->setBuddy(memo1_);
  memo1_->installEventFilter(this);
  layout->addWidget(label);
  layout->addWidget(memo1_);
}

// Both flags rise even when the new bytes equal the old ones, so the next Memo1 always refills the
// box.
void TDebugTextPage::Set(const std::string& cp1251, bool fillNow) {
  bytes_ = cp1251;
  textStale_ = true;
  memoStale_ = true;
  if (fillNow) Memo1();
}

const QString& TDebugTextPage::Text() const {
  if (textStale_) {
    textStale_ = false;
    text_ = ui::FromCp1251(bytes_);
  }
  return text_;
}

QPlainTextEdit* TDebugTextPage::Memo1() {
  if (!memo1_) Build();
  if (!memoFontSet_) {
    // Fixed pitch; loading the font waits until the text box is needed.
    memoFontSet_ = true;
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    memo1_->setFont(fixed);
  }
  if (memoStale_) {
    memoStale_ = false;
    memo1_->setPlainText(Text());
  }
  return memo1_;
}

bool TDebugTextPage::eventFilter(QObject* watched, QEvent* event) {
  // Only Show events of the text box are acted on, and every event still goes on to the base
  // filter.
  if (watched == memo1_ && event->type() == QEvent::Show) Memo1();
  return QObject::eventFilter(watched, event);
}

}  // namespace orv
