// The window by keyboard alone: the tab keys walk the visible tabs from any
// control, and the keys step the fields that have up-down arrows.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "editor/TUpDown.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { orv::ui::ClearTestAnswers(); }

  // From a text field, a drop-down list and a grid: each key walks every
  // visible tab once, in order (backwards for the reverse keys), never a
  // hidden one, and comes back to where it started.
  void tabKeysWalkTheVisibleTabsFromAnyControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    for (const char* control : {"E_Mode_SIM_CountConect", "drop-down list", "SG_Keys"}) {
      QTest::addRow("%s, Ctrl+Tab", control) << control << int(Qt::Key_Tab) << ctrl << 1;
      QTest::addRow("%s, Ctrl+Shift+Tab", control) << control << int(Qt::Key_Backtab) << ctrlShift << -1;
      QTest::addRow("%s, Ctrl+PgDn", control) << control << int(Qt::Key_PageDown) << ctrl << 1;
      QTest::addRow("%s, Ctrl+PgUp", control) << control << int(Qt::Key_PageUp) << ctrl << -1;
    }
  }
  void tabKeysWalkTheVisibleTabsFromAnyControl() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    MainWindowHarness h;
    TFormMain& form = h.Start();
    QTabWidget* tabs = form.Pages();
    QList<int> visible;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) visible << i;
    QVERIFY(visible.size() < tabs->count());  // some tabs are hidden
    QWidget* start = nullptr;
    if (control == "drop-down list") {
      h.Form().BuildAllPages();
      for (QComboBox* c : h.Form().findChild<QWidget*>("Tab_Mode")->findChildren<QComboBox*>())
        if (!start && c->isEnabled() && !c->isHidden()) start = c;
    } else {
      start = h.Find<QWidget>(control);
    }
    QVERIFY(start);
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(start)) tabs->setCurrentIndex(i);
    orv::testing::Enter(start);
    QCOMPARE(QApplication::focusWidget(), start);
    const int first = visible.indexOf(tabs->currentIndex());
    QVERIFY(first >= 0);
    for (int n = 1; n <= visible.size(); ++n) {
      QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
      QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      const int expected = visible[((first + step * n) % visible.size() + visible.size()) % visible.size()];
      QVERIFY2(tabs->currentIndex() == expected,
               qPrintable(QStringLiteral("step %1: tab %2, expected %3").arg(n).arg(tabs->currentIndex()).arg(expected)));
    }
    QCOMPARE(tabs->currentIndex(), visible[first]);
  }

  // Up/Down step an up-down field by one, PgUp/PgDn by ten, within its
  // range. Values are given from the range's ends: "min+4" is four above it.
  void keysStepUpDownFieldsWithinTheirRange_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("Up") << "min+4" << int(Qt::Key_Up) << "min+5";
    QTest::newRow("Down") << "min+4" << int(Qt::Key_Down) << "min+3";
    QTest::newRow("PgUp") << "min+4" << int(Qt::Key_PageUp) << "min+14";
    QTest::newRow("PgDn stops at the minimum") << "min+4" << int(Qt::Key_PageDown) << "min+0";
    QTest::newRow("Down at the minimum") << "min+0" << int(Qt::Key_Down) << "min+0";
    QTest::newRow("Up stops at the maximum") << "max-0" << int(Qt::Key_Up) << "max-0";
    QTest::newRow("PgUp stops at the maximum") << "max-5" << int(Qt::Key_PageUp) << "max-0";
  }
  void keysStepUpDownFieldsWithinTheirRange() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, result);
    MainWindowHarness h;
    h.Start();
    h.Form().BuildAllPages();
    // Every field with arrows that can be used at the defaults, on every page.
    int tried = 0;
    for (orv::TUpDown* arrows : h.Form().findChildren<orv::TUpDown*>()) {
      QLineEdit* field = arrows->Field();
      QTabWidget* tabs = h.Form().Pages();
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
      if (!field->isVisible() || !field->isEnabled() || field->isReadOnly() || arrows->Max() - arrows->Min() < 20)
        continue;
      const auto value = [&](const QString& v) {
        const int n = v.mid(4).toInt();
        return QString::number(v.startsWith("min") ? arrows->Min() + n : arrows->Max() - n);
      };
      orv::testing::Enter(field);
      field->setText(value(start));
      QTest::keyClick(field, Qt::Key(key));
      QVERIFY2(field->text() == value(result), qPrintable(field->objectName() + ": " + field->text()));
      ++tried;
    }
    QVERIFY(tried >= 3);
  }

  // Alt+letter presses a bottom button or shows a tab, whichever keyboard
  // layout is active: the Cyrillic letter or the Latin one on the same key.
  void altLettersReachButtonsAndTabs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");  // a button pressed, or a tab shown
    QTest::newRow("Alt+Н: settings (Russian layout)") << 0x41D << QStringLiteral(u"н") << "B_Config";
    QTest::newRow("Alt+Y: settings (Latin layout)") << int(Qt::Key_Y) << "y" << "B_Config";
    QTest::newRow("Alt+И: Индикация") << 0x418 << QStringLiteral(u"и") << "Tab_Indic";
    QTest::newRow("Alt+K: Ключи (Latin layout)") << int(Qt::Key_R) << "r" << "Tab_Keys";
  }
  void altLettersReachButtonsAndTabs() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, target);
    MainWindowHarness h;
    TFormMain& form = h.Start();
    bool dialogShown = false;
    orv::ui::QueueTestAnswer([&](QDialog&) {
      dialogShown = true;
      return 0;
    });
    QWidget* from = h.Find<QWidget>("E_Mode_SIM_CountConect");
    form.Pages()->setCurrentWidget(form.findChild<QWidget*>("Tab_Mode"));
    orv::testing::Enter(from);
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    if (target.startsWith("B_")) {
      QVERIFY(dialogShown);  // the settings dialog opened
    } else {
      QCOMPARE(form.Pages()->currentWidget()->objectName(), target);
      QVERIFY(!dialogShown);
    }
    QCOMPARE(form.MnemonicOf(form.findChild<QWidget*>(target)).isEmpty(), false);
    orv::ui::ClearTestAnswers();
  }

  // Entering a control lights its labels, but never an empty one (the SNMP
  // enable box's place holder would show as a yellow box).
  void onlyLabelsWithTextLight() {
    MainWindowHarness h;
    TFormMain& form = h.Start();
    auto* box = h.Find<QWidget>("CB_SNMP_trap_en");
    auto* empty = h.Find<QLabel>("L_SNMP_trap_en");
    auto* community = h.Find<QWidget>("E_SNMP_community");
    QVERIFY(box && empty && community);
    QVERIFY(empty->text().trimmed().isEmpty());
    form.Pages()->setCurrentWidget(form.findChild<QWidget*>("Tab_Indic"));
    orv::testing::Enter(box);
    QVERIFY(empty->palette().color(QPalette::Window) != QColor(255, 255, 0));
    // A label with text still lights with its control.
    orv::testing::Enter(community);
    QLabel* said = nullptr;
    for (QLabel* l : form.findChildren<QLabel*>())
      if (l->buddy() == community && !l->text().trimmed().isEmpty()) said = l;
    QVERIFY(said);
    QCOMPARE(said->palette().color(QPalette::Window), QColor(255, 255, 0));
  }

  // The arrows have names a screen reader can say.
  void upDownArrowsAreNamed() {
    MainWindowHarness h;
    h.Start();
    h.Form().BuildAllPages();
    const auto all = h.Form().findChildren<orv::TUpDown*>();
    QVERIFY(!all.isEmpty());
    for (orv::TUpDown* arrows : all) {
      QVERIFY2(!arrows->UpArrow()->accessibleName().isEmpty(), qPrintable(arrows->objectName()));
      QVERIFY2(!arrows->DownArrow()->accessibleName().isEmpty(), qPrintable(arrows->objectName()));
    }
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
