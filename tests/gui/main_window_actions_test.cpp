// The bottom buttons of the main window reach the operations behind them:
// saving to a file, the settings dialog, and printing.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "files/qt/TDialogConfig.h"
#include "format/ConfigWriter.h"
#include "support/CryWriter.h"  // the test-only writer of enciphered files
#include "support/MainWindowHarness.h"
#include "support/TempFolder.h"
#include "ui/ModalRunner.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;

class MainWindowActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifdef ORV_PRINT_MODULE_PATH
    qputenv("ORV_PRINT_MODULE", ORV_PRINT_MODULE_PATH);  // else the print part is linked in (Windows)
#endif
  }
  void init() { orv::ui::ClearTestAnswers(); }

  void saveWritesTheEditedConfigurationToTheChosenFile() {
    MainWindowHarness h;
    const QString full = h.Path("full.ini");
    QVERIFY(QFile::copy(ORV_FIXTURES_DIR "/full.ini", full));
    TFormMain& form = h.Start({full});
    const QString target = h.Path("saved.ini");
    QStringList shown;
    orv::testing::AnswerSaveDialog(target, &shown);
    QTest::mouseClick(h.Find<QPushButton>("B_Save"), Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"save dialog", "orv::ui::TFormOkMessage"}));
    QVERIFY(form.Device().KeyCode(1) != "");
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), orv::ConfigurationBytes(form.Device()));
  }

  void startUpWithOnlyConfigCryAsksForTheKey() {
    MainWindowHarness h;
    QFile cry(h.Path("config.cry"));
    QVERIFY(cry.open(QIODevice::WriteOnly));
    cry.write("not a device file\r\n");
    cry.close();
    QString shown;
    orv::ui::QueueTestAnswer([&](QDialog& d) {
      shown = qobject_cast<orv::TFormDialogSetKeyConfig*>(&d) ? "key" : d.metaObject()->className();
      return int(QDialog::Rejected);
    });
    TFormMain& form = h.Start();
    QCOMPARE(shown, QString("key"));
    QCOMPARE(form.windowTitle(), TFormMain::TitlePrefix());  // cancelled: defaults, no path
  }

  void openInOrdinaryModeShowsTheFileDialog() {
    MainWindowHarness h;
    h.Start();
    QString shown;
    orv::ui::QueueTestAnswer([&](QDialog& d) {
      auto* dialog = qobject_cast<QFileDialog*>(&d);
      shown = dialog && dialog->acceptMode() == QFileDialog::AcceptOpen ? "open" : d.metaObject()->className();
      return int(QDialog::Rejected);
    });
    QTest::mouseClick(h.Find<QPushButton>("B_Open"), Qt::LeftButton);
    QCOMPARE(shown, QString("open"));
  }

  // The file list is yellow while it has the focus; while the key of an
  // enciphered file is asked for, the key window has it and the list shows
  // its normal colour.
  void theFileListShowsItsFocusColourExceptWhileTheKeyIsAskedFor() {
    MainWindowHarness h;
    {
      QSettings settings(h.Path("settings.ini"), QSettings::IniFormat);
      settings.setValue("ListModeOpenSave", 1);
      settings.setValue("ListPathSave", h.Path("list") + "/");
    }
    const orv::test::CryFileLayout layout = orv::test::LayoutFor("ca-5\r\n", "right");
    QVERIFY(QDir().mkpath(h.Path("list")));
    orv::test::WriteBytes(QFile::encodeName(h.Path("list/a.cry")).toStdString(), orv::test::BuildCryFile(layout));
    TFormMain& form = h.Start({"missing.ini"});
    QTest::mouseClick(h.Find<QPushButton>("B_Open"), Qt::LeftButton);
    auto* list = h.Find<QTreeWidget>("ListFileConfig");
    QVERIFY(list && list->isVisible());
    const QColor normal = QApplication::palette(list).color(QPalette::Base);
    QTRY_COMPARE(list->palette().color(QPalette::Base), QColor(255, 255, 0));

    QColor whileAsked;
    QString asked;
    orv::ui::QueueTestAnswer([&](QDialog& d) {
      asked = d.metaObject()->className();
      d.show();  // a real window takes the activation, as the modal loop would
      d.activateWindow();
      if (!QTest::qWaitForWindowActive(&d)) qWarning("key window not active");
      whileAsked = list->palette().color(QPalette::Base);
      d.hide();
      return int(QDialog::Rejected);
    });
    QCOMPARE(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(asked, QString("orv::TFormDialogSetKeyConfig"));
    QCOMPARE(whileAsked, normal);
    form.activateWindow();
    QTRY_COMPARE(list->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(list->isVisible());  // cancelled: the list stays
  }

  void settingsButtonShowsTheSettingsDialog() {
    MainWindowHarness h;
    h.Start();
    QString shown;
    orv::ui::QueueTestAnswer([&](QDialog& d) {
      shown = qobject_cast<orv::TDialogConfig*>(&d) ? "settings" : d.metaObject()->className();
      return orv::TDialogConfig::kResultCancel;
    });
    QTest::mouseClick(h.Find<QPushButton>("B_Config"), Qt::LeftButton);
    QCOMPARE(shown, QString("settings"));
  }

  // The report shows the identifier in its display form ("1A2B-3C4D-5E6F");
  // the configuration keeps the stored form, so a save after printing
  // passes its checks and writes what was loaded.
  void printLeavesTheIdentifierAsStoredAndASaveAfterItPasses() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "ks1-k\r\ngi-1A2B3C4D5E6F\r\n");
    TFormMain& form = h.Start();
    QString shown;
    orv::ui::QueueTestAnswer([&](QDialog& d) {
      shown = qobject_cast<QPrintDialog*>(&d) ? "print" : d.metaObject()->className();
      return int(QDialog::Rejected);
    });
    QTest::mouseClick(h.Find<QPushButton>("B_Print"), Qt::LeftButton);
    QCOMPARE(shown, QString("print"));
    QCOMPARE(QString::fromStdString(form.Device().Get_gi()), QString("1A2B3C4D5E6F"));
    form.Pages()->setCurrentWidget(h.Find<QWidget>("Tab_PK4"));  // the page built: its field stored again
    QVERIFY(form.Check_All());
    QCOMPARE(QString::fromStdString(form.Device().Get_gi()), QString("1A2B3C4D5E6F"));
  }
};

QTEST_MAIN(MainWindowActionsTest)
#include "main_window_actions_test.moc"
