#include "editor/TInputFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "ui/TextCodec.h"

namespace orv {

TInputFilter* TInputFilter::Attach(QLineEdit* field, rules::InputClass cls) { return new TInputFilter(field, cls); }

TInputFilter::TInputFilter(QLineEdit* field, rules::InputClass cls) : QObject(field), field_(field), class_(cls) {
  field->installEventFilter(this);
  before_ = field->text();
  // Only the operator's edits are cleaned and limited; textChanged comes
  // after textEdited, so before_ still holds the text the edit started from.
  // It is read from the field: after Edited has replaced the text, the edit's
  // own textChanged still carries the text as edited.
  connect(field, &QLineEdit::textEdited, this, &TInputFilter::Edited);
  connect(field, &QLineEdit::textChanged, this, [this] { before_ = field_->text(); });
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
    int typed = 0;
    for (QChar c : text) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
      if (!Accepts(c)) return true;
      ++typed;
    }
    if (typed > 0 && limit_ > 0 &&
        field_->text().size() - field_->selectedText().size() + typed > limit_)
      return true;
  }
  return QObject::eventFilter(watched, event);
}

void TInputFilter::Edited(const QString& text) {
  const bool cleans = rules::CleansAfterChange(class_);
  // The characters the edit put in are those between the common start and
  // the common end of the text before and after it; only they are examined,
  // so a loaded value the filter would not admit stays as it was.
  const qsizetype n = text.size();
  const qsizetype old = before_.size();
  qsizetype head = 0;
  while (head < n && head < old && text[head] == before_[head]) ++head;
  qsizetype tail = 0;
  while (tail < n - head && tail < old - head && text[n - 1 - tail] == before_[old - 1 - tail]) ++tail;
  QString inserted;
  for (QChar c : text.mid(head, n - head - tail))
    if (cleans ? Accepts(c) : ui::IsCp1251(c)) inserted += c;
  // Past the limit, the inserted part is cut, never what was there before.
  if (limit_ > 0) {
    const qsizetype room = std::max<qsizetype>(0, limit_ - (head + tail));
    if (inserted.size() > room) inserted.truncate(room);
  }
  const QString kept = text.left(head) + inserted + text.right(tail);
  if (kept != text) {
    field_->setText(kept);
    field_->setCursorPosition(static_cast<int>(cleans ? kept.size() : head + inserted.size()));
    return;
  }
  if (cleans) field_->setCursorPosition(static_cast<int>(kept.size()));
}

}  // namespace orv
