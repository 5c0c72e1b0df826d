// The settings dialog over a real INI file in a temporary folder.

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "files/Settings.h"
#include "files/qt/QtSettingsStore.h"
#include "files/qt/TDialogConfig.h"
#include "files/qt/TFormSelectPathTree.h"
#include "ui/HintTable.h"
#include "ui/ModalRunner.h"

namespace orv {

// Types each character as a key press (QTest::keyClicks takes Latin-1 only).
void Type(QWidget* w, const QString& text) {
  // Each character goes through a press and a release carrying its text with Key_unknown, so input
  // filters see it as typed, including non-Latin-1 letters.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// Each test gets a fresh INI path, store and settings, and a dialog opened on them; hint
// visibility is global and is reset in init.
class TDialogConfigTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // A random file name inside the one temporary folder, so each test starts with no stored file
  // even though the folder is shared.
  QString ini;
  Settings settings;
  std::unique_ptr<QtSettingsStore> store;
  std::unique_ptr<TDialogConfig> dialog;
  // The ports the dialog passes to its callback, in call order.
  QList<int> reopened;

  // qFatal aborts the whole run when a control is missing, rather than letting a null pointer be
  // used.
  template <typename T>
  T* Get(const char* name) {
    T* w = dialog->findChild<T*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QString Example() { return Get<QLabel>("ST_Example")->text(); }
  // The dialog holds settings and *store and is rebuilt on each call; its callback appends the
  // port it receives to reopened.
  void Open() {
    dialog = std::make_unique<TDialogConfig>(settings, *store, [this](int port) { reopened << port; });
    dialog->FormShow();
  }
  // Loads from a new store on the same file, so only what actually reached the file is seen, as
  // after a restart.
  Settings Restarted() { return LoadSettings(QtSettingsStore(ini)); }

 private slots:
  void init() {
    ini = dir.filePath(QString::number(QRandomGenerator::global()->generate()) + ".ini");
    store = std::make_unique<QtSettingsStore>(ini);
    settings = LoadSettings(*store);
    reopened.clear();
    // Hint visibility is global; tests that toggle it would otherwise leak into later ones.
    ui::SetHintsHidden(false);
    ui::ClearTestAnswers();
  }
  void cleanup() {
    // The dialog was built on *store, so it is destroyed here before init replaces the store.
    dialog.reset();
    ui::ClearTestAnswers();
  }

  void ShowsTheDefaultsWithTheExampleName() {
    Open();
    QVERIFY(!Get<QCheckBox>("CB_HideHint")->isChecked());
    QCOMPARE(Get<QLineEdit>("ME_PortTM")->text(), QString("0"));
    QVERIFY(Get<QRadioButton>("RB_OpenNormal")->isChecked());
    QVERIFY(!Get<QLineEdit>("E_SavePath")->isEnabled());
    QVERIFY(!Get<QPushButton>("B_SavePath")->isEnabled());
    QVERIFY(!Get<QLabel>("L_SavePath")->isEnabled());
    QVERIFY(Get<QCheckBox>("CB_SaveMask")->isChecked());
    QVERIFY(Get<QGroupBox>("GB_SaveMask")->isEnabled());
    QCOMPARE(Get<QLineEdit>("E_MaskPref")->text(), QString("KTR7"));
    for (const char* n : {"RB_MaskPref1", "RB_MaskName2", "RB_MaskIdent3", "RB_MaskSuff4"})
      QVERIFY2(Get<QRadioButton>(n)->isChecked(), n);
    // With the default element choices and no suffix text, the example is the prefix followed by
    // the alias and identifier placeholders.
    QCOMPARE(Example(), QString("KTR7_ПСЕВДОНИМN_AAAABBBBCCCC.ini"));
    QCOMPARE(dialog->focusWidget(), Get<QPushButton>("B_Cancel"));
    QCOMPARE(Get<QPushButton>("B_OK")->toolTip(), QString("Применить сделанные настройки"));
    QCOMPARE(Get<QPushButton>("B_Cancel")->toolTip(), QString("Отменить изменения настроек"));
    QCOMPARE(Get<QCheckBox>("CB_HideHint")->toolTip(), QString("Скрывает всплывающие подсказки"));
  }

  void AStoredSevenShowsTheAliasButtonAndIsSavedBackAsTwo() {
    {
      // The scope destroys the QSettings, which writes the value to the file before the store
      // below reads it.
      QSettings raw(ini, QSettings::IniFormat);
      raw.setValue("MaskIdent2", 7);
    }
    store = std::make_unique<QtSettingsStore>(ini);
    settings = LoadSettings(*store);
    Open();
    // A stored 7 for the second element shows the alias button, the same as a stored 2.
    QVERIFY(Get<QRadioButton>("RB_MaskName2")->isChecked());
    settings.MaskIdent[2] = 9;  // a record holding a kind out of range shows the element's default too
    dialog->FormShow();
    QVERIFY(Get<QRadioButton>("RB_MaskIdent3")->isChecked());
    Get<QPushButton>("B_OK")->click();
    QCOMPARE(dialog->result(), TDialogConfig::kResultOk);
    // After OK, the 7 is written back as 2, and the third element keeps 3.
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("MaskIdent2").toInt(), 2);
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("MaskIdent3").toInt(), 3);
  }

  void MaskFieldsRefuseTheNineCharacters() {
    Open();
    const QString before = Example();
    for (const char* field : {"E_MaskPref", "E_MaskSuff", "E_MaskDelimiter1", "E_MaskDelimiter2", "E_MaskDelimiter3"}) {
      auto* e = Get<QLineEdit>(field);
      const QString text = e->text();
      e->setCursorPosition(0);
      // Each of the nine characters is typed at the start of the field and refused, so neither the
      // field nor the example changes.
      for (QChar c : QString("\" */:<>?\\|")) Type(e, QString(c));
      QCOMPARE(e->text(), text);
    }
    QCOMPARE(Example(), before);
    auto* pref = Get<QLineEdit>("E_MaskPref");
    pref->clear();
    Type(pref, "Ab-1.Ж?");
    // Only the ? is dropped; letters, digits, the hyphen, the dot and Cyrillic pass.
    QCOMPARE(pref->text(), QString("Ab-1.Ж"));
    QCOMPARE(Example(), QString("Ab-1.Ж_ПСЕВДОНИМN_AAAABBBBCCCC.ini"));
    pref->setText("x/y:z");  // pasted text is cleaned too
    QCOMPARE(pref->text(), QString("xyz"));
    // Typed after "xyz", only "0123456" fits: 3 + 7 = 10 characters, the field's limit.
    Type(pref, "0123456789");
    QCOMPARE(pref->text().size(), 10);
    auto* d1 = Get<QLineEdit>("E_MaskDelimiter1");
    d1->clear();
    Type(d1, "#+");
    // A delimiter takes one character: # is kept and + refused.
    QCOMPARE(d1->text(), QString("#"));
  }

  void ExampleFollowsTheElementChoices() {
    Open();
    // Emptying the first element drops the prefix together with the delimiter after it.
    Get<QRadioButton>("RB_MaskEmpty1")->click();
    QCOMPARE(Example(), QString("ПСЕВДОНИМN_AAAABBBBCCCC.ini"));
    Get<QRadioButton>("RB_MaskEmpty2")->click();
    Get<QLineEdit>("E_MaskDelimiter3")->setText("=");
    Get<QLineEdit>("E_MaskSuff")->setText("end");
    // With the first two elements empty, the identifier, the third delimiter "=" and the suffix
    // "end" remain.
    QCOMPARE(Example(), QString("AAAABBBBCCCC=end.ini"));
    for (const char* n : {"RB_MaskEmpty3", "RB_MaskEmpty4"}) Get<QRadioButton>(n)->click();
    // With all four elements empty only the extension is left.
    QCOMPARE(Example(), QString(".ini"));
  }

#ifdef Q_OS_WIN
  // No key reader on Windows: the port is shown, kept and not editable, and
  // one line says why.
  void TheReaderPortIsKeptButOffOnWindows() {
    Open();
    auto* port = Get<QLineEdit>("ME_PortTM");
    QVERIFY(!port->isEnabled());
    QCOMPARE(port->text(), QString("0"));
    auto* why = Get<QLabel>("L_ReaderUnavailable");
    QVERIFY(why->isVisibleTo(dialog.get()));
    QVERIFY(why->text().contains(QString::fromUtf8("не поддерживается")));
  }
#else
  void PortTakesDigitsOnly() {
    Open();
    auto* port = Get<QLineEdit>("ME_PortTM");
    port->clear();
    Type(port, "1a-2");
    // Letters and the minus sign are refused as they are typed.
    QCOMPARE(port->text(), QString("12"));
    port->setText("4x5");
    QCOMPARE(port->text(), QString("45"));
    Type(port, "678");
    // "45" plus "678" keeps only "456": three digits fit.
    QCOMPARE(port->text(), QString("456"));
    QTest::keyClick(port, Qt::Key_Backspace);
    QCOMPARE(port->text(), QString("45"));
  }
#endif

  void ApplyStoresEverythingAndTheFolderGetsItsSeparator() {
    struct Case {
      QString typed;
      std::string stored;
    };
    // A folder without a trailing separator gets one, one with it is kept, and an empty field is
    // stored as "/".
    for (const Case& c : {Case{"/data/cfg", "/data/cfg/"}, Case{"/data/cfg/", "/data/cfg/"}, Case{"", "/"}}) {
      // The previous case's OK changed settings, so each case starts from the defaults.
      settings = Settings{};
      Open();
      Get<QRadioButton>("RB_OpenList")->click();
      QVERIFY(Get<QLineEdit>("E_SavePath")->isEnabled());
      Get<QLineEdit>("E_SavePath")->setText(c.typed);
      // An empty port is stored as 0, and the callback is called with 0.
      Get<QLineEdit>("ME_PortTM")->setText("");
      Get<QLineEdit>("E_MaskSuff")->setText("S");
      Get<QRadioButton>("RB_MaskSuff1")->click();
      // Unchecking the mask box disables the whole mask group, its element buttons included.
      Get<QCheckBox>("CB_SaveMask")->click();
      QVERIFY(!Get<QGroupBox>("GB_SaveMask")->isEnabled());
      QVERIFY(!Get<QRadioButton>("RB_MaskPref1")->isEnabled());
      Get<QPushButton>("B_OK")->click();
      const Settings s = Restarted();
      QCOMPARE(s.ListPathSave, c.stored);
      QCOMPARE(settings.ListPathSave, c.stored);
      QVERIFY(s.ListModeOpenSave);
      QCOMPARE(s.PortTM, 0);
      QVERIFY(!s.MaskMode);
      QCOMPARE(s.MaskSuff, std::string("S"));
      // RB_MaskSuff1 stores the suffix kind 4 for the first element.
      QCOMPARE(s.MaskIdent[0], 4);
      QCOMPARE(reopened.takeLast(), 0);
    }
  }

  // A store that cannot be written (here a folder stands where the file
  // should be) is reported; the settings still hold for the run.
  void AStoreThatCannotBeWrittenIsReported() {
    // A folder at the INI's path keeps the store from writing the file.
    QVERIFY(QDir().mkpath(ini));
    store = std::make_unique<QtSettingsStore>(ini);
    Open();
    Get<QCheckBox>("CB_HideHint")->click();
    QStringList shown;
    ui::QueueTestAnswer([&](QDialog& d) {
      shown << d.objectName() << static_cast<QMessageBox&>(d).text();
      return int(QMessageBox::Ok);
    });
    Get<QPushButton>("B_OK")->click();
    // The report is a message box named SettingsNotSaved, answered with Ok by the queued function.
    QCOMPARE(shown, (QStringList{"SettingsNotSaved", QString::fromUtf8("Не удалось сохранить настройки программы.")}));
    QCOMPARE(dialog->result(), int(TDialogConfig::kResultOk));
    QVERIFY(settings.HideHint);
    // CB_HideHint was clicked above, so the global hint state is put back.
    ui::SetHintsHidden(false);
  }

  void TheFolderFieldTakesSixteenTypedCharactersButALongerChosenFolder() {
    QTemporaryDir tree;
    const QString deep = "a_folder_name_longer_than_sixteen";
    QVERIFY(QDir(tree.path()).mkpath(deep));
    // The picker offers the temporary folder as its only root.
    TFormSelectPathTree picker({{tree.path(), TFormSelectPathTree::RootKind::Fixed}}, nullptr);
    dialog = std::make_unique<TDialogConfig>(settings, *store, nullptr, nullptr, &picker);
    // Set before FormShow, which reads it to enable the folder field.
    settings.ListModeOpenSave = true;
    dialog->FormShow();
    auto* path = Get<QLineEdit>("E_SavePath");
    path->clear();
    Type(path, "/12345678901234567890");
    // 21 typed characters are cut to the first 16.
    QCOMPARE(path->text(), QString("/123456789012345"));

    ui::QueueTestAnswer([](QDialog& d) {  // OK without choosing: the field keeps its text
      return static_cast<TFormSelectPathTree&>(d).findChild<QPushButton*>("BtnOK")->click(),
             TFormSelectPathTree::kResultOk;
    });
    Get<QPushButton>("B_SavePath")->click();
    // Confirming with nothing chosen leaves the typed text and returns focus to the field.
    QCOMPARE(path->text(), QString("/123456789012345"));
    QCOMPARE(dialog->focusWidget(), path);

    ui::QueueTestAnswer([](QDialog& d) {
      auto* tv = d.findChild<QTreeWidget*>("TV_Path");
      tv->topLevelItem(0)->setExpanded(true);
      tv->setCurrentItem(tv->topLevelItem(0)->child(0));
      return TFormSelectPathTree::kResultOk;
    });
    Get<QPushButton>("B_SavePath")->click();
    // A chosen folder is taken whole, well past 16 characters, with a separator appended.
    QCOMPARE(path->text(), tree.path() + "/" + deep + "/");
    QCOMPARE(ui::PendingTestAnswers(), 0);
  }

  void TheHintBoxAppliesAtOnceAndCancelKeepsItButStoresNothing() {
    Open();
    Get<QCheckBox>("CB_HideHint")->click();
    QVERIFY(ui::HintsHidden());
    Get<QPushButton>("B_Cancel")->click();
    QCOMPARE(dialog->result(), TDialogConfig::kResultCancel);
    // The box takes effect for the run as soon as it is clicked; Cancel does not undo it but
    // writes no file.
    QVERIFY(ui::HintsHidden());  // stays as toggled for the run
    QVERIFY(!settings.HideHint);
    QVERIFY(!QFile::exists(ini));
    dialog->FormShow();
    // Reopening shows the stored value, not the toggled one.
    QVERIFY(!Get<QCheckBox>("CB_HideHint")->isChecked());  // the stored setting
  }

  void HiddenHintsSurviveARestart() {
    Open();
    Get<QCheckBox>("CB_HideHint")->click();
    Get<QPushButton>("B_OK")->click();
    QVERIFY(ui::HintsHidden());
    // OK writes the hidden hints to the file, so a fresh load sees them.
    QVERIFY(Restarted().HideHint);
  }

  void ALabelClickFocusesItsField() {
    Open();
    struct Case {
      const char* label;
      const char* field;
    };
    for (const Case& c : {Case{"L_MaskPref", "E_MaskPref"}, Case{"L_MaskDelimiter2", "E_MaskDelimiter2"},
#ifndef Q_OS_WIN  // the port field is off on Windows
                          Case{"L_PortTM", "ME_PortTM"},
#endif
                          Case{"L_OpenMode", "RB_OpenNormal"}}) {
      // Clicking a label moves focus to its field; the open-mode label focuses its first radio
      // button.
      QTest::mouseClick(Get<QLabel>(c.label), Qt::LeftButton);
      QCOMPARE(dialog->focusWidget(), Get<QWidget>(c.field));
    }
  }
};

}  // namespace orv

QTEST_MAIN(orv::TDialogConfigTest)
#include "dialog_config_test.moc"
