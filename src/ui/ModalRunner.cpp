#include "ui/ModalRunner.h"

#include <QApplication>
#include <QPointer>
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
  if (answers.empty()) {
    // Tests set this so that a modal window nobody answers fails the test at
    // once instead of waiting for a click that never comes.
    if (qEnvironmentVariableIsSet("ORV_MODAL_MUST_BE_ANSWERED"))
      qFatal("unanswered modal window %s", dialog.metaObject()->className());
    return dialog.exec();
  }

  TestAnswer answer = std::move(answers.front());
  answers.pop_front();
  // Show the dialog without a modal loop, so its show logic (focus, colours,
  // button faces) runs and the answer sees the window as the operator would.
  QPointer<QWidget> previousWindow = QApplication::activeWindow();
  QPointer<QWidget> previousFocus = QApplication::focusWidget();
  dialog.setResult(0);
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  const int result = answer ? answer(dialog) : 0;
  dialog.setResult(result);
  dialog.hide();
  // As after a real modal loop, the window that was active gets the focus back
  // (the answer may have moved it on purpose; then leave it there).
  if (previousWindow && QApplication::activeWindow() != previousWindow) {
    previousWindow->activateWindow();
    if (previousFocus && QApplication::focusWidget() == nullptr) previousFocus->setFocus();
    QApplication::processEvents();
  }
  return result;
}

void QueueTestAnswer(TestAnswer answer) { Answers().push_back(std::move(answer)); }

void QueueTestAnswer(int result) {
  Answers().push_back([result](QDialog&) { return result; });
}

int PendingTestAnswers() { return static_cast<int>(Answers().size()); }

void ClearTestAnswers() { Answers().clear(); }

}  // namespace orv::ui
