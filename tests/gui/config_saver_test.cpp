// Saving to a file and to the device drive, through the real dialogs answered
// by the modal runner's test answers, on real temporary folders.

#include <unistd.h>

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "files/PosixFilePlatform.h"
#include "files/RemovableDrives.h"
#include "files/Settings.h"
#include "files/qt/ConfigSaver.h"
#include "files/qt/TFormLogicalDisks.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"

namespace orv {

// Tests ConfigSaver saving to a chosen file and to a removable drive, through the real save
// dialog, drive picker and message windows answered by queued test answers. ListedDrives gives the
// saver a fixed list of folders to act as drives, and FailingDisk a platform whose writes stop
// halfway. Each slot checks three records: the order of editor callbacks in calls, the windows met
// in shown, and the bytes left on disk against ConfigurationBytes of the device. init builds a
// fresh device, settings, windows and saver for each slot, and cleanup destroys the saver before
// clearing leftover answers.
class ListedDrives : public RemovableDrives {
 public:
  std::vector<std::string> drives;
  std::vector<std::string> List() const override { return drives; }
};

// A file that cannot be opened reads as "<missing>", so a comparison with expected bytes fails and
// shows why.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY here returns only from this helper, so the calling test goes on after a failed open.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Reading the "text" property works for any label-like widget; a missing child gives a marker
// naming it instead of an empty string.
QString TextOf(QDialog& dialog, const char* name) {
  QWidget* w = dialog.findChild<QWidget*>(name);
  return w ? w->property("text").toString() : QString("<no %1>").arg(name);
}

// A disk whose every write puts half of the bytes and then fails.
class FailingDisk : public PosixFilePlatform {
 public:
  // Writes the first half of the bytes through the real platform and then reports failure whatever
  // happened: 10 bytes leave 5 on disk.
  FileStatus Rewrite(FileHandle file, std::string_view bytes) override {
    PosixFilePlatform::Rewrite(file, bytes.substr(0, bytes.size() / 2));
    return FileStatus::Failed;
  }
};

class ConfigSaverTest : public QObject {
  Q_OBJECT

  T_Command_DEVICE device;
  // Reset to defaults in init, so each slot sets only what it tests.
  Settings settings;
  ListedDrives drives;
  PosixFilePlatform platform;
  QStringList calls;
  // What the Check_All stub returns; false makes every save stop after checking.
  bool checkResult = true;
  // What the windows showed, in order: "save", "picker", "error: ...", "done: ...".
  QStringList shown;
  std::unique_ptr<ui::TFormErrorMessage> errorWindow;
  std::unique_ptr<ui::TFormOkMessage> okWindow;
  std::unique_ptr<ConfigSaver> saver;

  // Computed on every call, so it follows later changes to the device, such as a new name.
  std::string Expected() const { return ConfigurationBytes(device); }

  // The save dialog's answer: records what it proposed, then picks `path`
  // (or cancels when path is empty).
  struct Proposal {
    QString name;
    QString directory;
    QStringList filters;
    QString suffix;
    bool confirmsOverwrite = false;
  };
  // Records "save" only for a file dialog in save mode; an empty path cancels after the proposal
  // is recorded.
  void AnswerSaveDialog(const QString& path, Proposal* seen = nullptr) {
    ui::QueueTestAnswer([this, path, seen](QDialog& d) {
      auto* dialog = qobject_cast<QFileDialog*>(&d);
      shown << (dialog && dialog->acceptMode() == QFileDialog::AcceptSave ? "save" : "unexpected");
      if (!dialog) return 0;
      if (seen) {
        seen->name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        seen->directory = dialog->directory().absolutePath();
        seen->filters = dialog->nameFilters();
        seen->suffix = dialog->defaultSuffix();
        // The option is inverted: without DontConfirmOverwrite the dialog asks before replacing a
        // file.
        seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      }
      if (path.isEmpty()) return int(QDialog::Rejected);
      // Typed into the name field, as the operator would.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name) return 0;
      name->setText(path);
      return int(QDialog::Accepted);
    });
  }
  // FormShow is called first because the picker fills its list and button state there; a non-OK
  // result is reached by clicking Cancel so the dialog sets its own result.
  void AnswerPicker(int row, int result = TFormLogicalDisks::kResultOk) {
    ui::QueueTestAnswer([this, row, result](QDialog& d) {
      auto* picker = qobject_cast<TFormLogicalDisks*>(&d);
      shown << (picker ? "picker" : "unexpected");
      if (!picker) return 0;
      picker->FormShow();
      picker->findChild<QListWidget*>("ListBoxDisks")->setCurrentRow(row);
      if (result != TFormLogicalDisks::kResultOk) {
        picker->findChild<QPushButton*>("BtnCancel")->click();
        return picker->result();
      }
      return result;
    });
  }
  // Records every message window; several are queued so that an unexpected
  // one is seen (and counted) instead of blocking the test.
  void AnswerMessages(int count = 3) {
    // Each answer returns 1 whichever window it meets; the text records the message and
    // recommendation labels of each window.
    for (int i = 0; i < count; ++i)
      ui::QueueTestAnswer([this](QDialog& d) {
        if (qobject_cast<ui::TFormErrorMessage*>(&d))
          shown << "error: " + TextOf(d, "ST_Message") + " / " + TextOf(d, "ST_Recomendation");
        else if (qobject_cast<ui::TFormOkMessage*>(&d))
          shown << "done: " + TextOf(d, "StaticTextMessage") + " / " + TextOf(d, "StaticTextRecomendation");
        else
          shown << "unexpected";
        return 1;
      });
  }

 private slots:
  // Answers are cleared first so a failed slot leaves nothing for the next; the device gets a
  // Cyrillic name and a fixed identifier used in proposed names.
  void init() {
    ui::ClearTestAnswers();
    device.ResetToDefaults();
    device.Set_oa(W("Склад"));
    device.Set_gi("0001A2B3C4D5");
    settings = Settings{};
    drives.drives.clear();
    calls.clear();
    shown.clear();
    checkResult = true;
    errorWindow = std::make_unique<ui::TFormErrorMessage>();
    okWindow = std::make_unique<ui::TFormOkMessage>();
    ConfigSaver::Editor editor{[this] { calls << "UnLoad_All"; },
                               [this] {
                                 calls << "Check_All";
                                 return checkResult;
                               }};
    // The saver keeps references to the fixture's members, which must outlive it.
    saver = std::make_unique<ConfigSaver>(nullptr, device, settings, editor, *errorWindow, *okWindow, drives, platform);
  }
  void cleanup() {
    // The saver goes first, before the answers are cleared.
    saver.reset();
    ui::ClearTestAnswers();
  }

  void SavesTheWritersBytesAfterStoringAndCheckingThePages() {
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.ini");
    Proposal seen;
    AnswerSaveDialog(path, &seen);
    AnswerMessages();
    QVERIFY(saver->SaveToFile());
    // The pages are stored into the device before checking, and both come before the dialog.
    QCOMPARE(calls, (QStringList{"UnLoad_All", "Check_All"}));
    QCOMPARE(ReadAll(path), QByteArray::fromStdString(Expected()));
    QCOMPARE(shown, (QStringList{"save", "done: Операция выполнена / Конфигурация сохранена"}));
    // The proposal joins "KTR7", the device name and the identifier with underscores, e.g.
    // "KTR7_Склад_0001A2B3C4D5.ini".
    QCOMPARE(seen.name, QString("KTR7_Склад_0001A2B3C4D5.ini"));
    // Saving offers no enciphered format, unlike opening.
    QCOMPARE(seen.filters, (QStringList{"Конфигурация прибора (*.ini)", "Конфигурация GSM-прибора (*.gsm)",
                                        "Все поддерживаемые форматы (*.ini *.gsm)"}));
    QCOMPARE(seen.suffix, QString("ini"));
    QVERIFY(seen.confirmsOverwrite);
  }

  // The dialog is built once and kept (building it is most of the time it
  // takes to appear), and each save starts as with a new dialog: the first
  // filter, the name proposed for the configuration now, in the folder the
  // dialog was last in.
  void TheSaveDialogIsKeptAndEachSaveStartsAfresh() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
    QPointer<QFileDialog> first;
    ui::QueueTestAnswer([&](QDialog& d) {
      first = qobject_cast<QFileDialog*>(&d);
      if (!first) return 0;
      // The first showing is left with the second filter, another folder and a typed name, to
      // check what carries over.
      first->selectNameFilter(ConfigSaver::SaveFilters().at(1));
      first->setDirectory(dir.filePath("elsewhere"));
      first->findChild<QLineEdit*>("fileNameEdit")->setText("typed.gsm");
      return int(QDialog::Rejected);
    });
    QVERIFY(!saver->SaveToFile());
    QVERIFY2(first, "the dialog is kept after the save");

    device.Set_oa(W("Касса"));
    QPointer<QFileDialog> second;
    Proposal seen;
    ui::QueueTestAnswer([&](QDialog& d) {
      second = qobject_cast<QFileDialog*>(&d);
      if (!second) return 0;
      seen.name = second->findChild<QLineEdit*>("fileNameEdit")->text();
      seen.directory = second->directory().absolutePath();
      seen.filters = QStringList{second->selectedNameFilter()};
      return int(QDialog::Rejected);
    });
    QVERIFY(!saver->SaveToFile());
    QCOMPARE(second, first);
    // The name is proposed again from the device as it is now, with the first filter restored,
    // while the folder last used is kept.
    QCOMPARE(seen.name, QString("KTR7_Касса_0001A2B3C4D5.ini"));
    QCOMPARE(seen.filters, QStringList{ConfigSaver::SaveFilters().first()});
    QCOMPARE(seen.directory, QDir(dir.filePath("elsewhere")).absolutePath());
  }

  void WithTheMaskOffTheProposedNameIsConfigIni() {
    // With the mask off the proposed name no longer depends on the configuration.
    settings.MaskMode = false;
    Proposal seen;
    AnswerSaveDialog(QString(), &seen);
    QVERIFY(!saver->SaveToFile());
    QCOMPARE(seen.name, QString("config.ini"));
    QCOMPARE(shown, QStringList{"save"});
  }

  void AFailedCheckWritesNothingAndShowsNoDialog() {
    checkResult = false;
    // One answer is queued so a window shown by mistake is recorded instead of blocking.
    AnswerMessages(1);
    QVERIFY(!saver->SaveToFile());
    QVERIFY(!saver->SaveToDevice());
    // Both kinds of save still store and check the pages, yet show no dialog and write nothing.
    QCOMPARE(calls, (QStringList{"UnLoad_All", "Check_All", "UnLoad_All", "Check_All"}));
    QVERIFY(shown.isEmpty());
  }

  void AReadOnlyFileIsNotReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.ini");
    WriteAll(path, "old");
    // The file cannot be written, so it must keep its old bytes and the error asks to check write
    // protection.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    AnswerSaveDialog(path);
    AnswerMessages();
    QVERIFY(!saver->SaveToFile());
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QCOMPARE(shown, (QStringList{"save",
                                 "error: Ошибка записи в файл - файл не может быть записан / Проверьте отсутствие "
                                 "запрета записи"}));
  }

  void AFileThatCannotBeCreatedIsReportedWithoutSuccess() {
    QTemporaryDir dir;
    // Missing folders mean the file cannot be created, a different message from a read-only file.
    AnswerSaveDialog(dir.filePath("no/such/folder/x.ini"));
    AnswerMessages();
    QVERIFY(!saver->SaveToFile());
    QCOMPARE(shown, (QStringList{"save",
                                 "error: Ошибка записи в файл - файл не может быть создан / Проверьте отсутствие "
                                 "запрета записи и наличие свободного места"}));
  }

  void AFileDamagedByAFailedWriteIsReportedAndTheConfigurationStaysAsEdited() {
    // Two names of one file: written in place, and the old bytes cannot be put back.
    QTemporaryDir dir;
    const QString path = dir.filePath("c.ini");
    WriteAll(path, "old");
    // A second name for the same file, so it is written in place and the old bytes cannot be
    // restored.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("other.ini")).constData()), 0);
    FailingDisk disk;
    // This editor records only UnLoad_All, since the slot checks windows and bytes, not the call
    // order.
    ConfigSaver::Editor editor{[this] { calls << "UnLoad_All"; }, [this] { return checkResult; }};
    ConfigSaver failing(nullptr, device, settings, editor, *errorWindow, *okWindow, drives, disk);
    const std::string before = Expected();
    AnswerSaveDialog(path);
    AnswerMessages();
    QVERIFY(!failing.SaveToFile());
    // The configuration the window holds is what it was before the failed save.
    QCOMPARE(Expected(), before);
    QCOMPARE(shown, (QStringList{"save",
                                 "error: Ошибка записи в файл - файл поврежден при записи / Конфигурация не "
                                 "сохранена и осталась в окне: сохраните ее в другой файл"}));
  }

  void ListModeGivesTheInitialFolderOnlyOnce() {
    QTemporaryDir first, second;
    settings.ListModeOpenSave = false;
    settings.ListPathSave = (second.path() + "/").toStdString();
    AnswerSaveDialog(QString());
    // The results are ignored; each call only serves to record what the dialog proposed.
    saver->SaveToFile();
    // Ordinary mode gives no initial folder even when a list folder is set.
    QCOMPARE(saver->InitialFolder(), QString());  // ordinary mode gives none

    settings.ListModeOpenSave = true;
    settings.ListPathSave = (first.path() + "/").toStdString();
    Proposal seen;
    AnswerSaveDialog(QString(), &seen);
    saver->SaveToFile();
    QCOMPARE(seen.directory, first.path());

    settings.ListPathSave = (second.path() + "/").toStdString();
    AnswerSaveDialog(QString(), &seen);
    saver->SaveToFile();
    // The list folder is taken only once; later values do not move the dialog.
    QCOMPARE(seen.directory, first.path());  // later list folders do not move it
  }

  void WritesConfigAndClockToTheChosenDrive() {
    QTemporaryDir d1, d2;
    // Two folders act as drives; row 1 of the picker is the second.
    drives.drives = {QFile::encodeName(d1.path()).toStdString(), QFile::encodeName(d2.path()).toStdString()};
    WriteAll(d2.filePath("config.ini"), "old");
    AnswerPicker(1);
    AnswerMessages();
    QVERIFY(saver->SaveToDevice());
    QCOMPARE(calls, (QStringList{"UnLoad_All", "Check_All"}));
    // The old config.ini is replaced with the writer's bytes and the clock file is written beside
    // it, while the first drive is left untouched.
    QCOMPARE(ReadAll(d2.filePath("config.ini")), QByteArray::fromStdString(Expected()));
    QCOMPARE(ReadAll(d2.filePath("clock.txt")), QByteArray("PPKOP 7KTR clock file"));
    QVERIFY(!QFile::exists(d1.filePath("config.ini")));
    QCOMPARE(shown, (QStringList{"picker", "done: Операция выполнена / Файлы успешно записаны в устройство"}));
  }

  void AReadOnlyConfigOnTheDeviceStopsBeforeTheClockFile() {
    QTemporaryDir d;
    drives.drives = {QFile::encodeName(d.path()).toStdString()};
    WriteAll(d.filePath("config.ini"), "old");
    // A read-only config.ini must stop the save before the clock file is written.
    QFile::setPermissions(d.filePath("config.ini"), QFile::ReadOwner);
    AnswerPicker(0);
    AnswerMessages();
    QVERIFY(!saver->SaveToDevice());
    QCOMPARE(ReadAll(d.filePath("config.ini")), QByteArray("old"));
    QVERIFY(!QFile::exists(d.filePath("clock.txt")));
    QCOMPARE(shown, (QStringList{"picker",
                                 "error: Ошибка записи в файл - файл не может быть записан / Проверьте отсутствие "
                                 "запрета записи"}));
  }

  void CancelInThePickerWritesNothing() {
    QTemporaryDir d;
    // The first drive does not exist; the picker is cancelled on the second, which must stay
    // empty.
    drives.drives = {"/nowhere", QFile::encodeName(d.path()).toStdString()};
    AnswerPicker(1, TFormLogicalDisks::kResultCancel);
    AnswerMessages(1);
    QVERIFY(!saver->SaveToDevice());
    QVERIFY(QDir(d.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    QCOMPARE(shown, QStringList{"picker"});
  }

  void NoDriveMeansNothingCanBeChosen() {
    // With no drives the OK button must be disabled, and clicking it must not accept the picker.
    ui::QueueTestAnswer([this](QDialog& d) {
      auto* picker = qobject_cast<TFormLogicalDisks*>(&d);
      picker->FormShow();
      shown << (picker->findChild<QPushButton*>("BtnOK")->isEnabled() ? "ok enabled" : "ok disabled");
      picker->findChild<QPushButton*>("BtnOK")->click();  // refused while disabled
      return picker->result();
    });
    AnswerMessages(1);
    // The save fails with no message window after the refused picker.
    QVERIFY(!saver->SaveToDevice());
    QCOMPARE(shown, QStringList{"ok disabled"});
  }
};

}  // namespace orv

// Builds the application and runs the private slots, each between init and cleanup; the moc
// include is needed for the Q_OBJECT class defined in this source file.
QTEST_MAIN(orv::ConfigSaverTest)
#include "config_saver_test.moc"
