// The settings over a real QSettings INI file in a temporary folder.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "files/qt/QtSettingsStore.h"

namespace orv {

class QtSettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void NoStoredValuesGiveTheDefaults() {
    QTemporaryDir dir;
    const Settings s = LoadSettings(QtSettingsStore(dir.filePath("none.ini")));
    const Settings defaults;
    QCOMPARE(s.HideHint, false);
    QCOMPARE(s.PortTM, 0);
    QCOMPARE(s.ListPathSave, std::string());
    QCOMPARE(s.ListModeOpenSave, false);
    QCOMPARE(s.MaskMode, true);
    QCOMPARE(s.MaskPref, std::string("KTR7"));
    QCOMPARE(s.MaskDelim1 + s.MaskDelim2 + s.MaskDelim3, std::string("___"));
    QCOMPARE(s.MaskSuff, std::string());
    QVERIFY(s.MaskIdent == defaults.MaskIdent);
  }

  void AStoredSevenForElementTwoReadsAsAliasAndIsSavedBackAsTwo() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("s.ini");
    {
      QSettings raw(ini, QSettings::IniFormat);
      raw.setValue("MaskIdent2", 7);
      raw.setValue("MaskIdent3", 0);
    }
    QtSettingsStore store(ini);
    const Settings s = LoadSettings(store);
    QCOMPARE(s.MaskIdent[1], 2);
    QCOMPARE(s.MaskIdent[2], 0);
    QVERIFY(SaveSettings(store, s));
    QSettings raw(ini, QSettings::IniFormat);
    QCOMPARE(raw.value("MaskIdent2").toInt(), 2);
    QCOMPARE(raw.value("MaskIdent3").toInt(), 0);
  }

  // Everything written is read back the same after a restart (a new store on
  // the same file), including texts that the INI format treats specially.
  void EveryValueSurvivesARestart() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("s.ini");
    Settings written;
    written.HideHint = true;
    written.PortTM = 12;
    written.ListPathSave = "/media/Мой диск/конфигурации, старые/";
    written.ListModeOpenSave = true;
    written.MaskMode = false;
    written.MaskPref = "Пр;ефикс#1";
    written.MaskDelim1 = ",";
    written.MaskDelim2 = "=";
    written.MaskDelim3 = "";
    written.MaskSuff = "\"@x";
    written.MaskIdent = {0, 4, 3, 1};
    {
      QtSettingsStore store(ini);
      QVERIFY(SaveSettings(store, written));
    }
    const Settings read = LoadSettings(QtSettingsStore(ini));
    QCOMPARE(read.HideHint, true);
    QCOMPARE(read.PortTM, 12);
    QCOMPARE(QString::fromStdString(read.ListPathSave), QString::fromStdString(written.ListPathSave));
    QCOMPARE(read.ListModeOpenSave, true);
    QCOMPARE(read.MaskMode, false);
    QCOMPARE(QString::fromStdString(read.MaskPref), QString::fromStdString(written.MaskPref));
    QCOMPARE(read.MaskDelim1, std::string(","));
    QCOMPARE(read.MaskDelim2, std::string("="));
    QCOMPARE(read.MaskDelim3, std::string());
    QCOMPARE(read.MaskSuff, written.MaskSuff);
    QVERIFY(read.MaskIdent == written.MaskIdent);
  }

  void AFileThatCannotBeWrittenIsReported() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("taken.ini"));  // a folder where the file should be
    QtSettingsStore store(dir.filePath("taken.ini"));
    QVERIFY(!SaveSettings(store, Settings{}));
  }

#ifdef Q_OS_WIN
  // The registry: a value that only the machine's key holds (as the device's
  // installers leave it) is read, and saving writes the user's key, which a
  // user without administrator rights can write.
  void TheRegistryIsReadFromTheMachineKeyAndWrittenToTheUsersKey() {
    QSettings machine(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Volmar\\ORVCFG4NET"), QSettings::NativeFormat);
    QSettings user(QStringLiteral("HKEY_CURRENT_USER\\Software\\Volmar\\ORVCFG4NET"), QSettings::NativeFormat);
    machine.clear();
    user.clear();
    machine.setValue("MaskPref", "SITE");
    machine.sync();
    QCOMPARE(machine.status(), QSettings::NoError);

    Settings s = LoadSettings(QtSettingsStore());
    QCOMPARE(s.MaskPref, std::string("SITE"));
    s.PortTM = 3;
    {
      QtSettingsStore store;
      QVERIFY(SaveSettings(store, s));
    }
    user.sync();
    QCOMPARE(user.value("PortTM").toInt(), 3);
    QCOMPARE(user.value("MaskPref").toString(), QStringLiteral("SITE"));
    machine.sync();
    QVERIFY(!machine.contains("PortTM"));
    machine.clear();
    user.clear();
  }
#endif
};

}  // namespace orv

QTEST_GUILESS_MAIN(orv::QtSettingsStoreTest)
#include "qt_settings_store_test.moc"
