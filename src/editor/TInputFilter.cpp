#include "editor/TInputFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/TextCodec.h"

namespace orv {

TInputFilter* TInputFilter::Attach(QLineEdit* field, rules::InputClass cls) { return new TInputFilter(field, cls); }

TInputFilter::TInputFilter(QLineEdit* field, rules::InputClass cls) : QObject(field), field_(field), class_(cls) {
  field->installEventFilter(this);
  connect(field, &QLineEdit::textChanged, this, &TInputFilter::Clean);
}

bool TInputFilter::Accepts(QChar c) const {
  if (!ui::IsCp1251(c)) return false;
  const std::string byte = ui::ToCp1251(QString(c));
  return byte.size() == 1 && rules::ByteInClass(class_, static_cast<unsigned char>(byte[0]));
}

bool TInputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    // Keys that type no printable character (backspace, Enter, arrows,
    // shortcuts such as Ctrl+V) pass; the cleaning half handles pasted text.
    const QString text = static_cast<QKeyEvent*>(event)->text();
    for (QChar c : text) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
      if (!Accepts(c)) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TInputFilter::Clean(const QString& text) {
  const bool cleans = rules::CleansAfterChange(class_);
  QString kept;
  kept.reserve(text.size());
  for (QChar c : text)
    if (cleans ? Accepts(c) : ui::IsCp1251(c)) kept += c;
  if (kept != text) {
    field_->setText(kept);  // re-enters with clean text
    return;
  }
  if (cleans) field_->setCursorPosition(static_cast<int>(kept.size()));
}

}  // namespace orv
