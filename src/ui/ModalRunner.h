#pragma once
// Every modal window of the program is run through ExecModal, so tests can
// answer it without entering a real modal loop.

#include <QDialog>
#include <functional>

namespace orv::ui {

// Runs dialog.exec() and returns its result, unless a test answer is queued:
// then the dialog is prepared as for showing (its showEvent logic may be run
// by the answer), the answer is called with the dialog, and its return value
// is the result. Answers are used in the order they were queued.
int ExecModal(QDialog& dialog);

using TestAnswer = std::function<int(QDialog& dialog)>;
void QueueTestAnswer(TestAnswer answer);
void QueueTestAnswer(int result);  // answers with a fixed result
int PendingTestAnswers();
void ClearTestAnswers();

}  // namespace orv::ui
