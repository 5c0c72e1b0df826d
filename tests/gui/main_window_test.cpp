// The main window driven as the operator drives it: start-up files and
// arguments, the armed state, the reset to defaults, the validation protocol
// with its three answers, focus highlighting, label clicks, up-down arrows,
// masked secret fields and the input filters on typing and pasting.

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

#include "editor/TInputFilter.h"
#include "editor/TUpDown.h"
#include "editor/rules/PageOrder.h"
#include "files/qt/QtSettingsStore.h"
#include "model/Cp1251.h"
#include "support/MainWindowHarness.h"
#include "ui/HintTable.h"
#include "ui/ModalRunner.h"
#include "ui/TextCodec.h"

using orv::TFormMain;
using orv::testing::AnswerAndRecord;
using orv::testing::MainWindowHarness;

namespace {

// Focus highlight colour: a focused field is checked through its Base role, and its labels through
// their Window role.
const QColor kYellow(255, 255, 0);
// CRLF-ended text with a version line, then items ca 7 and ks1 "key". The start-up tests read back
// ca 7, ks(1) "key" and version "Test 1.0", and Saved() expects that same version in the status.
const char* kSmallConfig = "Orvella-Test 1.0\r\nca-7\r\nks1-key\r\n";

QString StatusText(MainWindowHarness& h) { return h.Find<QLabel>("StaticTextStatus")->text(); }
// The label text colour is what the tests compare: green (0,128,0) for a loaded or default
// configuration, red (255,0,0) while the device is armed.
QColor StatusColour(MainWindowHarness& h) {
  return h.Find<QLabel>("StaticTextStatus")->palette().color(QPalette::WindowText);
}
// A hidden tab stays in the QTabWidget, so its index is looked up first and only its visibility
// flag differs; the tab count stays 15 either way.
bool TabShown(MainWindowHarness& h, const char* name) {
  QTabWidget* tabs = h.Find<QTabWidget>("PagesParam");
  return tabs->isTabVisible(tabs->indexOf(h.Find<QWidget>(name)));
}
// Expected status for a loaded file: a fixed prefix naming "Test 1.0", the file's last-modified
// date in the system locale's short format, then a suffix. It reads the file's time, so call it
// only after the file is written.
QString Saved(const QString& path) {
  return orv::ui::FromUtf8("Конфигурация сохраненная (Test 1.0) от ") +
         QLocale::system().toString(QFileInfo(path).lastModified().date(), QLocale::ShortFormat) +
         orv::ui::FromUtf8(" года ");
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // With no arguments, Start reads config.ini from the harness folder. The item shows in both the
  // model and its field, the title is the prefix plus the full path, the text page stays hidden,
  // and Memo1 holds the raw file text.
  void startUpFromConfigIniInTheWorkingFolder() {
    MainWindowHarness h;
    const QString path = h.WriteConfig("config.ini", kSmallConfig);
    TFormMain& form = h.Start();
    QCOMPARE(form.Device().Get_ca(), 7);
    QCOMPARE(h.Find<QLineEdit>("E_Mode_SIM_CountConect")->text(), QString("7"));
    QCOMPARE(StatusText(h), Saved(path));
    QCOMPARE(StatusColour(h), QColor(0, 128, 0));
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix() + path);
    QVERIFY(!TabShown(h, "TabDebug"));
    QVERIFY(form.Memo1()->toPlainText().startsWith("Orvella-Test 1.0"));
    QVERIFY(h.Find<QTabWidget>("PagesParam")->isVisible());
  }

  // "-DEBUG" with no path still loads the default config.ini. The memo's fixed-pitch font is
  // checked only after its page has been made current.
  void debugInCapitalsShowsTheTextPageAndTriesTheDefaultFiles() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", kSmallConfig);
    TFormMain& form = h.Start({"-DEBUG"});
    QVERIFY(TabShown(h, "TabDebug"));
    QCOMPARE(form.Device().Get_ca(), 7);
    auto* memo = h.Find<QPlainTextEdit>("Memo1");
    QVERIFY(memo->toPlainText().startsWith("Orvella-Test 1.0"));
    form.Pages()->setCurrentWidget(h.Find<QWidget>("TabDebug"));
    QVERIFY(QFontInfo(memo->font()).fixedPitch());
  }

  // "-debug" in lower case followed by a path loads that file (ca 12) instead of config.ini.
  // Together with the test above, this shows the switch is matched without regard to case.
  void debugWithAPathOpensThatFile() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", kSmallConfig);
    const QString other = h.WriteConfig("other.ini", "ca-12\r\n");
    TFormMain& form = h.Start({"-debug", "other.ini"});
    QVERIFY(TabShown(h, "TabDebug"));
    QCOMPARE(form.Device().Get_ca(), 12);
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix() + other);
  }

  // The two cases: an argument naming a missing file, and no argument with only config.cry
  // present. Both must end with ca 3, the default status, a title that is just the prefix ending
  // "=>   ", and an empty memo.
  void missingOrUndecipheredFileLeavesTheDefaults() {
    // A missing file, and a ".cry" whose key dialog is cancelled, both leave
    // the defaults.
    for (const char* args : {"missing.ini", ""}) {
      MainWindowHarness h;
      h.WriteConfig("config.cry", kSmallConfig);
      // Only the .cry case brings up the key dialog. Its one queued rejection must be used up, so
      // a pending count of 0 shows the dialog appeared.
      if (!*args) orv::ui::QueueTestAnswer(int(QDialog::Rejected));  // the key dialog
      TFormMain& form = h.Start(*args ? QStringList{args} : QStringList{});
      QCOMPARE(orv::ui::PendingTestAnswers(), 0);
      QCOMPARE(form.Device().Get_ca(), 3);
      QCOMPARE(StatusText(h), orv::ui::FromUtf8("Конфигурация \"по-умолчанию\""));
      QVERIFY(form.windowTitle().endsWith(orv::ui::FromUtf8("=>   ")));
      QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix());
      QVERIFY(form.Memo1()->toPlainText().isEmpty());
    }
  }

  // Each case turns config.ini into something that cannot be read as an ordinary file. Start-up
  // must show exactly one message giving the reason, then keep the defaults.
  void aStartUpFileThatCannotBeReadSaysWhyAndLeavesTheDefaults() {
    struct Case {
      const char* name;
      QString reason;
    };
    // The folder case expects the platform's own strerror(EISDIR) text, decoded from the local
    // encoding. The FIFO and the /dev/zero link both expect the same not-a-regular-file reason.
    const Case cases[] = {
        {"pipe", orv::ui::FromUtf8("это не обычный файл")},
        {"folder", QString::fromLocal8Bit(std::strerror(EISDIR))},
        {"huge", orv::ui::FromUtf8("файл больше 1024 КБ - больше любой конфигурации")},
        {"zero", orv::ui::FromUtf8("это не обычный файл")},
    };
    ::alarm(60);  // a start-up that waited on the FIFO would end the test instead of hanging the suite
    for (const Case& c : cases) {
      MainWindowHarness h;
      const QByteArray path = QFile::encodeName(h.Path("config.ini"));
      const QString kind = c.name;
      // Opening a FIFO for reading blocks until a writer appears, which is why the alarm above is
      // set.
      if (kind == "pipe") QVERIFY(::mkfifo(path.constData(), 0600) == 0);
      if (kind == "folder") QVERIFY(QDir(h.Dir()).mkdir("config.ini"));
      if (kind == "huge") {
        h.WriteConfig("config.ini", kSmallConfig);
        // 200 << 20 is 209715200 bytes (200 MiB), far above the 1024 KB limit named in the
        // message. truncate extends the file without writing data.
        QVERIFY(::truncate(path.constData(), 200 << 20) == 0);  // sparse
      }
      // Through the link, the file is the /dev/zero device, so it must be reported as not a
      // regular file rather than read without end.
      if (kind == "zero") QVERIFY(::symlink("/dev/zero", path.constData()) == 0);
      QList<QStringList> shown;
      // Queues one answer and records the texts and button names of the message window that uses
      // it. The size check then shows only one window appeared.
      AnswerAndRecord(4, &shown);
      TFormMain& form = h.Start();
      QCOMPARE(shown.size(), 1);
      QVERIFY2(shown[0].contains(orv::ui::FromUtf8("Ошибка открытия файла: ") + c.reason),
               qPrintable(shown[0].join("|")));
      QVERIFY(shown[0].contains(orv::ui::FromUtf8("Проверьте наличие файла")));
      QCOMPARE(form.Device().Get_ca(), 3);
      QCOMPARE(StatusText(h), orv::ui::FromUtf8("Конфигурация \"по-умолчанию\""));
      QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix());
    }
    ::alarm(0);
  }

  // kSmallConfig is rewritten with bare LF, then bare CR, in place of CRLF. All three items must
  // still be read as separate lines.
  void aStartUpFileWithBareLineEndsReadsAsItsLines() {
    for (const char* lineEnd : {"\n", "\r"}) {
      MainWindowHarness h;
      const QString text = QString(kSmallConfig).replace("\r\n", lineEnd);
      h.WriteConfig("config.ini", text.toUtf8().constData());
      TFormMain& form = h.Start();
      QCOMPARE(form.Device().Get_ca(), 7);
      QCOMPARE(form.Device().Get_ks(1), std::string("key"));
      QCOMPARE(form.Device().Get_Version(), std::string("Test 1.0"));
    }
  }

  // Having lock.txt beside the configuration marks the device as armed. The start-up message
  // offers only B_Continue, the status gets a read-only suffix in red, and the save-to-device
  // button is both hidden and disabled.
  void lockFileArmsUntilTheResetToDefaults() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", kSmallConfig);
    h.WriteConfig("lock.txt", "");
    QList<QStringList> shown;
    AnswerAndRecord(1, &shown);
    TFormMain& form = h.Start();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(
        orv::ui::FromUtf8("Прибор находится во взятом состоянии, редактирование параметров невозможно")));
    QVERIFY(
        shown[0].contains(orv::ui::FromUtf8("Для изменения параметров работы прибора необходимо снять его с охраны")));
    QVERIFY(shown[0].contains("B_Continue"));
    QVERIFY(!shown[0].contains("B_Cancel"));
    QVERIFY(!shown[0].contains("B_Default"));
    QVERIFY(StatusText(h).endsWith(orv::ui::FromUtf8(" года (только чтение)")));
    QCOMPARE(StatusColour(h), QColor(255, 0, 0));
    auto* device = h.Find<QPushButton>("B_SaveToDevice");
    QVERIFY(!device->isVisible());
    QVERIFY(!device->isEnabled());
    QVERIFY(form.Armed());

    // Refusing the reset changes nothing.
    AnswerAndRecord(2, &shown);
    // Answer 2 turns down the reset. shown[1] is the confirmation question, and the model keeps ca
    // 7 and the hidden device button.
    h.Find<QPushButton>("B_Default")->click();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[1].contains(orv::ui::FromUtf8("Вы хотите \"сбросить\" настройки в значение \"по-умолчанию\"?")));
    QVERIFY(shown[1].contains(orv::ui::FromUtf8("(все введённые значения параметров будут потеряны)")));
    QCOMPARE(form.Device().Get_ca(), 7);
    QVERIFY(!device->isVisible());

    // Answer 1 accepts the reset. It restores ca 3 in model and field, the green default status,
    // the device button and the bare title; only the text page keeps its text. A pending count of
    // 0 confirms each queued answer was used.
    AnswerAndRecord(1, &shown);
    h.Find<QPushButton>("B_Default")->click();
    QCOMPARE(form.Device().Get_ca(), 3);
    QCOMPARE(h.Find<QLineEdit>("E_Mode_SIM_CountConect")->text(), QString("3"));
    QCOMPARE(StatusText(h), orv::ui::FromUtf8("Конфигурация \"по-умолчанию\""));
    QCOMPARE(StatusColour(h), QColor(0, 128, 0));
    QVERIFY(device->isVisible() && device->isEnabled());
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix());
    QVERIFY(!form.Memo1()->toPlainText().isEmpty());  // the text page keeps its text
    QCOMPARE(orv::ui::PendingTestAnswers(), 0);
  }

  // The status is built from the device-kind prefix, the version in parentheses, the date, the
  // year word, then two spaces and the modified suffix, as the expected string spells out.
  void modifiedFlagAndDeviceKind() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    form.FormatStaticTextStatus({}, TFormMain::kStatusDevice, true, "01.02.2026", "V");
    QCOMPARE(StatusText(h), orv::ui::FromUtf8("Конфигурация прибора (V) от 01.02.2026 года  (изменена)"));
  }

  // Four pages fail in turn: count empty (stored as 0), SIM delay 0, balance period 49 against
  // 1..48, and a password of length 2 against 5. The default answers write 3, 15 and 0 into the
  // fields and go on; the password check offers no default, so answer 2 closes it and Check_All
  // returns false.
  void defaultAnswersGoOnToTheNextSubCheckAndTheNextPage() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "cm-2.30\r\nks1-key\r\ncb1-5.*100#\r\n");
    TFormMain& form = h.Start();
    h.Find<QLineEdit>("E_Mode_SIM_CountConect")->clear();
    h.Find<QLineEdit>("E_Mode_SIMDelay")->setText("0");
    h.Find<QLineEdit>("E_Common_BalanceDelay1")->setText("49");
    h.Find<QLineEdit>("E_Common_Password")->setText("12");
    // UnLoad_All copies the fields into Device before the checks run, which is how the empty count
    // field becomes ca 0.
    form.UnLoad_All();
    QCOMPARE(form.Device().Get_ca(), 0);  // an empty field stores 0

    QList<QStringList> shown;
    AnswerAndRecord(1, &shown);  // Mode 1: default
    AnswerAndRecord(1, &shown);  // Mode 2: default
    AnswerAndRecord(1, &shown);  // Common 1: default
    AnswerAndRecord(2, &shown);  // Common 7: closed
    QVERIFY(!form.Check_All());
    QCOMPARE(shown.size(), 4);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Число попыток переключения должно находится в диапазоне 1..20")));
    QVERIFY(shown[0].contains("B_Default") && shown[0].contains("B_Cancel"));
    QVERIFY(shown[1].contains(orv::ui::FromUtf8("Величина задержки должна находится в диапазоне 1..120 минут")));
    QVERIFY(shown[2].contains(orv::ui::FromUtf8(
        "Период проверки баланса должен находится в диапазоне 1..48 часов, 0 - баланс не проверяется")));
    QVERIFY(shown[3].contains(orv::ui::FromUtf8("Пароль удаленного управления должен иметь длину 5 символов")));
    QVERIFY(!shown[3].contains("B_Default"));  // fix-only
    QCOMPARE(h.Find<QLineEdit>("E_Mode_SIM_CountConect")->text(), QString("3"));
    QCOMPARE(h.Find<QLineEdit>("E_Mode_SIMDelay")->text(), QString("15"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_BalanceDelay1")->text(), QString("0"));
    QCOMPARE(form.Device().Get_ca(), 3);
    // Closing the password message stores nothing, so "12" stays in the model, while the earlier
    // default answers already updated ca to 3.
    QCOMPARE(form.Device().Get_pw(), std::string("12"));  // closing changes nothing
  }

  // With cb1 set but no balance commands, the answer that goes to the control searches forward
  // from GPRS. LAN is next, the three hidden tabs are passed over, and the search wraps to Common
  // at index 0. That makes exactly two currentChanged signals, after which the phone field and its
  // label are painted yellow.
  void fixStepsForwardWithWrapAndFocusesTheControl() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-key\r\ncb1-5\r\n");
    TFormMain& form = h.Start();
    QTabWidget* tabs = form.Pages();
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_GPRS"));
    QSignalSpy visited(tabs, &QTabWidget::currentChanged);
    QList<QStringList> shown;
    AnswerAndRecord(4, &shown);
    QVERIFY(!form.Check_All());
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(orv::ui::FromUtf8("Не заданы команды для выполнения контроля баланса")));
    QCOMPARE(tabs->currentWidget(), h.Find<QWidget>("Tab_Common"));
    // GPRS -> LAN -> (hidden tabs skipped) -> Common.
    QCOMPARE(visited.size(), 2);
    QCOMPARE(visited[0][0].toInt(), tabs->indexOf(h.Find<QWidget>("Tab_LAN")));
    QCOMPARE(visited[1][0].toInt(), tabs->indexOf(h.Find<QWidget>("Tab_Common")));
    QCOMPARE(h.FocusAfterModal(), h.Find<QWidget>("E_Common_BalancePhone1"));
    QCOMPARE(h.Find<QWidget>("E_Common_BalancePhone1")->palette().color(QPalette::Base), kYellow);
    QCOMPARE(h.Find<QWidget>("L_Common_BalancePhone1")->palette().color(QPalette::Window), kYellow);
  }

  // With defaults there is no key, so a check fails. Answer 2 closes the message and leaves both
  // the current page and the focused field as they were.
  void closingTheErrorWindowLeavesFocusAndPage() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});  // defaults: no file key
    QTabWidget* tabs = form.Pages();
    tabs->setCurrentWidget(h.Find<QWidget>("Tab_Mode"));
    QLineEdit* count = h.Find<QLineEdit>("E_Mode_SIM_CountConect");
    count->setFocus();
    AnswerAndRecord(2, nullptr);
    QVERIFY(!form.Check_All());
    QCOMPARE(tabs->currentWidget(), h.Find<QWidget>("Tab_Mode"));
    QCOMPARE(h.FocusAfterModal(), count);
  }

  // Focus paints the field and both of its labels, the one before and the one after. A label of
  // another field is left alone until that field gets focus, and the old field's colours go back
  // to normal.
  void focusPaintsControlAndItsLabelsYellowAndLeavingRestoresThem() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    QLineEdit* delay = h.Find<QLineEdit>("E_Common_BalanceDelay1");
    QLabel* before = h.Find<QLabel>("L_Common_BalanceDelay1");
    QLabel* after = h.Find<QLabel>("L_Common_BalanceDelay1_After");
    QLabel* other = h.Find<QLabel>("L_Common_BalanceVal1");
    const QColor normalBase = delay->palette().color(QPalette::Base);
    delay->setFocus();
    QCOMPARE(delay->palette().color(QPalette::Base), kYellow);
    QCOMPARE(before->palette().color(QPalette::Window), kYellow);
    QCOMPARE(after->palette().color(QPalette::Window), kYellow);
    QVERIFY(other->palette().color(QPalette::Window) != kYellow);
    h.Find<QLineEdit>("E_Common_BalanceVal1")->setFocus();
    QCOMPARE(delay->palette().color(QPalette::Base), normalBase);
    QVERIFY(before->palette().color(QPalette::Window) != kYellow);
    QCOMPARE(other->palette().color(QPalette::Window), kYellow);
    Q_UNUSED(form);
  }

  // A label click moves focus to its field. An arrow click focuses the field too and steps it,
  // giving "1" here.
  void labelClickAndArrowPressFocusTheirField() {
    MainWindowHarness h;
    h.Start({"missing.ini"});
    QLineEdit* val = h.Find<QLineEdit>("E_Common_BalanceVal2");
    QTest::mouseClick(h.Find<QLabel>("L_Common_BalanceVal2"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), val);

    auto* arrows = h.Find<orv::TUpDown>("UD_Common_BalanceDelay2");
    QLineEdit* delay = h.Find<QLineEdit>("E_Common_BalanceDelay2");
    QTest::mouseClick(arrows->UpArrow(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), delay);
    QCOMPARE(delay->text(), QString("1"));
    // The arrows stay within the item's range; typing does not.
    delay->setText("48");
    QTest::mouseClick(arrows->UpArrow(), Qt::LeftButton);
    QCOMPARE(delay->text(), QString("48"));
    delay->setText("999");
    QCOMPARE(delay->text(), QString("999"));
    QTest::mouseClick(arrows->DownArrow(), Qt::LeftButton);
    QCOMPARE(delay->text(), QString("47"));
  }

  // Secret fields show one star per character: "Ключ1" and "12345" both show five. Focus shows the
  // plain text; after "2" is typed and focus leaves, six stars show.
  void secretFieldsShowStarsExceptWhileFocused() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-Ключ1\r\n!!-12345\r\n");
    TFormMain& form = h.Start();
    QLineEdit* key = h.Find<QLineEdit>("E_Common_KEY");
    QCOMPARE(key->displayText(), QString("*****"));
    QCOMPARE(h.Find<QLineEdit>("E_Common_Password")->displayText(), QString("*****"));
    key->setFocus();
    QCOMPARE(key->displayText(), orv::ui::FromUtf8("Ключ1"));
    QTest::keyClicks(key, "2");
    h.Find<QLineEdit>("E_Common_KEYOld")->setFocus();
    QCOMPARE(key->displayText(), QString("******"));
    form.UnLoad_All();
    // The model stores the key in cp1251, so it is converted back before comparing.
    QCOMPARE(orv::Cp1251ToUtf8(form.Device().Get_ks(1)), std::string("Ключ12"));
  }

  // Each field gets the same input twice, once typed and once pasted, and both must give the same
  // cleaned text. Ω is dropped from the key, while the password keeps Ё and €.
  void filtersCleanTypedAndPastedText() {
    MainWindowHarness h;
    h.Start({"missing.ini"});
    struct Case {
      const char* field;
      const char* input;     // UTF-8
      const char* expected;  // UTF-8
    };
    const Case cases[] = {
        {"E_Common_BalanceDelay1", "12a#", "12"},
        {"E_Common_PhoneNumber1", "+7 (912) 34-5#*", "+7912345#*"},
        {"E_Common_KEY", "Ab 1.,Яё\xce\xa9", "Ab 1Я"},                 // Ω has no cp1251 byte
        {"E_Common_Password", "a1.Ё\xe2\x82\xac", "a1Ё\xe2\x82\xac"},  // € is 0x88 in cp1251
    };
    for (const Case& c : cases) {
      QLineEdit* field = h.Find<QLineEdit>(c.field);
      field->setFocus();
      for (bool paste : {false, true}) {
        field->clear();
        if (paste) {
          QApplication::clipboard()->setText(orv::ui::FromUtf8(c.input));
          field->paste();
        } else {
          orv::testing::TypeText(field, orv::ui::FromUtf8(c.input));
        }
        QVERIFY2(field->text() == orv::ui::FromUtf8(c.expected),
                 qPrintable(QString(c.field) + (paste ? " pasted: " : " typed: ") + field->text()));
        // Whatever the filter drops, the cursor must end after the last kept character.
        QCOMPARE(field->cursorPosition(), static_cast<int>(field->text().size()));
      }
    }
  }

  // Settings are written through QtSettingsStore into the harness folder's settings.ini before
  // Start. PortTM 7 must come back, and the HideHint value must reach the global hint switch for
  // both true and false.
  void settingsComeFromTheGivenStoreAndApplyTheHintSwitch() {
    for (bool hide : {true, false}) {
      MainWindowHarness h;
      {
        orv::QtSettingsStore store(h.Path("settings.ini"));
        orv::Settings settings;
        settings.HideHint = hide;
        settings.PortTM = 7;
        QVERIFY(orv::SaveSettings(store, settings));
      }
      TFormMain& form = h.Start({"missing.ini"});
      QCOMPARE(form.CurrentSettings().PortTM, 7);
      QCOMPARE(orv::ui::HintsHidden(), hide);
    }
  }

  // HexStar filters key presses only, so typing "1g*F#" keeps "1*F" but an insert keeps all of it.
  // Characters with no cp1251 byte are still removed on insert.
  void hexFiltersHaveOnlyTheKeyPressHalf() {
    QLineEdit field;
    orv::TInputFilter::Attach(&field, orv::rules::InputClass::HexStar);
    orv::testing::TypeText(&field, "1g*F#");
    QCOMPARE(field.text(), QString("1*F"));
    field.clear();
    field.insert("1g*F#");  // as pasted: left as it is
    QCOMPARE(field.text(), QString("1g*F#"));
    field.clear();
    field.insert(orv::ui::FromUtf8("1\xce\xa9"));  // but never a character without a cp1251 byte
    QCOMPARE(field.text(), QString("1"));
  }

  // Fifteen tabs in a fixed order with fixed captions. Only the first 12 are visible; 485,
  // TabDebug and Parts are hidden without -debug.
  void tabsCaptionsAndButtonsAreThere() {
    MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    QTabWidget* tabs = form.Pages();
    const char* expected[][2] = {{"Tab_Common", "Общие"},   {"Tab_Mode", "Режимы"}, {"Tab_Indic", "Индикация"},
                                 {"Tab_Shleifs", "Шлейфы"}, {"Tab_Rele", "Реле"},   {"Tab_Keys", "Ключи"},
                                 {"Tab_SMS", "SMS"},        {"Tab_SMSK", "SMS-К"},  {"Tab_GSM", "GSM-дозвон"},
                                 {"Tab_PK4", "IP/UDP"},     {"Tab_GPRS", "GPRS"},   {"Tab_LAN", "LAN"},
                                 {"Tab_485", "Расширения"}, {"TabDebug", "Текст"},  {"Tab_Parts", "Разделы"}};
    QCOMPARE(tabs->count(), 15);
    for (int i = 0; i < 15; ++i) {
      QCOMPARE(tabs->widget(i)->objectName(), QString(expected[i][0]));
      QCOMPARE(tabs->tabText(i), orv::ui::FromUtf8(expected[i][1]));
      QCOMPARE(tabs->isTabVisible(i), i < 12);
    }
    // All six bottom buttons must exist and be visible after a default start.
    for (const char* b : {"B_Open", "B_Print", "B_SaveToDevice", "B_Save", "B_Default", "B_Config"})
      QVERIFY2(h.Find<QPushButton>(b) && h.Find<QPushButton>(b)->isVisible(), b);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
