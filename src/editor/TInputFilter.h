#pragma once
// The input filter of a text field, in two halves: the key-press half
// swallows a typed character outside the field's class, and the cleaning half
// removes such characters after every edit by the operator (so pasted text is
// cleaned) and puts the caret at the end. Hex classes have only the key-press
// half. Every field refuses a character that has no code-page-1251 byte.
//
// The length limit works the same way: typing and pasting stop at it, while a
// text the program sets (a value loaded from a file) is shown whole. Filters
// and limits restrict typing only; a loaded value beyond them is reported by
// the checks (rules/FieldRules.h), never cut or cleaned here.

#include <QObject>

#include "editor/rules/InputClass.h"

class QLineEdit;

namespace orv {

class TInputFilter : public QObject {
  Q_OBJECT
 public:
  // Installs the filter on the field; the field owns it.
  static TInputFilter* Attach(QLineEdit* field, rules::InputClass cls);
  rules::InputClass Class() const { return class_; }
  bool Accepts(QChar c) const;
  // The most characters typing may give the field; 0: no limit.
  void SetLimit(int limit) { limit_ = limit; }
  int Limit() const { return limit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TInputFilter(QLineEdit* field, rules::InputClass cls);
  void Edited(const QString& text);

  QLineEdit* field_;
  rules::InputClass class_;
  int limit_ = 0;
  QString before_;  // the text before the last change
};

}  // namespace orv
