// The error and information windows: which buttons show, where the focus
// starts, what Enter, Escape and the close box answer, colours and layout.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/ProgramName.h"
#include "ui/ButtonFace.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"

using namespace orv::ui;

namespace {

// Shown buttons (objectNames) of a dialog, in the order of their x position.
QStringList ShownButtons(QDialog& d) {
  // Only visible buttons are kept: a hidden button is still a child of the dialog, so this filter
  // is what lets a leftover from an earlier layout show up as a mismatch. Sorting by x gives
  // left-to-right order, whatever order the buttons were created in.
  QList<QPushButton*> shown;
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->isVisible()) shown.append(b);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  QStringList names;
  for (auto* b : shown) names << b->objectName();
  return names;
}

// Presses a key where the operator's key would go, and answers with the
// dialog's result, or -1 when the key left the dialog open.
int PressKey(QDialog& d, Qt::Key key) {
  // The key goes to the focused widget, as a real keypress would, or to the dialog itself when
  // nothing has focus. A dialog still visible after the click means the key was ignored, and -1
  // reports that apart from every result code the tests expect.
  QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
  QTest::keyClick(target, key);
  return d.isVisible() ? -1 : d.result();
}

// Holds what the dialog showed while it was open, because the answer callback runs inside the
// modal call and the checks only run after that call returns.
struct Seen {
  QStringList buttons;
  QString focus;
};

}  // namespace

class MessageWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // Drops answers that a failed case left queued, so they cannot answer the next case's dialog.
  void cleanup() { ClearTestAnswers(); }

  void errorWindowKeysAndButtons_data() {
    QTest::addColumn<int>("form");  // 0 fix only, 1 fix or default, 2 notice with "Продолжить"
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("result");
    const QStringList fixOnly{"B_Cancel"};
    const QStringList fixOrDefault{"B_Cancel", "B_Default"};
    const QStringList notice{"B_Continue"};
    // For example, the row "fix only, Escape" uses form 0: only B_Cancel is shown, focus starts on
    // it, and Escape gives 4, the same result errorWindowButtonResults expects from clicking
    // B_Cancel.
    QTest::newRow("fix only, Escape") << 0 << int(Qt::Key_Escape) << fixOnly << "B_Cancel" << 4;
    QTest::newRow("fix only, Enter") << 0 << int(Qt::Key_Return) << fixOnly << "B_Cancel" << 4;
    QTest::newRow("fix only, keypad Enter") << 0 << int(Qt::Key_Enter) << fixOnly << "B_Cancel" << 4;
    QTest::newRow("fix or default, Enter") << 1 << int(Qt::Key_Return) << fixOrDefault << "B_Cancel" << 4;
    QTest::newRow("fix or default, Escape") << 1 << int(Qt::Key_Escape) << fixOrDefault << "B_Cancel" << 4;
    QTest::newRow("notice, Enter") << 2 << int(Qt::Key_Return) << notice << "B_Continue" << 1;
    // Here the expected result is -1: Escape leaves the notice open because it has no cancel
    // button.
    QTest::newRow("notice, Escape has no button") << 2 << int(Qt::Key_Escape) << notice << "B_Continue" << -1;
  }
  void errorWindowKeysAndButtons() {
    QFETCH(int, form);
    QFETCH(int, key);
    QFETCH(QStringList, buttons);
    QFETCH(QString, focus);
    QFETCH(int, result);
    TFormErrorMessage w;
    // A previous message with every button must leave nothing behind.
    w.SetMessages("old", "old", true, true);
    if (form == 0) w.SetErrorContinue(QStringLiteral(u"Ошибка значения"), QStringLiteral(u"Исправьте"), false);
    if (form == 1) w.SetErrorContinue(QStringLiteral(u"Ошибка значения"), QStringLiteral(u"Исправьте"), true);
    if (form == 2) w.SetMessages(QStringLiteral(u"Прибор на охране"), QStringLiteral(u"Снимите"), false, true);
    Seen seen;
    int keyResult = 0;
    // Buttons and focus are recorded before the key is pressed, because the key may close the
    // dialog. The callback's return value becomes ExecModal's result.
    QueueTestAnswer([&](QDialog& d) {
      seen.buttons = ShownButtons(d);
      seen.focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
      keyResult = PressKey(d, Qt::Key(key));
      return keyResult;
    });
    // ExecModal's own return value is not checked here; keyResult carries what the key did,
    // including -1 for a dialog left open.
    ExecModal(w);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.focus, focus);
    QCOMPARE(keyResult, result);
  }

  void errorWindowButtonResults_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Исправить") << "B_Cancel" << 4;
    QTest::newRow("Продолжить") << "B_Continue" << 1;
    QTest::newRow("по-умолчанию") << "B_Default" << 1;
  }
  void errorWindowButtonResults() {
    QFETCH(QString, button);
    QFETCH(int, result);
    TFormErrorMessage w;
    w.SetMessages("a", "b", true, true);
    // Only the B_Default row switches to the SetErrorContinue form with the default allowed. That
    // is the form in which the other tests show B_Default.
    if (button == "B_Default") w.SetErrorContinue("a", "b", true);
    QueueTestAnswer([&](QDialog& d) {
      auto* b = d.findChild<QPushButton*>(button);
      // The click is expected to close the dialog, so d.result() read right after it is the value
      // ExecModal reports.
      QTest::mouseClick(b, Qt::LeftButton);
      return d.result();
    });
    QCOMPARE(ExecModal(w), result);
  }

  void errorWindowCloseBoxGivesTwo() {
    TFormErrorMessage w;
    w.SetErrorContinue("a", "b", true);
    QueueTestAnswer([](QDialog& d) {
      // close() takes the close-box path instead of a button. The expected 2 differs from every
      // button result listed in errorWindowButtonResults_data.
      d.close();
      return d.result();
    });
    QCOMPARE(ExecModal(w), 2);
  }

  void errorWindowLooks() {
    TFormErrorMessage w;
    w.SetErrorContinue(QStringLiteral(u"Значение вне диапазона 1..20"), QStringLiteral(u"Задайте значение"), true);
    // The title is the program's name, not the error text.
    QCOMPARE(w.windowTitle(), orv::ui::ProgramName());
    auto* error = w.findChild<QLabel*>("L_Error");
    auto* recom = w.findChild<QLabel*>("L_Recom");
    auto* message = w.findChild<QLabel*>("ST_Message");
    auto* recommendation = w.findChild<QLabel*>("ST_Recomendation");
    QVERIFY(error && recom && message && recommendation);
    QCOMPARE(error->text(), QStringLiteral(u"Ошибка:"));
    QCOMPARE(recom->text(), QStringLiteral(u"Рекомендация:"));
    QCOMPARE(message->text(), QStringLiteral(u"Значение вне диапазона 1..20"));
    QCOMPARE(recommendation->text(), QStringLiteral(u"Задайте значение"));
    // Colours are compared exactly: for example, the error caption must be pure red (255,0,0). The
    // message label, by contrast, must keep the window's own text colour.
    QCOMPARE(error->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(error->font().bold() && error->font().underline());
    QCOMPARE(recom->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QVERIFY(recom->font().bold() && recom->font().underline());
    QVERIFY(message->font().bold() && message->font().italic());
    QCOMPARE(message->palette().color(QPalette::WindowText), w.palette().color(QPalette::WindowText));
    QCOMPARE(recommendation->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QVERIFY(recommendation->font().bold() && recommendation->font().italic());
    auto* def = w.findChild<QPushButton*>("B_Default");
    // B_Default carries its name only as an accessible name; its visible text must be empty, as
    // checked below.
    QCOMPARE(def->accessibleName(), QStringLiteral(u"Установить \"по-умолчанию\""));
    QCOMPARE(w.findChild<QPushButton*>("B_Cancel")->accessibleName(), QStringLiteral(u"Исправить"));
    QCOMPARE(w.findChild<QPushButton*>("B_Continue")->accessibleName(), QStringLiteral(u"Продолжить"));
    QVERIFY(def->text().isEmpty());

    // The background is read from inside the answer, while the dialog is shown. Returning 2 ends
    // the modal call without touching any button.
    QColor background;
    QueueTestAnswer([&](QDialog& d) {
      background = d.palette().color(QPalette::Window);
      return 2;
    });
    ExecModal(w);
    QCOMPARE(background, QColor(255, 255, 150));
  }

  void errorWindowTextsFollowEveryCall() {
    TFormErrorMessage w;
    w.SetErrorContinue("first\rsecond", "third", true);
    // A carriage return in the input is shown as a line break: "first\rsecond" reads back as
    // "first\nsecond".
    QCOMPARE(w.findChild<QLabel*>("ST_Message")->text(), QString("first\nsecond"));
    // An empty recommendation must clear the previous text, and false as the last argument must
    // hide B_Default again.
    w.SetMessages("new", "", true, false);
    QCOMPARE(w.findChild<QLabel*>("ST_Message")->text(), QString("new"));
    QCOMPARE(w.findChild<QLabel*>("ST_Recomendation")->text(), QString());
    QVERIFY(w.findChild<QPushButton*>("B_Default")->isHidden());
    // Long texts grow the window, so no text is cut.
    const int shortHeight = w.height();
    // 40 'x' characters followed by " word" 60 times gives 340 characters, which must wrap over
    // several lines.
    w.SetMessages(QString(40, 'x').append(QString(" word").repeated(60)), "r", true, false);
    QVERIFY(w.height() > shortHeight);
    // The text must stay plain: markup shows as typed.
    w.SetMessages("<b>x</b>", "", true, false);
    QCOMPARE(w.findChild<QLabel*>("ST_Message")->textFormat(), Qt::PlainText);
  }

  void informationWindowLayout_data() {
    QTest::addColumn<bool>("withCancel");
    QTest::newRow("with cancel") << true;
    QTest::newRow("without cancel") << false;
  }
  void informationWindowLayout() {
    QFETCH(bool, withCancel);
    TFormOkMessage w;
    w.SetMessages("a", "b", !withCancel);  // the opposite layout first: nothing of it may remain
    w.SetMessages(QStringLiteral(u"Операция выполнена"), QString(), withCancel);
    QCOMPARE(w.windowTitle(), orv::ui::ProgramName());
    // The information window's background is pure green, set before it is shown.
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 255, 0));
    auto* cont = w.findChild<QPushButton*>("BitBtnContinue");
    auto* cancel = w.findChild<QPushButton*>("BitBtnCancel");
    QVERIFY(cont && cancel);
    // The equal widths are what the position formulas below rely on.
    QCOMPARE(cont->width(), cancel->width());
    const int W = w.width();
    const int b = cancel->width();
    Seen seen;
    QueueTestAnswer([&](QDialog& d) {
      seen.buttons = ShownButtons(d);
      seen.focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
      return 1;
    });
    ExecModal(w);
    // A question starts on its safe answer.
    QCOMPARE(seen.focus, QString(withCancel ? "BitBtnCancel" : "BitBtnContinue"));
    if (withCancel) {
      // With two buttons, g is a quarter of the space left beside them. BitBtnCancel sits g from
      // the left edge and BitBtnContinue ends g from the right. For example, W=400 and b=100 give
      // g=50, cancel at x=50 and continue at x=250.
      const int g = (W - 2 * b) / 4;
      QCOMPARE(seen.buttons, QStringList({"BitBtnCancel", "BitBtnContinue"}));
      QCOMPARE(cancel->x(), g);
      QCOMPARE(cont->x(), W - g - b);
      QCOMPARE(cont->y(), cancel->y());
    } else {
      QCOMPARE(seen.buttons, QStringList({"BitBtnContinue"}));
      // The single button is centred: W=400 and b=100 give x=150.
      QCOMPARE(cont->x(), (W - b) / 2);
    }
  }

  void informationWindowAnswers_data() {
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // With a cancel button, Enter gives 2, the same as BitBtnCancel, because focus starts on that
    // button. Without one, as in "notice, Enter", Enter gives 1.
    QTest::newRow("Enter refuses: the safe answer") << true << "enter" << 2;
    QTest::newRow("Escape refuses") << true << "escape" << 2;
    QTest::newRow("Отказаться") << true << "BitBtnCancel" << 2;
    QTest::newRow("Продолжить") << true << "BitBtnContinue" << 1;
    QTest::newRow("close box") << true << "close" << 2;
    QTest::newRow("notice, Enter") << false << "enter" << 1;
    QTest::newRow("notice, close box") << false << "close" << 2;
  }
  void informationWindowAnswers() {
    QFETCH(bool, withCancel);
    QFETCH(QString, action);
    QFETCH(int, result);
    TFormOkMessage w;
    w.SetMessages(QStringLiteral(u"Вы хотите \"сбросить\" настройки?"), QStringLiteral(u"(все значения будут потеряны)"),
                  withCancel);
    QueueTestAnswer([&](QDialog& d) {
      // A key that leaves the dialog open makes PressKey return -1, which then fails the
      // comparison with the expected result.
      if (action == "enter") return PressKey(d, Qt::Key_Return);
      if (action == "escape") return PressKey(d, Qt::Key_Escape);
      if (action == "close") {
        d.close();
        return d.result();
      }
      QTest::mouseClick(d.findChild<QPushButton*>(action), Qt::LeftButton);
      return d.result();
    });
    QCOMPARE(ExecModal(w), result);
  }
};

QTEST_MAIN(MessageWindowsTest)
#include "message_windows_test.moc"
