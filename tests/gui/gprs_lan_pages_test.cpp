// The GPRS and LAN pages driven as a user would: server rows by IP or by
// name, the equal link, GPRS off, static and DHCP addresses, Wi-Fi, the
// "off" mode, port defaults, and every address and name surviving a save
// and a reload.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "editor/TIpField.h"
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

// Replaces a field's whole text by keys, as a user would. Entering the field first makes the
// previous field's leave handling run. Home puts the cursor at the start before typing, so digits
// typed into an address field fill its groups from the first: "008008008008" becomes
// 008,008,008,008 (see the LAN DNS test).
void Retype(QLineEdit* field, const QString& text) {
  Enter(field);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, text);
}

// Clicks a check box or radio button on its indicator, wherever the layout stretched it.
void ClickBox(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Every file gets "ks1-k" ahead of the case's lines, so each configuration carries a key. The tab
// is made current because the isVisible checks of the LAN tests need its widgets shown.
TFormMain& StartWith(MainWindowHarness& h, const char* config, const char* tab) {
  h.WriteConfig("config.ini", (std::string("ks1-k\r\n") + config).c_str());
  TFormMain& form = h.Start();
  form.Pages()->setCurrentWidget(h.Find<QWidget>(tab));
  return form;
}

// Stores the pages, writes the file's bytes and loads them back, as a save and an open would.
void SaveAndReload(TFormMain& form) {
  // UnLoad_All must come first so that edits reach the device before its bytes are written.
  // Loading those bytes back redraws every page from them.
  form.UnLoad_All();
  form.LoadConfigurationText(orv::ConfigurationBytes(form.Device()));
}

// Two servers per SIM card that differ, GPRS on.
const char* kGprsOn =
    "sm-1\r\n"
    "gs1-010,000,000,001.10001\r\ngs2-010,000,000,002.10002\r\ngs3-010,000,000,003.10003\r\n"
    "gs4-020,000,000,001.20001\r\ngs5-020,000,000,002.20002\r\ngs6-020,000,000,003.20003\r\n";

}  // namespace

// Drives the GPRS and LAN pages through their widgets and reads the results back from the device
// and from reloaded bytes.
class GprsLanPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The row is a server row number. On GPRS, rows 1–3 belong to SIM 1 and rows 4–6 to SIM 2, as
  // kGprsOn's gs1..gs6 and the SIM 2 widget names show.
  void serverNamesAndEmptyNamesSurviveASaveWithTheirPorts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("row");
    QTest::newRow("GPRS SIM 1") << "GPRS"
                                << "Tab_GPRS"
                                << "1";
    QTest::newRow("GPRS SIM 2") << "GPRS"
                                << "Tab_GPRS"
                                << "5";
    QTest::newRow("LAN") << "LAN"
                         << "Tab_LAN"
                         << "2";
  }
  void serverNamesAndEmptyNamesSurviveASaveWithTheirPorts() {
    QFETCH(QString, page);
    QFETCH(QString, tab);
    QFETCH(QString, row);
    MainWindowHarness h;
    // The gs4 line makes SIM 2's rows differ from SIM 1's, so the equal link loads unticked and
    // SIM 2's rows can be edited.
    TFormMain& form = StartWith(h, "sm-1\r\nie-1\r\ngs4-1,1,1,1.10001\r\n", tab.toLatin1().constData());
    // The other row is the next one in the same group: 1→2, 5→6, 2→3.
    const QString other = row == "2" ? "3" : QString::number(row.toInt() + 1);
    // Widget names are built from page and row, for example "RB_GPRS_DNS_Server5" and
    // "E_LAN_Port2".
    auto dnsChoice = [&](const QString& r) { return h.Find<QRadioButton>("RB_" + page + "_DNS_Server" + r); };
    auto dns = [&](const QString& r) { return h.Find<QLineEdit>("E_" + page + "_DNS_Server" + r); };
    auto ip = [&](const QString& r) { return h.Find<orv::TIpField>("E_" + page + "_IP_Server" + r); };
    auto port = [&](const QString& r) { return h.Find<QLineEdit>("E_" + page + "_Port" + r); };

    // Choosing DNS enables the name field and disables the IP field of the same row.
    ClickBox(dnsChoice(row));
    QVERIFY(dns(row)->isEnabled());
    QVERIFY(!ip(row)->isEnabled());
    Retype(dns(row), "pult.example.net");
    Retype(port(row), "10007");
    // A name left empty stores the zero address, and keeps its port.
    ClickBox(dnsChoice(other));
    // The other row is switched to DNS but its name is left empty, and only its port is set.
    Retype(port(other), "10002");

    form.UnLoad_All();
    const std::string bytes = orv::ConfigurationBytes(form.Device());
    // Dots in a name are stored as commas, and a dot then separates address from port:
    // "pult.example.net" with port 10007 gives "pult,example,net.10007". The check at 704 confirms
    // that no dotted form is written.
    QVERIFY(bytes.find("pult,example,net.10007") != std::string::npos);
    QVERIFY(bytes.find("000,000,000,000.10002") != std::string::npos);
    QVERIFY(bytes.find("pult.example") == std::string::npos);

    // On reload the named row comes back as DNS with its dots restored. The empty-named row comes
    // back as an IP row at the zero address, with its port kept.
    form.LoadConfigurationText(bytes);
    QVERIFY(dnsChoice(row)->isChecked());
    QCOMPARE(dns(row)->text(), "pult.example.net");
    QCOMPARE(ip(row)->displayText(), "000.000.000.000");
    QCOMPARE(port(row)->text(), "10007");
    QVERIFY(h.Find<QRadioButton>("RB_" + page + "_IP_Server" + other)->isChecked());
    QCOMPARE(ip(other)->displayText(), "000.000.000.000");
    QCOMPARE(port(other)->text(), "10002");
  }

  void everyAddressAndNameLooksTheSameAfterASaveAndAReload() {
    MainWindowHarness h;
    // The fixture fills the pages, and dotted texts are then put into every kind of text field,
    // including an IP field.
    TFormMain& form = h.Start({QString(ORV_FIXTURES_DIR) + "/full.ini"});
    // Texts with dots in every kind of field.
    h.Find<QLineEdit>("E_GPRS_APN1")->setText("internet.mts.ru");
    h.Find<QLineEdit>("E_GPRS_Login2")->setText("user.name");
    h.Find<QLineEdit>("E_GPRS_Password1")->setText("p.a.s.s");
    h.Find<QLineEdit>("E_SNMP_community")->setText("pub.lic");
    h.Find<QLineEdit>("E_LAN_WiFi_Name")->setText("Sklad.WiFi");
    h.Find<QLineEdit>("E_LAN_WiFi_Pass")->setText("pass.word");
    h.Find<orv::TIpField>("E_SNMP_addr_mng")->setText("10.20.30.40");
    QStringList names;
    QStringList before;
    // Collects every line edit on the four tabs. IP fields are compared by their displayText, the
    // other fields by their text.
    for (const char* tab : {"Tab_Indic", "Tab_PK4", "Tab_GPRS", "Tab_LAN"})
      for (QLineEdit* field : h.Find<QWidget>(tab)->findChildren<QLineEdit*>()) {
        names << field->objectName();
        before << (qobject_cast<orv::TIpField*>(field) ? field->displayText() : field->text());
      }
    SaveAndReload(form);
    for (int i = 0; i < names.size(); ++i) {
      auto* field = h.Find<QLineEdit>(names[i]);
      const QString after = qobject_cast<orv::TIpField*>(field) ? field->displayText() : field->text();
      // The message names the field and both values, so a mismatch points at the field.
      QVERIFY2(after == before[i], qPrintable(names[i] + ": " + before[i] + " -> " + after));
    }
  }

  void textFieldsRefuseTheCharactersThatEndAValueInTheFile() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "sm-1\r\nie-2\r\n", "Tab_GPRS");
    // The names cover the GPRS texts, SNMP community, Wi-Fi name and password, and the GPRS and
    // LAN DNS names.
    for (const char* name : {"E_GPRS_APN1", "E_GPRS_Login2", "E_GPRS_Password1", "E_GPRS_DNS_Server1",
                             "E_SNMP_community", "E_LAN_WiFi_Name", "E_LAN_WiFi_Pass", "E_LAN_DNS_Server3"}) {
      auto* field = h.Find<QLineEdit>(name);
      // Fields greyed out by the loaded modes are enabled by hand so they take keys.
      field->setEnabled(true);
      field->clear();
      // Typed ";" and "$" are dropped while the dot stays: "a;b$c.d" becomes "abc.d".
      QTest::keyClicks(field, "a;b$c.d");
      QVERIFY2(field->text() == "abc.d", name);
      field->selectAll();
      // Inserting over a selection stands for a paste, and the same filter holds for it.
      field->insert("x;y");  // pasted over the text
      QVERIFY2(field->text() == "xy", name);
    }
    form.UnLoad_All();
    // The Wi-Fi name's filtered text "xy" is what the device stores as ws.
    QCOMPARE(form.Device().Get_ws(), "xy");
  }

  void equalLinkGreysSim2AndMirrorsEveryKeystroke() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, kGprsOn, "Tab_GPRS");
    auto* equal = h.Find<QCheckBox>("CB_GPRS_Equal");
    // kGprsOn's two SIMs differ, so the link starts unticked and SIM 2 is editable.
    QVERIFY(!equal->isChecked());
    QVERIFY(h.Find<QWidget>("E_GPRS_IP_Server4")->isEnabled());

    // The label " =" flips the link; SIM 2 takes the servers of SIM 1 at once.
    QTest::mouseClick(h.Find<QLabel>("L_GPRS_Equal1"), Qt::LeftButton);
    QVERIFY(equal->isChecked());
    for (const char* name : {"GB_GPRS_Servers2", "E_GPRS_IP_Server4", "E_GPRS_Port5", "RB_GPRS_DNS_Server6"})
      QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_IP_Server4")->displayText(), "010.000.000.001");
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_Port6")->text(), "10003");

    auto* ip2 = h.Find<QLineEdit>("E_GPRS_IP_Server2");
    Enter(ip2);
    QTest::keyClick(ip2, Qt::Key_Home);
    QTest::keyClicks(ip2, "19");
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_IP_Server5")->displayText(), "190.000.000.002");
    Retype(h.Find<QLineEdit>("E_GPRS_Port1"), "555");
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_Port4")->text(), "555");
    // Choosing DNS in a SIM 1 row chooses it in the SIM 2 row as well.
    ClickBox(h.Find<QRadioButton>("RB_GPRS_DNS_Server3"));
    // Typing into a SIM 1 DNS name is mirrored key by key into row 6.
    QTest::keyClicks(h.Find<QLineEdit>("E_GPRS_DNS_Server3"), "a.b");
    QVERIFY(h.Find<QRadioButton>("RB_GPRS_DNS_Server6")->isChecked());
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_DNS_Server6")->text(), "a.b");

    // Unticking leaves the copies in place and wakes SIM 2 up.
    ClickBox(equal);
    QVERIFY(!equal->isChecked());
    QVERIFY(h.Find<QWidget>("E_GPRS_IP_Server4")->isEnabled());
    QVERIFY(h.Find<QWidget>("E_GPRS_DNS_Server6")->isEnabled());
    // Row 6 stays on DNS after the mirror, so its IP field stays disabled even with SIM 2 awake.
    QVERIFY(!h.Find<QWidget>("E_GPRS_IP_Server6")->isEnabled());
    form.UnLoad_All();
    // ServerPort and ServerAddress take SIM then row, and addresses are read back in the file's
    // comma form.
    QCOMPARE(form.Device().ServerPort(2, 1), 555);
    QCOMPARE(form.Device().ServerAddress(2, 2), "190,000,000,002");
    QCOMPARE(form.Device().ServerAddress(2, 3), "a,b");
    // Rows that are equal load with the link ticked, rows that differ without.
    SaveAndReload(form);
    // The copies made through the link leave the rows equal, so the reload ticks the link.
    // Changing port 4 to 556 makes them differ, and the next reload leaves it unticked.
    QVERIFY(equal->isChecked());
    ClickBox(equal);
    Retype(h.Find<QLineEdit>("E_GPRS_Port4"), "556");
    SaveAndReload(form);
    QVERIFY(!equal->isChecked());
  }

  void gprsOffSkipsItsChecksAndGreysThePage() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, kGprsOn, "Tab_GPRS");
    // Port 0 is out of range, yet with GPRS off the check passes without any message, as shown is
    // empty.
    Retype(h.Find<QLineEdit>("E_GPRS_Port2"), "0");
    ClickBox(h.Find<QRadioButton>("RB_GPRS_OFF"));
    for (const char* name : {"GB_GPRS_SIM1", "GB_GPRS_SIM2", "GB_GPRS_Servers1", "GB_GPRS_Servers2", "CB_GPRS_Equal",
                             "E_GPRS_APN1", "E_GPRS_Port2", "E_GPRS_IP_Server1"})
      QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_sm(), false);
    QList<QStringList> shown;
    AnswerAndRecord(TFormErrorMessage::kResultClosed, &shown);
    QVERIFY(form.Check_All());
    QVERIFY(shown.isEmpty());
    // Clears the recorded answer before the next case sets its own.
    orv::ui::ClearTestAnswers();

    ClickBox(h.Find<QRadioButton>("RB_GPRS_ON"));
    QVERIFY(h.Find<QWidget>("E_GPRS_Port2")->isEnabled());
    form.UnLoad_All();
    // Answering Continue takes the default and lets the check go on. Row 2 of SIM 1 gets 10001
    // both in the device and in its field.
    AnswerAndRecord(TFormErrorMessage::kResultContinue, &shown);
    QVERIFY(form.Check_All());  // the default is taken and the check goes on
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Порт может быть задан в диапазоне 1..65535")));
    QCOMPARE(form.Device().ServerPort(1, 2), 10001);
    QCOMPARE(form.Device().ServerPort(2, 2), 20002);  // the other SIM's row is not touched
    QCOMPARE(h.Find<QLineEdit>("E_GPRS_Port2")->text(), "10001");
  }

  void staticAddressesLoadAsStaticAndDhcpStoresZeros() {
    MainWindowHarness h;
    TFormMain& form = StartWith(
        h, "ie-1\r\nip1-192,168,001,010\r\nip2-000,000,000,000\r\nip3-255,255,255,000\r\nip4-000,000,000,000\r\n",
        "Tab_LAN");
    // A non-zero ip1 loads as a static address. A zero ip4 loads the DNS as automatic, with its
    // field disabled.
    QVERIFY(h.Find<QRadioButton>("RB_LAN_StaticIP")->isChecked());
    QCOMPARE(h.Find<QLineEdit>("E_LAN_IP")->displayText(), "192.168.001.010");
    QCOMPARE(h.Find<QLineEdit>("E_LAN_Mask")->displayText(), "255.255.255.000");
    QCOMPARE(h.Find<QLineEdit>("E_LAN_GateWay")->displayText(), "000.000.000.000");
    for (const char* name : {"E_LAN_IP", "E_LAN_Mask", "E_LAN_GateWay", "L_LAN_Mask"})
      QVERIFY2(h.Find<QWidget>(name)->isEnabled(), name);
    QVERIFY(h.Find<QRadioButton>("RB_LAN_DNS_Auto")->isChecked());
    QVERIFY(!h.Find<QWidget>("E_LAN_DNS")->isEnabled());

    // DHCP disables the address, mask and gateway fields and their labels.
    ClickBox(h.Find<QRadioButton>("RB_LAN_DHCP"));
    for (const char* name : {"E_LAN_IP", "E_LAN_Mask", "E_LAN_GateWay", "L_LAN_IP"})
      QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
    ClickBox(h.Find<QRadioButton>("RB_LAN_DNS_Manual"));
    QVERIFY(h.Find<QWidget>("E_LAN_DNS")->isEnabled());
    Retype(h.Find<QLineEdit>("E_LAN_DNS"), "008008008008");
    form.UnLoad_All();
    // Under DHCP, ip1–ip3 are stored as zeros while the manual DNS goes to ip4. On reload, zeros
    // select DHCP again and a non-zero ip4 selects manual DNS.
    for (int i = 1; i <= 3; ++i) QCOMPARE(form.Device().Get_ip(i), "000,000,000,000");
    QCOMPARE(form.Device().Get_ip(4), "008,008,008,008");
    SaveAndReload(form);
    QVERIFY(h.Find<QRadioButton>("RB_LAN_DHCP")->isChecked());
    QVERIFY(h.Find<QRadioButton>("RB_LAN_DNS_Manual")->isChecked());
  }

  void wifiWithoutANameFailsTheCheck() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "ie-1\r\n", "Tab_LAN");
    // Choosing Wi-Fi shows the Wi-Fi group instead of the Ethernet one and stores ie as 2.
    ClickBox(h.Find<QRadioButton>("RB_LAN_WIFI"));
    QVERIFY(h.Find<QWidget>("GB_LAN_WiFi")->isVisible());
    QVERIFY(!h.Find<QWidget>("GB_LAN_Ethernet")->isVisible());
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_ie(), 2);
    QList<QStringList> shown;
    // Answering Fix ends the check with false and puts the focus on the Wi-Fi name field.
    AnswerAndRecord(TFormErrorMessage::kResultFix, &shown);
    QVERIFY(!form.Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Необходимо указать имя используемой WiFi-сети.")));
    QCOMPARE(QApplication::focusWidget(), h.Find<QWidget>("E_LAN_WiFi_Name"));
  }

  void offGreysEverythingAndSaysTheNetworkIsNotUsed() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "ie-1\r\nip1-192,168,001,010\r\n", "Tab_LAN");
    // The "not used" group stays hidden until Off is chosen. Off then keeps Ethernet's group
    // visible and hides Wi-Fi's.
    QVERIFY(!h.Find<QWidget>("GB_LAN_OFF")->isVisible());
    ClickBox(h.Find<QRadioButton>("RB_LAN_OFF"));
    QVERIFY(h.Find<QWidget>("GB_LAN_OFF")->isVisible());
    QCOMPARE(h.Find<QLabel>("L_LAN_OFF")->text(), orv::ui::FromUtf8("Локальная сеть не используется"));
    QVERIFY(h.Find<QWidget>("GB_LAN_Ethernet")->isVisible());
    QVERIFY(!h.Find<QWidget>("GB_LAN_WiFi")->isVisible());
    for (const char* name : {"E_LAN_IP", "RB_LAN_StaticIP", "E_LAN_DNS", "RB_LAN_DNS_Auto", "E_LAN_IP_Server1",
                             "E_LAN_DNS_Server2", "E_LAN_Port3", "RB_LAN_IP_Server1", "E_LAN_WiFi_Name"})
      QVERIFY2(!h.Find<QWidget>(name)->isEnabled(), name);
    // Captions turn grey (128,128,128) while the network is off and dark red (128,0,0) once
    // Ethernet is chosen again.
    for (const char* name : {"GB_LAN_Ethernet", "GB_LAN_DNS", "GB_LAN_WiFi", "GB_LAN_Servers"})
      QVERIFY2(h.Find<QGroupBox>(name)->property("captionColor").value<QColor>() == QColor(128, 128, 128), name);
    form.UnLoad_All();
    // Off is stored as ie 0, while ip1 keeps its static address.
    QCOMPARE(form.Device().Get_ie(), 0);
    QCOMPARE(form.Device().Get_ip(1), "192,168,001,010");  // the static address is kept while off

    ClickBox(h.Find<QRadioButton>("RB_LAN_ETH"));
    QVERIFY(h.Find<QWidget>("E_LAN_IP")->isEnabled());
    QVERIFY(h.Find<QGroupBox>("GB_LAN_Ethernet")->property("captionColor").value<QColor>() == QColor(128, 0, 0));
  }

  void unknownModeLoadsAsOffAndIsStoredAsZero() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "ie-1\r\n", "Tab_LAN");
    // Puts 7 into ie directly in the device, a mode no radio button stands for; Redraw_All then
    // refreshes the pages from it.
    form.Device().SetNumber(orv::CMD_ie, 0, 1, 7);
    form.Redraw_All();
    QVERIFY(h.Find<QRadioButton>("RB_LAN_OFF")->isChecked());
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_ie(), 0);
  }

  void lanPortZeroTakesTheDefaultEvenWhileOff() {
    MainWindowHarness h;
    TFormMain& form = StartWith(h, "ie-0\r\n", "Tab_LAN");
    auto* port = h.Find<QLineEdit>("E_LAN_Port2");
    QVERIFY(!port->isEnabled());
    // setText is used because a disabled field takes no keys.
    port->setText("0");  // as a file edited by hand and stored would give
    QList<QStringList> shown;
    AnswerAndRecord(TFormErrorMessage::kResultContinue, &shown);
    form.UnLoad_All();
    QVERIFY(form.Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Порт не может принимать нулевое значение и быть больше 65535")));
    // The message carries the B_Default button, and answering Continue puts 10001 into both the
    // device and the field.
    QVERIFY(shown[0].contains("B_Default"));
    QCOMPARE(form.Device().LanServerPort(2), 10001);
    QCOMPARE(h.Find<QLineEdit>("E_LAN_Port2")->text(), "10001");
  }

  void macAddressesAreShownInGroupsOfFour() {
    MainWindowHarness h;
    StartWith(h, "ma-50C2A1B2C3\r\nmb-0050C2A1B2C4\r\n", "Tab_LAN");
    // A 10-digit MAC is padded with leading zeros to 12 and shown in groups of four: "50C2A1B2C3"
    // gives "0050-C2A1-B2C3". A 12-digit MAC is grouped as it stands.
    QCOMPARE(h.Find<QLineEdit>("E_LAN_Eth_MAC")->text(), "0050-C2A1-B2C3");
    QCOMPARE(h.Find<QLineEdit>("E_LAN_WiFi_MAC")->text(), "0050-C2A1-B2C4");
    QVERIFY(h.Find<QLineEdit>("E_LAN_Eth_MAC")->isReadOnly());
  }
};

// QTEST_MAIN creates the application object and runs each private slot; data slots feed their
// tests row by row.
QTEST_MAIN(GprsLanPagesTest)
#include "gprs_lan_pages_test.moc"
