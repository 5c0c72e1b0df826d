#pragma once
// The question before unsaved edits would be thrown away (closing the
// window, opening another configuration, the reset to defaults):
// "Сохранить изменения?" with "Сохранить", "Не сохранять" and "Отказаться".
// Enter and Escape answer "Отказаться", the one answer that loses nothing.

#include <QMessageBox>

namespace orv::ui {

class TSaveChangesQuestion : public QMessageBox {
  Q_OBJECT
 public:
  enum Answer { kSave = 1, kCancel = 2, kDiscard = 3 };

  explicit TSaveChangesQuestion(QWidget* parent = nullptr);

  // Shows the question (through ExecModal) and returns the answer; any other
  // way of closing it is kCancel.
  static Answer Ask(QWidget* parent);

  // The answer of a run that has ended: the button clicked, else `result`
  // when it is one of the answers (a test's), else kCancel.
  Answer AnswerOf(int result) const;

 private:
  QPushButton* save_;
  QPushButton* discard_;
  QPushButton* cancel_;
};

}  // namespace orv::ui
