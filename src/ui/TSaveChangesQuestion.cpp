/*
 * Builds the three-button unsaved-changes question and turns the way it was closed into an Answer.
 * Ask makes a question on the stack and runs it modally through ExecModal. It then passes the
 * integer result to AnswerOf, which looks first at the clicked button and only then at that
 * result.
 */
#include "ui/TSaveChangesQuestion.h"

#include <QPushButton>

#include "ui/ModalRunner.h"
#include "ui/ProgramName.h"

namespace orv::ui {

TSaveChangesQuestion::TSaveChangesQuestion(QWidget* parent) : QMessageBox(parent) {
  setObjectName("FormSaveChanges");
  setWindowTitle(ProgramName());
  setIcon(QMessageBox::Question);
  setText(QStringLiteral("Сохранить изменения?"));
  setInformativeText(QStringLiteral("Изменения текущей конфигурации не сохранены."));
  save_ = addButton(QStringLiteral("&Сохранить"), QMessageBox::AcceptRole);
  save_->setObjectName("B_SaveChanges");
  discard_ = addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
  discard_->setObjectName("B_DiscardChanges");
  cancel_ = addButton(QStringLiteral("&Отказаться"), QMessageBox::RejectRole);
  cancel_->setObjectName("B_CancelChanges");
  // Cancel is both the default and the escape button, so Enter and Escape keep the edits.
  setDefaultButton(cancel_);
  setEscapeButton(cancel_);
}

TSaveChangesQuestion::Answer TSaveChangesQuestion::AnswerOf(int result) const {
  // Whenever a button was clicked, comparing its pointer with the three stored buttons decides the
  // answer, whatever the result was.
  const QAbstractButton* clicked = clickedButton();
  if (clicked == save_) return kSave;
  if (clicked == discard_) return kDiscard;
  if (clicked == cancel_) return kCancel;
  // With no clicked button, a result of 1 or 3 maps straight to kSave or kDiscard. Anything else,
  // such as 0 from closing the window, gives kCancel.
  if (result == kSave || result == kDiscard) return static_cast<Answer>(result);
  return kCancel;
}

TSaveChangesQuestion::Answer TSaveChangesQuestion::Ask(QWidget* parent) {
  TSaveChangesQuestion question(parent);
  return question.AnswerOf(ExecModal(question));
}

}  // namespace orv::ui
