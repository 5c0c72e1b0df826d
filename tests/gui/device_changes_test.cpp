// "Изменения..." of the drive picker: what writing the configuration to the
// chosen drive would change, shown without writing anything.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "editor/rules/PageOrder.h"
#include "files/FilePlatform.h"
#include "files/qt/PathBytes.h"
#include "files/RemovableDrives.h"
#include "files/Settings.h"
#include "files/qt/ConfigSaver.h"
#include "files/qt/TFormDeviceChanges.h"
#include "files/qt/TFormLogicalDisks.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"

namespace orv {

// A RemovableDrives whose List returns the drives vector as it stands, so each test decides which
// drive paths the picker offers; an empty vector gives a picker with no drive to choose.
class OneDrive : public RemovableDrives {
 public:
  std::vector<std::string> drives;
  std::vector<std::string> List() const override { return drives; }
};

// What the changes window showed.
struct Shown {
  // The L_Summary label's text, or "editable" when ShowChanges finds an editable row; it stays
  // empty if the changes window never opened.
  QString summary;
  // Taken as the negation of isHidden, so it is true only while the window has not hidden the
  // table.
  bool tableVisible = false;
  QList<QStringList> rows;
  // Read after show and processEvents, so it is the laid-out size and not the size before layout.
  QSize size;             // the window as shown
  // Column 3 is the last of the four columns each row holds, the new value; its end is compared
  // with viewWidth to tell whether it fits without scrolling.
  int lastColumnEnd = 0;  // where "Станет" ends, in the table's view
  int viewWidth = 0;
  QString lastTooltip;    // of the last row's new value
};

// Each test builds its own temporary drive and dialogs; answers for modal dialogs are queued in
// order and consumed as the dialogs open.
class DeviceChangesTest : public QObject {
  Q_OBJECT

  static std::string FullText() {
    // Opened in binary so the fixture's CRLF line ends stay byte for byte; the drive-content
    // checks compare against these exact bytes.
    std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Parses the text into a fresh configuration; the tests rely on a line appended after the
  // fixture's own lines setting its value, e.g. xo-120 where the fixture has 60.
  static T_Command_DEVICE Read(const std::string& text) {
    T_Command_DEVICE d;
    LoadConfigurationText(d, text);
    return d;
  }

  // A failed QVERIFY or QCOMPARE here records the failure and leaves only this helper; the calling
  // test carries on.
  static void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
  }

  // Opens the picker on the one drive `root`, clicks "Изменения..." and
  // returns what the changes window showed; the picker is then cancelled.
  static Shown ShowChanges(const QString& root, const T_Command_DEVICE& device) {
    // The picker sees exactly one drive, the temporary folder, passed as the path bytes that
    // TFormLogicalDisks expects.
    OneDrive drives;
    drives.drives = {PathBytes(root)};
    TFormLogicalDisks picker(drives);
    picker.SetConfiguration(&device);
    Shown shown;
    // The queued function stands in for the modal run of the next dialog; any dialog other than
    // the changes window is answered with 0 and left unread.
    ui::QueueTestAnswer([&](QDialog& dialog) -> int {
      auto* window = qobject_cast<TFormDeviceChanges*>(&dialog);
      if (window == nullptr) return 0;
      shown.summary = window->findChild<QLabel*>("L_Summary")->text();
      auto* table = window->findChild<QTableWidget*>("SG_Changes");
      shown.tableVisible = !table->isHidden();
      // Until the dialog is shown and events processed, column positions and the viewport width
      // are not final, so the geometry is read only after this.
      dialog.show();
      QApplication::processEvents();
      shown.size = dialog.size();
      shown.lastColumnEnd = table->columnViewportPosition(3) + table->columnWidth(3);
      shown.viewWidth = table->viewport()->width();
      if (table->rowCount() > 0) shown.lastTooltip = table->item(table->rowCount() - 1, 3)->toolTip();
      dialog.hide();
      // Every cell is copied as text; an item that is editable while the table allows editing
      // turns the summary into "editable", so any check on the summary then fails.
      for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c) row << table->item(r, c)->text();
        shown.rows << row;
        // Read only.
        if (table->item(r, 0)->flags() & Qt::ItemIsEditable &&
            table->editTriggers() != QAbstractItemView::NoEditTriggers)
          shown.summary = "editable";
      }
      // Accepted closes the changes window; the picker is never answered and stays unshown, which
      // is how the picker ends up cancelled.
      return QDialog::Accepted;
    });
    // FormShow fills the picker with the drive and decides whether BtnChanges is shown and
    // enabled; clicking it opens the changes window, which uses the queued answer.
    picker.FormShow();
    auto* button = picker.findChild<QPushButton*>("BtnChanges");
    // A hidden or disabled button leaves Shown at its defaults, so a test comparing the summary
    // fails instead of reading a window that never opened.
    if (button->isHidden() || !button->isEnabled()) return shown;
    button->click();
    return shown;
  }

  // The page caption as shown in the first column, converted from its UTF-8 bytes.
  static QString Caption(rules::PageId page) { return QString::fromUtf8(rules::InfoOf(page).CaptionUtf8.data()); }

  // Hidden entries are listed too, so any extra file a write left on the drive would show up in
  // the comparison.
  static QStringList Files(const QString& root) {
    return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

 private slots:
  // Clears answers a failed test left queued, so they cannot answer dialogs in the next test.
  void init() { ui::ClearTestAnswers(); }

  // Appending xo-120 and a gs8 line to the fixture's own text gives a configuration that differs
  // from the drive's copy in exactly two values, so the window is expected to list two rows.
  void ADriveWithAChangedConfigurationShowsEachChange() {
    QTemporaryDir drive;
    const std::string onDrive = FullText();
    WriteFile(drive.filePath("config.ini"), onDrive);
    const T_Command_DEVICE toWrite = Read(onDrive + "xo-120\r\ngs8-10,0,0,7.9000\r\n");

    const Shown shown = ShowChanges(drive.path(), toWrite);
    // Zero pending answers means the changes window did open and took the queued answer.
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QCOMPARE(shown.summary, QString("Изменений: 2"));
    QVERIFY(shown.tableVisible);
    QCOMPARE(shown.rows.size(), 2);
    QCOMPARE(shown.rows[0], (QStringList{Caption(rules::PageId::Shleifs), "Задержка на выход (xo)", "60", "120"}));
    QCOMPARE(shown.rows[1][0], Caption(rules::PageId::LAN));
    QCOMPARE(shown.rows[1][1], QString("IP-адрес и порт пульта для GPRS (gs8)"));
    QCOMPARE(shown.rows[1][3], QString("10.0.0.7:9000"));
    // Nothing written: the drive holds what it held.
    QCOMPARE(Files(drive.path()), QStringList{"config.ini"});
    // Showing changes must leave config.ini byte-for-byte as written before.
    QFile f(drive.filePath("config.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().toStdString() == onDrive);
  }

  void AnEqualConfigurationShowsNoChanges() {
    QTemporaryDir drive;
    // Written otherwise, the same configuration.
    WriteFile(drive.filePath("config.ini"), "; by hand\r\n" + FullText() + "XO - 60\r\n");
    // The drive's copy adds a comment line and restates xo as XO - 60 with spaces; both are
    // expected to read as the same configuration.
    const Shown shown = ShowChanges(drive.path(), Read(FullText()));
    QCOMPARE(shown.summary, QString("нет изменений"));
    QVERIFY(!shown.tableVisible);
    // As large as the message needs, not the table's window.
    QVERIFY2(shown.size.width() <= 400 && shown.size.height() <= 160,
             qPrintable(QStringLiteral("%1x%2").arg(shown.size.width()).arg(shown.size.height())));
  }

  // Values longer than the window (an SNMP community, a long server name):
  // "Станет" stays in view, the long value elided there and whole in its tooltip.
  void LongValuesKeepBothValueColumnsInView() {
    QTemporaryDir drive;
    const std::string onDrive = FullText();
    WriteFile(drive.filePath("config.ini"), onDrive);
    // 120 characters, far wider than the window, for the server name of the gs8 line.
    const std::string longName(120, 'a');
    const T_Command_DEVICE toWrite = Read(onDrive + "gs8-" + longName + ",example,org.9000\r\n");
    const Shown shown = ShowChanges(drive.path(), toWrite);
    QVERIFY(shown.tableVisible);
    QVERIFY(!shown.rows.isEmpty());
    // The new-value column must end inside the viewport, so the long value is cut short in the
    // cell instead of pushing the column out of view.
    QVERIFY2(shown.lastColumnEnd <= shown.viewWidth,
             qPrintable(QStringLiteral("Станет ends at %1 of %2").arg(shown.lastColumnEnd).arg(shown.viewWidth)));
    QVERIFY2(shown.lastTooltip.contains(QString::fromStdString(longName)), qPrintable(shown.lastTooltip));
  }

  // A config.ini that a text editor saved as UTF-8 is compared as the opening
  // reads it; one with a character code page 1251 lacks says where.
  void AnEditorsUtf8SaveIsComparedConverted() {
    QTemporaryDir drive;
    // The fixture converted to UTF-8 and prefixed with the bytes an editor's UTF-8 save begins
    // with; it must compare equal to the unconverted fixture.
    WriteFile(drive.filePath("config.ini"), "\xEF\xBB\xBF" + Cp1251ToUtf8(FullText()));
    Shown shown = ShowChanges(drive.path(), Read(FullText()));
    QCOMPARE(shown.summary, QString("нет изменений"));
    // The appended line holds a character that code page 1251 cannot encode, so the file cannot be
    // compared and the summary must name that character.
    WriteFile(drive.filePath("config.ini"), Cp1251ToUtf8(FullText()) + "oa-снег ☃\r\n");
    shown = ShowChanges(drive.path(), Read(FullText()));
    QVERIFY2(shown.summary.startsWith("Файл config.ini на диске не читается: в строке "), qPrintable(shown.summary));
    QVERIFY2(shown.summary.endsWith("символ ☃, которого нет в кодировке Windows-1251"), qPrintable(shown.summary));
    QVERIFY(!shown.tableVisible);
  }

  void ADriveWithoutAConfigurationSaysSo() {
    QTemporaryDir drive;
    // An empty folder: no config.ini, and showing changes must not create one.
    const Shown shown = ShowChanges(drive.path(), Read(FullText()));
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QCOMPARE(shown.summary, QString("На диске нет файла config.ini: запись создаст его"));
    QVERIFY(!shown.tableVisible);
    QCOMPARE(Files(drive.path()), QStringList{});
  }

  void AnUnreadableConfigurationSaysWhy() {
    QTemporaryDir drive;
    // A folder under the name: it cannot be read as a file.
    QVERIFY(QDir(drive.path()).mkdir("config.ini"));
    Shown shown = ShowChanges(drive.path(), Read(FullText()));
    QVERIFY2(shown.summary.startsWith("Файл config.ini на диске не читается: "), qPrintable(shown.summary));
    // A reason must follow the fixed prefix, not just the prefix alone.
    QVERIFY(shown.summary.size() > QString("Файл config.ini на диске не читается: ").size());
    QVERIFY(!shown.tableVisible);

    // Larger than any configuration.
    QTemporaryDir big;
    // 1048577 bytes, one past 2^20; the test expects this size to be reported as unreadable.
    WriteFile(big.filePath("config.ini"), std::string((1 << 20) + 1, 'x'));
    shown = ShowChanges(big.path(), Read(FullText()));
    QVERIFY2(shown.summary.startsWith("Файл config.ini на диске не читается: "), qPrintable(shown.summary));
  }

  void WithoutAConfigurationTheButtonIsHidden() {
    OneDrive drives;
    // No SetConfiguration call here, so the button is expected to be hidden even though a drive is
    // offered.
    drives.drives = {"/nonexistent"};
    TFormLogicalDisks picker(drives);
    picker.FormShow();
    QVERIFY(picker.findChild<QPushButton*>("BtnChanges")->isHidden());
    // With one but no drive chosen, it is there but does nothing.
    const T_Command_DEVICE device = Read("");
    OneDrive none;
    TFormLogicalDisks empty(none);
    empty.SetConfiguration(&device);
    empty.FormShow();
    QVERIFY(!empty.findChild<QPushButton*>("BtnChanges")->isHidden());
    QVERIFY(!empty.findChild<QPushButton*>("BtnChanges")->isEnabled());
  }

  // Writing over another device's configuration (another identifier) is
  // asked first; Enter answers "Отказаться" and nothing is written.
  void WritingOverAnotherDevicesConfigurationIsAsked_data() {
    // answer is either "enter", meaning a Return key press, or the object name of the button to
    // click; written is the expected outcome.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("Продолжить") << "BitBtnContinue" << true;
  }
  void WritingOverAnotherDevicesConfigurationIsAsked() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QTemporaryDir drive;
    WriteFile(drive.filePath("config.ini"), FullText());  // identifier 1A2B3C4D5E6F
    // The appended gi line gives the configuration to write a different identifier, which makes
    // the save ask before overwriting.
    const T_Command_DEVICE device = Read(FullText() + "gi-FFFF00001111\r\n");
    Settings settings;
    OneDrive drives;
    drives.drives = {PathBytes(drive.path())};
    FilePlatform& platform = DefaultFilePlatform();
    ui::TFormErrorMessage errorWindow;
    ui::TFormOkMessage okWindow;
    ConfigSaver saver(nullptr, device, settings, {}, errorWindow, okWindow, drives, platform);
    // The first modal dialog is the picker; kResultOk stands for choosing the only drive.
    ui::QueueTestAnswer(TFormLogicalDisks::kResultOk);  // the picker: the drive
    QString question;
    ui::QueueTestAnswer([&](QDialog& dialog) -> int {
      for (const QLabel* l : dialog.findChildren<QLabel*>()) question += l->text() + "\n";
      dialog.show();
      QApplication::processEvents();
      if (answer == "enter") {
        // Return goes to the focused widget, or to the dialog if nothing has focus, so whichever
        // button the dialog makes default is what Enter chooses.
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
      } else {
        dialog.findChild<QPushButton*>(answer)->click();
      }
      dialog.hide();
      // The dialog's own result is returned, so the outcome is the one the pressed button set.
      return dialog.result();
    });
    // The success message only appears when the file is written; queuing it otherwise would leave
    // one answer pending.
    if (written) ui::QueueTestAnswer(1);  // "Операция выполнена"
    QCOMPARE(saver.SaveToDevice(), written);
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QVERIFY2(question.contains("1A2B3C4D5E6F") && question.contains("FFFF00001111"), qPrintable(question));
    QFile f(drive.filePath("config.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A refused write leaves the fixture on the drive, which differs from the device's bytes by
    // the gi line; a confirmed write makes them equal.
    QCOMPARE(f.readAll().toStdString() == ConfigurationBytes(device), written);
  }

  void TheDeviceSaveOffersTheChangesAndThenWritesAsBefore() {
    QTemporaryDir drive;
    WriteFile(drive.filePath("config.ini"), FullText());
    const T_Command_DEVICE device = Read(FullText() + "xo-120\r\n");
    Settings settings;
    OneDrive drives;
    drives.drives = {PathBytes(drive.path())};
    FilePlatform& platform = DefaultFilePlatform();
    ui::TFormErrorMessage errorWindow;
    ui::TFormOkMessage okWindow;
    ConfigSaver saver(nullptr, device, settings, {}, errorWindow, okWindow, drives, platform);
    QString summary;
    // The picker: look at the changes first, then choose the drive.
    ui::QueueTestAnswer([&](QDialog& dialog) -> int {
      // Clicking BtnChanges inside the picker's answer opens the changes window nested within it,
      // which takes the second queued answer before the picker returns.
      dialog.findChild<QPushButton*>("BtnChanges")->click();
      return TFormLogicalDisks::kResultOk;
    });
    ui::QueueTestAnswer([&](QDialog& dialog) -> int {
      summary = dialog.findChild<QLabel*>("L_Summary")->text();
      return QDialog::Accepted;
    });
    ui::QueueTestAnswer(1);  // "Операция выполнена"
    QVERIFY(saver.SaveToDevice());
    // Only xo differs from the drive's copy, so exactly one change is listed.
    QCOMPARE(summary, QString("Изменений: 1"));
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QFile f(drive.filePath("config.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().toStdString() == ConfigurationBytes(device));
  }
};

}  // namespace orv

// QTEST_MAIN creates the QApplication the widgets need, then runs each private slot with init
// before it.
QTEST_MAIN(orv::DeviceChangesTest)
#include "device_changes_test.moc"
