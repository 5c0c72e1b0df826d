#include "ui/ModalRunner.h"

#include <QApplication>
#include <deque>
#include <utility>

namespace orv::ui {
namespace {

std::deque<TestAnswer>& Answers() {
  static std::deque<TestAnswer> answers;
  return answers;
}

}  // namespace

int ExecModal(QDialog& dialog) {
  auto& answers = Answers();
  if (answers.empty()) return dialog.exec();

  TestAnswer answer = std::move(answers.front());
  answers.pop_front();
  // Show the dialog without a modal loop, so its show logic (focus, colours,
  // button faces) runs and the answer sees the window as the operator would.
  dialog.setResult(0);
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  const int result = answer ? answer(dialog) : 0;
  dialog.setResult(result);
  dialog.hide();
  return result;
}

void QueueTestAnswer(TestAnswer answer) { Answers().push_back(std::move(answer)); }

void QueueTestAnswer(int result) {
  Answers().push_back([result](QDialog&) { return result; });
}

int PendingTestAnswers() { return static_cast<int>(Answers().size()); }

void ClearTestAnswers() { Answers().clear(); }

}  // namespace orv::ui
