// The Indication and IP/UDP pages driven as a user would: the duty box and
// its row, the immediate partition store, the buzzer text, the masked
// manager address, the identifier and key fields with their rewriting,
// generation, clearing and hiding.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "format/ConfigWriter.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::testing::AnswerAndRecord;
using orv::testing::Enter;
using orv::testing::MainWindowHarness;
using orv::ui::TFormErrorMessage;

namespace {

// Starts on a file key so that the Common page check passes.
TFormMain& StartWith(MainWindowHarness& h, const char* config, const char* tab) {
  // The test's own lines are appended after the first line, so a test that passes "" still gets a
  // one-line file; each appended line must end in "\r\n" or it runs into the next one.
  h.WriteConfig("config.ini", (std::string("ks1-k\r\n") + config).c_str());
  TFormMain& form = h.Start();
  // The page is looked up by object name after the window has started, and it becomes current
  // before returning, so every test begins on the page it names.
  form.Pages()->setCurrentWidget(h.Find<QWidget>(tab));
  return form;
}

}  // namespace

// Each private slot is a separate QTest case and builds its own harness, so no form, file or
// device state carries from one case to the next.
class IndicPK4PagesTest : public QObject {
  Q_OBJECT

 private slots:
  void dutyOffShowsTheDefaultInAGreyRowAndStoresZero() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "om-0\r\n", "Tab_Indic");
    auto* box = h.Find<QCheckBox>("CB_Indic_DutyActive");
    auto* period = h.Find<QLineEdit>("E_Indic_DutyDelay");
    QVERIFY(!box->isChecked());
    // The field shows 24 even though the stored value is 0, and 24 is what a later tick stores.
    QCOMPARE(period->text(), "24");
    // Each name is also the failure message, so a widget that is wrongly enabled names itself in
    // the report.
    for (const char* name : {"E_Indic_DutyDelay", "UD_Indic_DutyDelay", "L_Indic_DutyDelay", "L_Indic_DutyDelay_After"})
      QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
    form.UnLoad_All();
    // After a store from the unticked page, the device holds 0 even though 24 is shown.
    QCOMPARE(form.Device().Get_om(), 0);

    // The empty label before the box ticks it and focuses it; the row wakes up.
    QTest::mouseClick(h.Find<QLabel>("L_Indic_DutyActive"), Qt::LeftButton);
    QVERIFY(box->isChecked());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(period->isEnabled());
    form.UnLoad_All();
    // The 24 stored here is the period that stayed in the field while the box was off.
    QCOMPARE(form.Device().Get_om(), 24);

    // A ticked box with an empty period stores 0, which means off and passes.
    Enter(period);
    // Selecting all and pressing Delete leaves the period empty while the box stays ticked.
    period->selectAll();
    QTest::keyClick(period, Qt::Key_Delete);
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_om(), 0);
    QList<QStringList> shown;
    // Every message the check raises is answered Closed and its contents are recorded, so an empty
    // list afterwards proves that none appeared.
    AnswerAndRecord(TFormErrorMessage::kResultClosed, &shown);
    QVERIFY(form.Check_All());
    QVERIFY(shown.isEmpty());
  }

  void managerAddressOutOfRangeIsStoredWithCommasAndFailsFixOnly() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "", "Tab_Indic");
    auto* address = h.Find<QLineEdit>("E_SNMP_addr_mng");
    // The field starts as four zero groups of three digits, with the dots belonging to its mask.
    QCOMPARE(address->displayText(), "000.000.000.000");
    Enter(address);
    QTest::keyClick(address, Qt::Key_Home);
    // Twelve digits typed from Home fill the mask group by group: 192168001300 becomes
    // 192.168.001.300.
    QTest::keyClicks(address, "192168001300");
    QCOMPARE(address->displayText(), "192.168.001.300");
    Enter(h.Find<QWidget>("E_SNMP_port_mng"));
    form.UnLoad_All();
    // Storing swaps the dots for commas and keeps the leading zeros, and it accepts 300 even
    // though that group is above 255; only the check rejects it.
    QCOMPARE(form.Device().Get_sa(), "192,168,001,300");

    QList<QStringList> shown;
    // Every message is answered Fix, which makes the check fail, and its contents are recorded.
    AnswerAndRecord(TFormErrorMessage::kResultFix, &shown);
    QVERIFY(!form.Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Недопустимый IP-адрес сервера для приема TRAP-сообщений.")));
    // The message offers a cancel button but no default button.
    QVERIFY(shown[0].contains("B_Cancel"));
    QVERIFY(!shown[0].contains("B_Default"));
    // After Fix, focus goes back to the faulty address field.
    QCOMPARE(QApplication::focusWidget(), address);
  }

  void portAndPeriodFieldsTakeDigitsOnly() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "", "Tab_Indic");
    for (const char* name : {"E_SNMP_port_mng", "E_SNMP_trap_loop", "E_SNMP_port_agent"}) {
      auto* field = h.Find<QLineEdit>(name);
      Enter(field);
      field->selectAll();
      // The typed text mixes a letter, a minus, a blank and a comma; only 1, 2 and 3 remain, for
      // example "1a-2 ,3" gives "123".
      QTest::keyClicks(field, "1a-2 ,3");
      QCOMPARE(field->text(), "123");
    }
    form.UnLoad_All();
    // All three fields are checked against one number because each was given the same digits.
    QCOMPARE(form.Device().Get_sa2(), 123);
    QCOMPARE(form.Device().Get_sd(), 123);
    QCOMPARE(form.Device().Get_sp(), 123);
  }

  void choosingAPartitionStoresItAtOnce() {
    MainWindowHarness h;
    // With "ez-1", partition 1 is the starting choice, so two Down presses land on "раздел 3".
    TFormMain& form = StartWith(h, "ez-1\r\n", "Tab_Indic");
    auto* zone = h.Find<QComboBox>("CB_Indic_Zone");
    Enter(zone);
    QTest::keyClick(zone, Qt::Key_Down);
    QTest::keyClick(zone, Qt::Key_Down);
    QCOMPARE(zone->currentText(), orv::ui::FromUtf8("раздел 3"));
    // There is no UnLoad_All call here, so the combo box itself writes the partition into the
    // device as soon as the choice changes.
    QCOMPARE(form.Device().Get_ez(), 3);  // before any store
  }

  void buzzerTextFollowsThePosition() {
    MainWindowHarness h;
    StartWith(h, "bv-0\r\n", "Tab_Indic");
    auto* text = h.Find<QLabel>("L_Indic_IntZummerValue");
    // With "bv-0", the slider starts at its off position and the label shows the off text with a
    // leading blank.
    QCOMPARE(text->text(), orv::ui::FromUtf8(" (выкл)"));
    auto* buzzer = h.Find<QSlider>("TB_Indic_IntZummer");
    Enter(buzzer);
    QTest::keyClick(buzzer, Qt::Key_Right);
    // One Right press moves the slider to 1, and the label shows the number in brackets after a
    // blank.
    QCOMPARE(text->text(), " (1)");
  }

  // The SNMP group: the community at the top right; below it the enable box;
  // then the manager address with the manager port to its right; then the
  // trap period with the agent port to its right. Units stand next to their fields.
  void snmpGroupRowsAndUnits() {
    MainWindowHarness h;
    StartWith(h, "", "Tab_Indic");
    // Pending events are processed before any geometry is read, so the positions come from the
    // group's laid-out state.
    QApplication::processEvents();
    auto* group = h.Find<QWidget>("GB_SNMP");
    const auto rect = [&](const char* name) {
      QWidget* w = h.Find<QWidget>(name);
      // Each widget's origin is mapped into the group's coordinates, so widgets in different
      // parents can be compared.
      return QRect(w->mapTo(group, QPoint(0, 0)), w->size());
    };
    // Two widgets count as one row when their vertical centres are at most 3 pixels apart: centres
    // at 40 and 43 pass, 40 and 44 fail.
    const auto sameRow = [](const QRect& a, const QRect& b) { return std::abs(a.center().y() - b.center().y()) <= 3; };
    const QRect community = rect("E_SNMP_community"), enable = rect("CB_SNMP_trap_en"),
                address = rect("E_SNMP_addr_mng"), portMng = rect("E_SNMP_port_mng"), period = rect("E_SNMP_trap_loop"),
                portAgent = rect("E_SNMP_port_agent");
    QVERIFY(community.bottom() < enable.top());
    QVERIFY(enable.bottom() < address.top());
    QVERIFY(address.bottom() < period.top());
    QVERIFY(community.left() > address.right());  // on the right half
    QVERIFY(sameRow(address, portMng) && portMng.left() > address.right());
    QVERIFY(sameRow(period, portAgent) && portAgent.left() > period.right());
    // The enable box sits on a row of its own, level with neither the community field nor the
    // manager port.
    QVERIFY(!sameRow(enable, community) && !sameRow(enable, portMng));
    QCOMPARE(portMng.left(), portAgent.left());  // the right half's fields in one column
    QCOMPARE(community.left(), portMng.left());
    // Units right beside their fields.
    const QRect minutes = rect("L_SNMP_trap_loop_After");
    QVERIFY(sameRow(minutes, period));
    // The unit label must start right of the field's edge and within 16 pixels of it, and a
    // failure prints the measured gap.
    QVERIFY2(minutes.left() > period.right() && minutes.left() - period.right() <= 16,
             qPrintable(QString::number(minutes.left() - period.right())));
    QWidget* signal = h.Find<QWidget>("GB_Indic_SignalAndInd");
    QWidget* arrows = h.Find<QWidget>("UD_Indic_ExtIndic");
    QWidget* seconds = h.Find<QWidget>("L_Indic_ExtIndic_After");
    // The seconds label is measured from the right edge of the up-down arrows, with both positions
    // mapped into the signal group.
    const int gap = seconds->mapTo(signal, QPoint(0, 0)).x() - arrows->mapTo(signal, QPoint(arrows->width(), 0)).x();
    QVERIFY2(gap >= 0 && gap <= 16, qPrintable(QString::number(gap)));
  }

  void shortIdentifierIsCompletedWithZerosOnTheRight() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "", "Tab_PK4");
    auto* ident = h.Find<QLineEdit>("E_PK4_Ident");
    Enter(ident);
    ident->selectAll();
    QTest::keyClick(ident, Qt::Key_Delete);
    QTest::keyClick(ident, Qt::Key_Home);
    // Lowercase "12ab" is typed into the emptied field; leaving it turns the text to uppercase and
    // fills the rest with zeros.
    QTest::keyClicks(ident, "12ab");
    Enter(h.Find<QWidget>("E_PK4_Duty1"));
    QCOMPARE(ident->text(), "12AB-0000-0000");
    form.UnLoad_All();
    // The stored value is the shown text without its dashes.
    QCOMPARE(form.Device().Get_gi(), "12AB00000000");
  }

  // A text pasted into the identifier or a key part: the field keeps only its
  // hexadecimal digits, placed group by group by the field's mask; leaving
  // completes it with "0"; what is then shown is exactly what is stored, and
  // the stored line reads back to the same field text.
  void pastedIdentifierAndKeysAreStoredAsShown_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("leave");  // false: stored while the field still has the focus
    // Cyrillic А, В, С and Е are not hex digits and are dropped, and each dash closes its group
    // early: "1А2В" keeps 1 and 2, so the first group becomes "1200", and likewise "34D0" and
    // "56F0".
    QTest::newRow("identifier with Cyrillic look-alikes")
        << "E_PK4_Ident" << orv::ui::FromUtf8("1А2В-3С4D-5Е6F") << "1200-34D0-56F0"
        << "120034D056F0" << true;
    // G is dropped and no dash follows, so 1, 2 and 4 stay side by side as "124" and a zero
    // completes the group.
    QTest::newRow("identifier with a letter beyond F") << "E_PK4_Ident"
                                                       << "12G4"
                                                       << "1240-0000-0000"
                                                       << "124000000000" << true;
    QTest::newRow("identifier in lower case") << "E_PK4_Ident"
                                              << "deadbeef"
                                              << "DEAD-BEEF-0000"
                                              << "DEADBEEF0000" << true;
    // Twenty digits are cut after the twelfth, so "CDEF0123" never reaches the field.
    QTest::newRow("identifier too long is cut at 12 digits") << "E_PK4_Ident"
                                                             << "0123456789ABCDEF0123"
                                                             << "0123-4567-89AB"
                                                             << "0123456789AB" << true;
    // The field is stored while it still has focus, so the zero padding must already be in place
    // without a leave.
    QTest::newRow("identifier stored while focused") << "E_PK4_Ident"
                                                     << "12G4"
                                                     << "1240-0000-0000"
                                                     << "124000000000" << false;
    QTest::newRow("key 1 with letters beyond F") << "E_PK4_Key1"
                                                 << "g1Zh2"
                                                 << "12-00-00-00-00-00-00-00"
                                                 << "1200000000000000" << true;
    QTest::newRow("key 2 of 22 digits is cut at 16") << "E_PK4_Key2"
                                                     << "0123456789ABCDEF012345"
                                                     << "01-23-45-67-89-AB-CD-EF"
                                                     << "0123456789ABCDEF" << true;
    QTest::newRow("key 3 written with blanks and signs") << "E_PK4_Key3"
                                                         << "DB C3 11 CD"
                                                         << "DB-C3-11-CD-00-00-00-00"
                                                         << "DBC311CD00000000" << true;
    // The dash right after the single D closes that group as "D0", and "C3" fills the next one.
    QTest::newRow("key 3 with a dash closing a short group") << "E_PK4_Key3"
                                                             << "D-C3"
                                                             << "D0-C3-00-00-00-00-00-00"
                                                             << "D0C3000000000000" << true;
    // A blank does not close a group: from "1 2a#Ж.b" only 1, 2, a and b are kept, giving "12-AB";
    // the dash that follows falls on a group boundary and has no effect.
    QTest::newRow("key 4 with signs, blanks and Cyrillic")
        << "E_PK4_Key4" << orv::ui::FromUtf8("1 2a#Ж.b,-*+z") << "12-AB-00-00-00-00-00-00"
        << "12AB000000000000" << true;
    QTest::newRow("key 4 stored while focused")
        << "E_PK4_Key4" << orv::ui::FromUtf8("1 2a#Ж.b,-*+z") << "12-AB-00-00-00-00-00-00"
        << "12AB000000000000" << false;
  }

  void pastedIdentifierAndKeysAreStoredAsShown() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, leave);
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "", "Tab_PK4");
    auto* edit = h.Find<QLineEdit>(field);
    Enter(edit);
    edit->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();  // what Ctrl+V and the context menu's "Paste" do
    // In rows marked to stay focused, the store happens while the pasted field still has focus.
    if (leave) Enter(h.Find<QWidget>("E_PK4_Duty1"));
    form.UnLoad_All();
    QCOMPARE(edit->text(), shown);
    const std::string item =
        field == "E_PK4_Ident" ? form.Device().Get_gi() : form.Device().Get_gk(field.right(1).toInt());
    QCOMPARE(QString::fromStdString(item), stored);

    // The device is written out as configuration bytes and loaded back, and the field must show
    // the same text it showed before.
    form.LoadConfigurationText(orv::ConfigurationBytes(form.Device()));
    QCOMPARE(edit->text(), shown);
  }

  void storedKeyPartsArePaddedOnTheLeft() {
    MainWindowHarness h;
    // "ABC" is shorter than 16 digits, and "gk3-" is empty.
    TFormMain& form = StartWith(h, "gk1-ABC\r\ngk2-DBC311CD5679AA25\r\ngk3-\r\n", "Tab_PK4");
    // A short stored key is padded with zeros on the left, so "ABC" ends up in the last groups as
    // "0A-BC".
    QCOMPARE(h.Find<QLineEdit>("E_PK4_Key1")->text(), "00-00-00-00-00-00-0A-BC");
    QCOMPARE(h.Find<QLineEdit>("E_PK4_Key2")->text(), "DB-C3-11-CD-56-79-AA-25");
    QCOMPARE(h.Find<QLineEdit>("E_PK4_Key3")->text(), "00-00-00-00-00-00-00-00");
    form.UnLoad_All();
    // Storing writes the padded 16 digits, not the short text that was read.
    QCOMPARE(form.Device().Get_gk(1), "0000000000000ABC");
    QCOMPARE(form.Device().Get_gk(2), "DBC311CD5679AA25");
  }

  void generatedKeysDifferAndAreUpperCaseHex() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "", "Tab_PK4");
    auto* generate = h.Find<QPushButton>("B_PK4_KeyGenerate");
    // A generated key must be eight pairs of uppercase hex digits joined by dashes.
    const QRegularExpression form16("^([0-9A-F]{2}-){7}[0-9A-F]{2}$");
    QStringList first, second;
    QTest::mouseClick(generate, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) first << h.Find<QLineEdit>(QString("E_PK4_Key%1").arg(i))->text();
    QTest::mouseClick(generate, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) second << h.Find<QLineEdit>(QString("E_PK4_Key%1").arg(i))->text();
    for (const QString& key : first + second) QVERIFY2(form16.match(key).hasMatch(), qPrintable(key));
    QVERIFY(first != second);
    QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), 4);  // the parts differ from one another too
    form.UnLoad_All();
    // What is stored for part 1 is the second generation's text with the dashes removed.
    QCOMPARE(QString::fromStdString(form.Device().Get_gk(1)), QString(second[0]).remove('-'));
  }

  void clearingPutsTheStandardKeyIntoEveryPart() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "gk1-DBC311CD5679AA25\r\n", "Tab_PK4");
    QTest::mouseClick(h.Find<QPushButton>("B_PK4_KeyClear"), Qt::LeftButton);
    form.UnLoad_All();
    // Every part gets the same fixed value, including part 1, which held a different key before.
    for (int i = 1; i <= 4; ++i) QCOMPARE(form.Device().Get_gk(i), "5CA217E93BD4806F");
  }

  // Walking through the page's fields without typing changes nothing: the
  // leave check that runs on each field must not disturb the stored values.
  void enteringAndLeavingFieldsKeepsTheIdentifierAndKeys() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "gi-1A2B3C4D5E6F\r\ngk1-DBC311CD5679AA25\r\n", "Tab_PK4");
    // The identifier is entered and left twice, so its leave check runs two times on an unchanged
    // value.
    for (const char* name : {"E_PK4_Ident", "E_PK4_Key1", "E_PK4_Key2", "E_PK4_Duty1", "E_PK4_Ident", "E_PK4_Duty2"})
      Enter(h.Find<QWidget>(name));
    // The page is switched to Common before storing.
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_Common"));
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_gi(), "1A2B3C4D5E6F");
    QCOMPARE(form.Device().Get_gk(1), "DBC311CD5679AA25");
    QVERIFY(form.Check_All());
  }

  void hiddenKeysAreMaskedExceptWhileFocused() {
    MainWindowHarness h;
    StartWith(h, "gk1-DBC311CD5679AA25\r\n", "Tab_PK4");
    auto* key = h.Find<QLineEdit>("E_PK4_Key1");
    auto* hide = h.Find<QCheckBox>("CB_PK4_KeyHide");
    // The hide box starts ticked, and the key field then uses Password echo.
    QVERIFY(hide->isChecked());
    QCOMPARE(key->echoMode(), QLineEdit::Password);
    Enter(key);
    QCOMPARE(key->echoMode(), QLineEdit::Normal);
    Enter(h.Find<QWidget>("E_PK4_Key2"));
    QCOMPARE(key->echoMode(), QLineEdit::Password);

    // The click lands 6 pixels from the box's left edge, at half its height.
    QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(6, hide->height() / 2));
    QVERIFY(!hide->isChecked());
    QCOMPARE(key->echoMode(), QLineEdit::Normal);
    Enter(key);
    Enter(hide);
    // Once the box is unticked, leaving the key no longer masks it again.
    QCOMPARE(key->echoMode(), QLineEdit::Normal);  // stays shown after leaving
  }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include provides the meta
// code for a Q_OBJECT class that is defined in a .cpp file.
QTEST_MAIN(IndicPK4PagesTest)
#include "indic_pk4_pages_test.moc"
