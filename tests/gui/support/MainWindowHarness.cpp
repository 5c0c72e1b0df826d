/*
 * Owns a temporary folder and the main window built inside it. Start gives the window that folder
 * as its working directory and a settings file of its own. It then shows the window and waits
 * until the window is exposed and active, warning rather than failing when it is not. Construction
 * and destruction both clear the queued modal answers, so answers left by one test do not reach
 * the next. The free helpers feed input: a focus change, or key events carrying one character
 * each. They also queue answers to modal windows through ui::QueueTestAnswer; each answer records
 * what the dialog showed and returns its result.
 */
#include "support/MainWindowHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "model/Cp1251.h"
#include "ui/ModalRunner.h"

namespace orv::testing {

MainWindowHarness::MainWindowHarness() { ui::ClearTestAnswers(); }

MainWindowHarness::~MainWindowHarness() {
  // The window is destroyed first, while queued answers still exist; any answers left are cleared
  // after that.
  form_.reset();
  ui::ClearTestAnswers();
}

QString MainWindowHarness::WriteConfig(const QString& name, const char* utf8) const {
  const QString path = Path(name);
  QFile f(path);
  // If the file cannot be opened, nothing is written, but the path is still returned.
  if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::fromStdString(Utf8ToCp1251(utf8)));
  return path;
}

TFormMain& MainWindowHarness::Start(const QStringList& arguments) {
  TFormMainOptions options;
  options.Arguments = arguments;
  options.WorkingDirectory = dir_.path();
  options.SettingsFile = dir_.filePath("settings.ini");
  form_ = std::make_unique<TFormMain>(options);
  form_->show();
  // A window that never becomes exposed or active only logs a warning, and the test continues.
  if (!QTest::qWaitForWindowExposed(form_.get())) qWarning("main window not exposed");
  form_->activateWindow();
  if (!QTest::qWaitForWindowActive(form_.get())) qWarning("main window not active");
  return *form_;
}

void Enter(QWidget* control) {
  control->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
}

void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Each event carries the character as text with Key_unknown, so Cyrillic and other non-ASCII
    // text reaches the widget without a key mapping.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

QWidget* MainWindowHarness::FocusAfterModal() {
  // The modal wrapper gives the activation back to the window, as a real modal loop does.
  QApplication::processEvents();
  return QApplication::focusWidget();
}

QStringList VisibleTexts(const QDialog& dialog) {
  QStringList texts;
  for (const QLabel* l : dialog.findChildren<QLabel*>())
    if (l->isVisibleTo(&dialog) && !l->text().isEmpty()) texts << l->text();
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (b->isVisibleTo(&dialog)) texts << b->objectName();  // faces are drawn: names, not captions
  return texts;
}

void AnswerAndRecord(int result, QList<QStringList>* shown) {
  // The answer keeps the `shown` pointer, so that list must outlive the queued answer; a null
  // `shown` skips the recording.
  ui::QueueTestAnswer([result, shown](QDialog& d) {
    if (shown) shown->append(VisibleTexts(d));
    return result;
  });
}

void AnswerSaveDialog(const QString& target, QStringList* shown) {
  ui::QueueTestAnswer([target, shown](QDialog& d) {
    auto* dialog = qobject_cast<QFileDialog*>(&d);
    *shown << (dialog ? "save dialog" : d.metaObject()->className());
    // Any window that is not a QFileDialog has its class name recorded and is answered 0.
    if (!dialog) return 0;
    // Qt's own file dialog has a "fileNameEdit" field, and typing the target there is what
    // Accepted reads.
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
      name->setText(target);
    else
      dialog->selectFile(target);  // the system's own dialog has no widgets of Qt's
    return int(QDialog::Accepted);
  });
  // The second answer is queued after the first and closes the message that follows the save,
  // returning 1.
  ui::QueueTestAnswer([shown](QDialog& d) {
    *shown << d.metaObject()->className();
    return 1;
  });
}

}  // namespace orv::testing
