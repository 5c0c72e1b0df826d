#pragma once
// The input filter of a text field, in two halves: the key-press half
// swallows a typed character outside the field's class, and the cleaning half
// removes such characters after every change (so pasted text is cleaned) and
// puts the caret at the end. Hex classes have only the key-press half. Every
// field refuses a character that has no code-page-1251 byte.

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TInputFilter(QLineEdit* field, rules::InputClass cls);
  void Clean(const QString& text);

  QLineEdit* field_;
  rules::InputClass class_;
};

}  // namespace orv
