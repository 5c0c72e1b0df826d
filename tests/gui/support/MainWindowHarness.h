#pragma once
// Starts the real main window for a test: a temporary working folder with
// its own settings file, given arguments, and records of the modal windows.

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "editor/TFormMain.h"

namespace orv::testing {

class MainWindowHarness {
 public:
  MainWindowHarness();
  ~MainWindowHarness();

  QString Dir() const { return dir_.path(); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Writes UTF-8 text to the file as cp1251 bytes; returns the path.
  QString WriteConfig(const QString& name, const char* utf8) const;

  // Creates and shows the window (start-up loading runs) and makes it active.
  TFormMain& Start(const QStringList& arguments = {});
  TFormMain& Form() { return *form_; }
  // The widget with the focus after a modal window has closed.
  QWidget* FocusAfterModal();

  // A control of any page: the pages are built first (the window builds
  // each page when it is first shown).
  template <class T>
  T* Find(const QString& name) const {
    form_->BuildAllPages();
    return form_->findChild<T*>(name);
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<TFormMain> form_;
};

// Gives the control the focus as a Tab key press would, and lets the focus handlers run.
void Enter(QWidget* control);

// Types the text key by key as the keyboard would (any character, not only ASCII).
void TypeText(QWidget* widget, const QString& text);

// The texts of the labels and the names of the buttons a modal window would show.
QStringList VisibleTexts(const QDialog& dialog);

// Queues `result` as the answer to the next modal window, recording what it showed.
void AnswerAndRecord(int result, QList<QStringList>* shown);

// Queues the answers to a save through the window: the save dialog chooses
// `target` (in Qt's own dialog or the system's), then the message that
// follows is closed. Each window's kind goes to `shown` ("save dialog", or
// the class name of anything else, which is answered 0).
void AnswerSaveDialog(const QString& target, QStringList* shown);

}  // namespace orv::testing
