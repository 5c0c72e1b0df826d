// The Common and Mode pages: load and store of every item, the SIM mode rows,
// the lock box's remembered choice, the accelerometer text, and the page
// checks' edge cases answered through the real window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "editor/ModePage.h"
#include "editor/TUpDown.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::testing::AnswerAndRecord;
using orv::testing::MainWindowHarness;

namespace {

// Returns an empty string when full.ini cannot be opened, so that data row then loads an empty
// configuration.
std::string ReadFixture() {
  QFile f(QString(ORV_FIXTURES_DIR) + "/full.ini");
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Builds the network items with all-zero values in the form the network pages write them: the gi
// identifier, the gk1..gk4 key parts, the ip1..ip4 addresses and the gs1..gs9 server addresses.
// Each item ends with CRLF as in the files.
QByteArray NetworkTextsInStoredForm() {
  QByteArray text = "gi-000000000000\r\n";
  for (int i = 1; i <= 4; ++i) text += "gk" + QByteArray::number(i) + "-0000000000000000\r\n";
  for (int i = 1; i <= 4; ++i) text += "ip" + QByteArray::number(i) + "-000,000,000,000\r\n";
  for (int i = 1; i <= 9; ++i) text += "gs" + QByteArray::number(i) + "-000,000,000,000.10001\r\n";
  return text;
}

// The static_cast is unchecked, so it relies on Page(PageId::Mode) being a TModePage.
orv::TModePage& ModePage(TFormMain& form) { return *static_cast<orv::TModePage*>(form.Page(orv::rules::PageId::Mode)); }

}  // namespace

class CommonModePagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The SIM phone fields and the balance request fields show their 16
  // characters whole: with the caret at the end, the first one is still in view.
  void phoneFieldsShowSixteenCharacters() {
    MainWindowHarness h;
    h.Start({"missing.ini"});
    for (const char* name :
         {"E_Common_PhoneNumber1", "E_Common_PhoneNumber2", "E_Common_BalancePhone1", "E_Common_BalancePhone2"}) {
      auto* field = h.Find<QLineEdit>(name);
      QVERIFY(field->isVisible());
      // Each text is exactly 16 characters long, mixing digits, '#' and '*'.
      for (const char* text : {"+790012345678901", "################", "*100#*100#*100##"}) {
        field->setText(text);
        QCOMPARE(field->text(), QString(text));
        field->setCursorPosition(16);
        const int y = field->height() / 2;
        // With the caret at 16, a point 5 pixels from the left edge must still map to position 0
        // and one 5 pixels from the right edge to 16. This means the field has not scrolled and
        // all 16 characters are in view.
        QVERIFY2(field->cursorPositionAt(QPoint(5, y)) == 0, qPrintable(QString(name) + " " + text));
        QVERIFY2(field->cursorPositionAt(QPoint(field->width() - 5, y)) == 16, qPrintable(QString(name) + " " + text));
      }
    }
  }

  void storingTheLoadedPagesChangesNoItem_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("full configuration") << QByteArray::fromStdString(ReadFixture());
    // The factory's empty identifier, key parts, LAN addresses and server
    // addresses are stored by the network pages in their full forms.
    const QByteArray storedForms = NetworkTextsInStoredForm();
    QTest::newRow("factory values") << storedForms;
    // Values the lists have no entry for are left as they are.
    QTest::newRow("radio channel main, SIM 2 main")
        << storedForms + QByteArray("mc-2\r\nms-1\r\ncm-1.0\r\nal-5\r\nrc-0\r\npr-1\r\n");
  }
  void storingTheLoadedPagesChangesNoItem() {
    QFETCH(QByteArray, text);
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    // The window loads the text into its pages, and UnLoad_All writes the pages back into
    // Device(). A device loaded straight from the same text gives the bytes to compare against, so
    // any item the pages alter shows up as a difference.
    form.LoadConfigurationText(text.toStdString());
    orv::T_Command_DEVICE expected;
    orv::LoadConfigurationText(expected, text.toStdString());
    form.UnLoad_All();
    QCOMPARE(orv::ConfigurationBytes(form.Device()), orv::ConfigurationBytes(expected));
  }

  void pagesShowTheLoadedItems() {
    MainWindowHarness h;
    TFormMain& form = h.Start({QString(ORV_FIXTURES_DIR) + "/full.ini"});
    QCOMPARE(h.Find<QLineEdit>("E_Common_KEY")->text(), orv::ui::FromUtf8("Ключ2026"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_KEYOld")->text(), orv::ui::FromUtf8("Старый01"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_PhoneNumber2")->text(), orv::ui::FromUtf8("+79260000002"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_BalancePhone1")->text(), orv::ui::FromUtf8("*100#"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_BalanceDelay2")->text(), orv::ui::FromUtf8("48"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_BalanceVal2")->text(), orv::ui::FromUtf8("100"));
    auto* arrows = h.Find<orv::TUpDown>("UD_Common_BalanceVal1");
    // The balance value arrows run from 1 to 255.
    QCOMPARE(arrows->Min(), 1);
    QCOMPARE(arrows->Max(), 255);
    QVERIFY(h.Find<QRadioButton>("RB_Mode_SIMRezerv")->isChecked());
    QCOMPARE(h.Find<QLineEdit>("E_Mode_SIMDelay")->text(), orv::ui::FromUtf8("30"));
    QCOMPARE(h.Find<QComboBox>("CB_Mode_SIM_Master")->currentText(), orv::ui::FromUtf8("2"));
    QCOMPARE(h.Find<QComboBox>("CB_Mode_MasterIP")->currentText(), orv::ui::FromUtf8("GPRS"));
    QCOMPARE(h.Find<QComboBox>("CB_Mode_RuleSMS")->currentText(), orv::ui::FromUtf8("только постановка/снятие"));
    QCOMPARE(h.Find<QSlider>("TB_Mode_Accel")->value(), 2);
    Q_UNUSED(form);
  }

  void symmetricModeGreysTheReservedRowsUntilReservedIsEntered() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "cm-1.20\r\n");
    TFormMain& form = h.Start();
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    auto* symmetric = h.Find<QRadioButton>("RB_Mode_SIMSymmetr");
    auto* reserved = h.Find<QRadioButton>("RB_Mode_SIMRezerv");
    const QStringList rows = {"E_Mode_SIMDelay",       "UD_Mode_SIMDelay",   "L_Mode_SIMDelay",
                              "L_Mode_SIMDelay_After", "CB_Mode_SIM_Master", "L_Mode_SIM_Master"};
    // "cm-1.20" loads symmetric mode, so the six reserved-mode rows start disabled.
    QVERIFY(symmetric->isChecked());
    for (const QString& name : rows) QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), qPrintable(name));

    // Tab-focusing a radio button also checks it, and that is how reserved mode is "entered" here.
    reserved->setFocus(Qt::TabFocusReason);
    QVERIFY(reserved->isChecked());
    for (const QString& name : rows) QVERIFY2(h.Find<QWidget>(name)->isEnabled(), qPrintable(name));
    form.UnLoad_All();
    // After UnLoad_All, reserved mode is stored as cm1 == 2.
    QCOMPARE(form.Device().Get_cm1(), 2);

    // The label of the two buttons focuses the selected one and changes nothing.
    symmetric->setFocus(Qt::TabFocusReason);
    h.Find<QLineEdit>("E_Mode_SIM_CountConect")->setFocus();
    // Clicking the label moves the focus to the checked button and does not select it again. The
    // delay row staying disabled shows that symmetric mode is kept.
    QTest::mouseClick(h.Find<QLabel>("L_Mode_SIMMode"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), symmetric);
    QVERIFY(!h.Find<QWidget>("E_Mode_SIMDelay")->isEnabled());
  }

  void delayOfZeroCountsOnlyInReservedMode() {
    MainWindowHarness h;
    // The two rows differ only in the cm item, so the zero delay is judged in symmetric mode and
    // then in reserved mode.
    for (const char* text : {"cm-1.20\r\nks1-k\r\n", "cm-2.20\r\nks1-k\r\n"}) {
      h.WriteConfig("c.ini", text);
      TFormMain& form = h.Start({"c.ini"});
      h.Find<QLineEdit>("E_Mode_SIMDelay")->setText("0");
      form.UnLoad_All();
      // The mode is read back from what UnLoad_All stored, not from the text that was loaded.
      const bool reserved = form.Device().Get_cm1() == 2;
      QList<QStringList> shown;
      // Every modal shown during Check_All has its texts recorded in `shown`.
      AnswerAndRecord(2, &shown);
      // In symmetric mode the zero delay passes with no message. In reserved mode the check fails
      // with exactly one message, which names the 1..120 minute range.
      QCOMPARE(form.Check_All(), !reserved);
      QCOMPARE(shown.size(), reserved ? 1 : 0);
      if (reserved)
        QVERIFY(shown[0].contains(orv::ui::FromUtf8("Величина задержки должна находится в диапазоне 1..120 минут")));
      // init() is not run between the loop's rounds, so the recorded answers are cleared by hand
      // before the next configuration.
      orv::ui::ClearTestAnswers();
    }
  }

  void periodWithoutCodeSendsTheOperatorToThatSimsCodeField_data() {
    QTest::addColumn<int>("sim");
    QTest::newRow("SIM 1") << 1;
    QTest::newRow("SIM 2") << 2;
  }
  void periodWithoutCodeSendsTheOperatorToThatSimsCodeField() {
    QFETCH(int, sim);
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-k\r\n");
    TFormMain& form = h.Start();
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    // A balance period is entered while that SIM's balance phone stays empty.
    h.Find<QLineEdit>(QString("E_Common_BalanceDelay%1").arg(sim))->setText("5");
    form.UnLoad_All();
    QList<QStringList> shown;
    AnswerAndRecord(4, &shown);
    QVERIFY(!form.Check_All());
    QCOMPARE(shown.size(), 1);
    // The message offers B_Cancel but not B_Default.
    QVERIFY(shown[0].contains("B_Cancel"));
    QVERIFY(!shown[0].contains("B_Default"));
    // After the message, the Common page is current and the focus lands on the empty phone field
    // of the same SIM.
    QCOMPARE(form.Pages()->currentWidget(), h.Find<QWidget>("Tab_Common"));
    QCOMPARE(h.FocusAfterModal(), h.Find<QWidget>(QString("E_Common_BalancePhone%1").arg(sim)));
  }

  void accelerometerTextFollowsThePosition() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "al-0\r\n");
    h.Start();
    auto* text = h.Find<QLabel>("L_Mode_AccelValue");
    // al-0 reads " (выкл)", and any other slider position shows its number, as in " (4)".
    QCOMPARE(text->text(), orv::ui::FromUtf8(" (выкл)"));
    h.Find<QSlider>("TB_Mode_Accel")->setValue(4);
    QCOMPARE(text->text(), orv::ui::FromUtf8(" (4)"));
  }

  void lockBoxRemembersTheUsersChoiceForTheChannelRule() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ci-1\r\n");
    TFormMain& form = h.Start();
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    auto* lock = h.Find<QCheckBox>("CB_Mode_LockNoIP");
    // "ci-1" loads the lock box checked, and that loaded value is the choice that
    // ApplyLockNoIPChannel(true) restores.
    QVERIFY(lock->isChecked());
    lock->setChecked(false);  // as a switched-off channel would
    ModePage(form).ApplyLockNoIPChannel(false);
    QVERIFY(!lock->isChecked());
    ModePage(form).ApplyLockNoIPChannel(true);
    QVERIFY(lock->isChecked());  // the loaded choice comes back
    QVERIFY(lock->isEnabled());

    // A click by the user replaces the remembered choice, so switching the channel back on no
    // longer re-checks the box.
    lock->click();  // the user's choice: clear
    ModePage(form).ApplyLockNoIPChannel(true);
    QVERIFY(!lock->isChecked());
  }

  // The GPRS and LAN pages switch an IP channel on, and the SMS page draws
  // the SMS control rule: both reach the Mode page's controls.
  void otherPagesChangeTheModePagesControls() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ci-1\r\nrc-1\r\n");
    TFormMain& form = h.Start();
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    auto* lock = h.Find<QCheckBox>("CB_Mode_LockNoIP");
    for (const char* channel : {"RB_GPRS_ON", "RB_LAN_ETH"}) {
      lock->setChecked(false);  // as a switched-off channel would
      // Each channel button is clicked with its own page current: the GPRS page for RB_GPRS_ON,
      // the LAN page for RB_LAN_ETH.
      form.Pages()->setCurrentWidget(h.Find<QWidget>(QString(channel).contains("GPRS") ? "Tab_GPRS" : "Tab_LAN"));
      h.Find<QRadioButton>(channel)->click();
      QVERIFY2(lock->isChecked(), channel);  // the loaded choice comes back with the channel
    }

    auto* rule = h.Find<QComboBox>("CB_Mode_RuleSMS");
    rule->setCurrentIndex(0);
    form.Page(orv::rules::PageId::SMS)->Redraw();
    // "rc-1" makes the SMS page's Redraw move the rule from index 0 to index 1, whatever was
    // selected on the Mode page.
    QCOMPARE(rule->currentIndex(), 1);
  }

  void showingAPageRefocusesItsLastControl() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "cm-2.20\r\n");
    TFormMain& form = h.Start();
    QTabWidget* tabs = form.Pages();
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    QLineEdit* delay = h.Find<QLineEdit>("E_Mode_SIMDelay");
    // Each page keeps its own last focused control. Switching back to a page refocuses that
    // control rather than the first one.
    delay->setFocus();
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_Common"));
    h.Find<QLineEdit>("E_Common_PhoneNumber1")->setFocus();
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    QCOMPARE(QApplication::focusWidget(), delay);
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_Common"));
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("E_Common_PhoneNumber1"));
  }
};

QTEST_MAIN(CommonModePagesTest)
#include "common_mode_pages_test.moc"
