// Opening configurations: the key dialog and key prompting, opening through
// the file dialog, the file list with its deferred testing, counter and
// sorting, and opening from the list. Real files in temporary folders.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "crypto/qt/CryptoLoadFromFile.h"
#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "files/LoadFormFromFile.h"
#include "files/TFileList.h"
#include "files/qt/ConfigOpener.h"
#include "files/qt/TFileListPanel.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

// The test writer of enciphered files and the orvcfg-cli runner, shared with the core tests.
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {

namespace {

// Exercises the configuration opener and its helpers on real files in temporary folders, with
// every dialog answered by a queued test answer instead of an operator. Each slot gets a fresh
// edited configuration, error window, key dialog and ConfigOpener from init. The opener reports
// what it does to the main window through the Editor callbacks, which append to events and memo,
// so tests compare the exact sequence of calls and windows. The error window and key dialog reach
// the opener only through getters that count their calls, which lets start-up be checked to build
// neither. Answers are queued before the call that shows a dialog and are taken in order.
std::string PlainConfig(const std::string& name, const std::string& identifier, const std::string& ks1 = {}) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  d.Set_oa(name);
  d.Set_gi(identifier);
  d.Set_ks(1, ks1);
  return ConfigurationBytes(d);
}

// Builds an enciphered file holding text under typedKey, with the device name and identifier put
// into the layout before it is written out; most tests keep the defaults.
std::string CryFile(const std::string& text, const std::string& typedKey, const std::string& name = "DEVICE0001",
                    const std::string& id = "0123456789AB") {
  test::CryFileLayout layout = test::LayoutFor(text, typedKey);
  layout.deviceName = name;
  layout.identifier = id;
  return test::BuildCryFile(layout);
}

// The path is turned into local 8-bit bytes with QFile::encodeName before the byte writer gets it,
// so the name on disk is the one Qt would open.
void Write(const QString& path, const std::string& bytes) {
  test::WriteBytes(QFile::encodeName(path).toStdString(), bytes);
}

// The reason the error window gives for each kind of file in the tests below.
QString ExpectedReason(const QString& name) {
  // Chosen only by the name's prefix: a missing file gives the system's ENOENT text in the
  // locale's encoding, a folder gives EISDIR, a huge file gives the size limit, and every other
  // name, such as "pipe.cry" or "zero.ini", falls through to the not-a-regular-file reason.
  if (name.startsWith("missing")) return QString::fromLocal8Bit(std::strerror(ENOENT));
  if (name.startsWith("folder")) return QString::fromLocal8Bit(std::strerror(EISDIR));
  if (name.startsWith("huge")) return "файл больше 1024 КБ - больше любой конфигурации";
  return "это не обычный файл";
}

}  // namespace

// edited is the configuration the opener loads into; scratch is handed to file list panels so
// tests can check that testing listed files leaves edited and memo alone.
class ConfigOpenerTest : public QObject {
  Q_OBJECT

  T_Command_DEVICE edited, scratch;
  // Held by pointer so init can build new windows for every slot; the opener's getters return
  // whatever these point to when they are called.
  std::unique_ptr<ui::TFormErrorMessage> errorWindow;
  std::unique_ptr<TFormDialogSetKeyConfig> keyDialog;
  std::unique_ptr<ConfigOpener> opener;
  // The last text the opener passed to SetDebugText or LoadConfigurationText; only the second also
  // leaves a trace in events.
  std::string memo;
  QStringList events;  // what the opener did to the main window, and which windows it showed
  // Calls for the windows that the main window builds on their first use.
  int errorWindowAsked = 0, keyDialogAsked = 0;

  // Builds the main window's callbacks for the opener; each one writes to memo or events so a test
  // can see which were called and in what order.
  ConfigOpener::Editor Editor() {
    ConfigOpener::Editor e;
    e.SetDebugText = [this](const std::string& t) { memo = t; };
    e.LoadConfigurationText = [this](const std::string& t) {
      memo = t;
      events << "LoadConfigurationText";
    };
    e.Redraw_All = [this] { events << "Redraw_All"; };
    e.FormatStaticTextStatus = [this](const QString& path, int kind, bool modified, const QString& date,
                                      const QString& version) {
      // The status event reads "status kind name modified date-or-nodate version", e.g. "status 1
      // config.ini 0 date V"; the two-argument arg fills %4 and %5 together, and only the file
      // name of the path is kept, so an empty path leaves that field blank.
      events << QString("status %1 %2 %3 %4 %5")
                    .arg(kind)
                    .arg(QFileInfo(path).fileName())
                    .arg(modified)
                    .arg(date.isEmpty() ? "nodate" : "date", version);
    };
    // Only the file name is recorded, so an empty path gives the event "title ".
    e.SetTitlePath = [this](const QString& path) { events << "title " + QFileInfo(path).fileName(); };
    return e;
  }
  // The key dialog's answer: type `key` (when given) and press a button.
  void AnswerKey(const QString& key, bool ok = true) {
    // A queued answer for the next modal dialog; any other dialog is recorded as "unexpected" and
    // answered with 0.
    ui::QueueTestAnswer([this, key, ok](QDialog& d) {
      auto* dialog = qobject_cast<TFormDialogSetKeyConfig*>(&d);
      if (!dialog) {
        events << "unexpected";
        return 0;
      }
      // Whether the wrong-key warning is visible is recorded before anything is typed, so the
      // event shows the state the dialog opened in.
      events << QString("key dialog%1").arg(dialog->WarningVisible() ? " (wrong key)" : "");
      // A null key leaves the field as it is, while an empty but non-null key would clear it.
      if (!key.isNull()) dialog->findChild<QLineEdit*>("EditKEYConfig")->setText(key);
      dialog->findChild<QPushButton*>(ok ? "BtnOK" : "BtnCancel")->click();
      // The button click sets the dialog's own result, which goes back to the runner as the
      // answer.
      return dialog->result();
    });
  }
  // Queues one answer per expected error window, recording its message label or "?" when the label
  // is missing; tests that must leave none unused check PendingTestAnswers.
  void AnswerErrors(int count = 2) {
    for (int i = 0; i < count; ++i)
      ui::QueueTestAnswer([this](QDialog& d) {
        auto* w = d.findChild<QLabel*>("ST_Message");
        events << "error: " + (w ? w->text() : QString("?"));
        return 4;
      });
  }

 private slots:
  // Answers left by a slot that failed are cleared first, and the windows are rebuilt before the
  // opener so its getters never see windows from an earlier slot.
  void init() {
    ui::ClearTestAnswers();
    edited.ResetToDefaults();
    scratch.ResetToDefaults();
    memo.clear();
    events.clear();
    errorWindow = std::make_unique<ui::TFormErrorMessage>();
    keyDialog = std::make_unique<TFormDialogSetKeyConfig>();
    errorWindowAsked = keyDialogAsked = 0;
    opener = std::make_unique<ConfigOpener>(
        nullptr, edited, Editor(),
        [this]() -> ui::TFormErrorMessage& {
          ++errorWindowAsked;
          return *errorWindow;
        },
        [this]() -> TFormDialogSetKeyConfig& {
          ++keyDialogAsked;
          return *keyDialog;
        });
  }
  void cleanup() { ui::ClearTestAnswers(); }

  // The key dialog.

  void KeyFieldTakesOnlyTheAllowedCharacters() {
    struct Case {
      QString c;
      bool allowed;
    };
    // The cases mark the border of the allowed set: blank, digits, Latin letters, underscore,
    // bracket and Cyrillic letters pass, while Ё, other punctuation, the euro sign and a CJK
    // character are refused; QVERIFY2 names the failing character.
    for (const Case& c : {Case{" ", true}, Case{"7", true}, Case{"A", true}, Case{"z", true}, Case{"_", true},
                          Case{"[", true}, Case{"Ж", true}, Case{"я", true}, Case{"Ё", false}, Case{"!", false},
                          Case{"@", false}, Case{"{", false}, Case{"€", false}, Case{"中", false}})
      QVERIFY2(TFormDialogSetKeyConfig::KeyCharacterAllowed(c.c.front()) == c.allowed, qPrintable(c.c));
    auto* field = keyDialog->findChild<QLineEdit*>("EditKEYConfig");
    // Typing through key events runs the field's own filter, which setText would bypass: "a!b Я{"
    // loses ! and { and leaves "ab Я".
    for (QChar ch : QString("a!b Я{"))
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(field->text(), QString("ab Я"));
    // Keys are at most 32 characters and never shown in clear.
    QCOMPARE(field->maxLength(), 32);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
  }

  void KeyDialogLayoutAndRememberedKey() {
    // LayoutForOpening sets the dialog's size and button places that the following lines check.
    keyDialog->LayoutForOpening();
    QCOMPARE(keyDialog->height(), 179);
    auto* ok = keyDialog->findChild<QPushButton*>("BtnOK");
    auto* cancel = keyDialog->findChild<QPushButton*>("BtnCancel");
    QCOMPARE(ok->y(), 96);
    QCOMPARE(cancel->y(), 96);
    // The left margin of OK is taken as the gap: the space between the buttons must be twice it,
    // and the right margin must equal it within two pixels.
    const int gap = ok->x();
    QCOMPARE(cancel->x() - (ok->x() + ok->width()), 2 * gap);
    QVERIFY(qAbs(keyDialog->width() - (cancel->x() + cancel->width()) - gap) <= 2);
    // Cancel leaves the remembered key empty; only OK takes the field's text, and the text itself
    // stays in the field.
    keyDialog->SetKeyText("first");
    cancel->click();
    QCOMPARE(keyDialog->RememberedKey(), QString());
    ok->click();
    QCOMPARE(keyDialog->RememberedKey(), QString("first"));
    QCOMPARE(keyDialog->KeyText(), QString("first"));  // kept for the next showing
  }

  // Key prompting.

  void TheRightKeyOpensWithoutAsking() {
    QTemporaryDir dir;
    Write(dir.filePath("c.cry"), CryFile("text", "secret"));
    // A key with blanks around it still fits a file written under "secret", no dialog is shown,
    // and the caller's string comes back unchanged.
    QString key = " secret ";
    std::string text;
    QVERIFY(CryptoLoadFromFile(dir.filePath("c.cry"), key, text, *keyDialog, *errorWindow));
    QCOMPARE(text, std::string("text"));
    QCOMPARE(key, QString(" secret "));  // as given, untrimmed
    QVERIFY(events.isEmpty());
  }

  void AMissingOrWrongKeyIsAskedForUntilOneFitsOrTheOperatorGivesUp() {
    QTemporaryDir dir;
    Write(dir.filePath("c.cry"), CryFile("text", "secret"));
    std::string text;

    // A key of blanks counts as no key, so the dialog opens without the warning; blanks typed
    // again ask again without it, and only after "wrong" does the next showing carry the warning.
    QString key = "   ";  // blanks only: no key
    AnswerKey("  ");      // blanks again: asked again
    AnswerKey("wrong");
    AnswerKey("secret");
    QVERIFY(CryptoLoadFromFile(dir.filePath("c.cry"), key, text, *keyDialog, *errorWindow));
    QCOMPARE(events, (QStringList{"key dialog", "key dialog", "key dialog (wrong key)"}));
    // The key that finally fitted is handed back to the caller.
    QCOMPARE(key, QString("secret"));

    events.clear();
    // Starting with a wrong key opens the dialog with the warning at once; Cancel then fails the
    // load and empties text.
    key = "wrong";
    AnswerKey(QString(), false);
    QVERIFY(!CryptoLoadFromFile(dir.filePath("c.cry"), key, text, *keyDialog, *errorWindow));
    QCOMPARE(events, QStringList{"key dialog (wrong key)"});
    QVERIFY(text.empty());
  }

  void AnotherDevicesFileOrABadSizeEndsWithItsMessage() {
    QTemporaryDir dir;
    // The first line names another device, so the signature check fails; appending "abc" to a good
    // file breaks only its size.
    Write(dir.filePath("other.cry"), "SOME OTHER DEVICE\r\n0123456789012345678901234567890123");
    std::string good = CryFile("text", "k");
    Write(dir.filePath("size.cry"), good + "abc");
    std::string text;
    QString key = "k";
    // Exactly two error answers are queued, one for each failing file.
    AnswerErrors(2);
    QVERIFY(!CryptoLoadFromFile(dir.filePath("other.cry"), key, text, *keyDialog, *errorWindow));
    QVERIFY(!CryptoLoadFromFile(dir.filePath("size.cry"), key, text, *keyDialog, *errorWindow));
    QCOMPARE(events.size(), 2);
    QVERIFY(events[0].startsWith("error: Ошибка контрольной сигнатуры файла конфигурации"));
    // The size message is compared whole, trailing blank included.
    QCOMPARE(events[1], QString("error: Ошибка размера файла конфигурации - файл не верный "));
  }

  void AnEncipheredFileThatCannotBeReadSaysWhyBeforeAnyKeyIsAskedFor() {
    QTemporaryDir dir;
    // A folder, a FIFO and a missing name with the enciphered extension, each of which must fail
    // while opening, before any key is asked for.
    QVERIFY(QDir(dir.path()).mkdir("folder.cry"));
    // Nothing ever writes to this FIFO, so a read that waited on it would block.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.cry")).constData(), 0600) == 0);
    ::alarm(30);  // a read that waited on the FIFO ends the test instead of hanging the suite
    for (const QString& name : QStringList{"missing.cry", "folder.cry", "pipe.cry"}) {
      // A null key would make the loader ask for one, so the error must come first in that case
      // too.
      for (const QString& key : {QString(), QString("k")}) {  // with no key at hand as well
        events.clear();
        AnswerErrors(1);
        QString used = key;
        // text starts non-empty so the check below shows a failed load clears it.
        std::string text = "old";
        QVERIFY(!CryptoLoadFromFile(dir.filePath(name), used, text, *keyDialog, *errorWindow));
        QCOMPARE(events, QStringList{"error: Ошибка открытия файла: " + ExpectedReason(name)});
        QCOMPARE(errorWindow->findChild<QLabel*>("ST_Recomendation")->text(), QString("Проверьте наличие файла"));
        QVERIFY(text.empty());
        // The one queued answer went to the error window; no key dialog took an answer.
        QCOMPARE(ui::PendingTestAnswers(), 0);
      }
    }
    ::alarm(0);
  }

  // Start-up.

  // A plain start-up file, or none at all, is loaded without the key dialog
  // or the error window: start-up pays for them only when it needs them.
  void StartUpLoadsAPlainFileOrNoneWithoutTheKeyDialogOrTheErrorWindow() {
    // Start-up goes through LoadConfigurationText, unlike opening, which redraws; the status then
    // carries kind 1, the file name and the edited configuration's version.
    QTemporaryDir dir;
    Write(dir.filePath("config.ini"), PlainConfig("StartUp", "AB"));
    opener->StartUpFile(dir.filePath("config.ini"));
    QCOMPARE(memo, PlainConfig("StartUp", "AB"));
    QCOMPARE(events,
             (QStringList{"LoadConfigurationText", "status 1 config.ini 0 date " + ui::FromCp1251(edited.Get_Version()),
                          "title config.ini"}));
    // Missing files of either extension load an empty text and clear the status and title instead
    // of showing an error.
    for (const QString& name : QStringList{"missing.ini", "missing.cry"}) {
      events.clear();
      memo = "the text read last";
      opener->StartUpFile(dir.filePath(name));
      QCOMPARE(memo, std::string());
      // An empty path yields kind 0, no name, no date and an empty version, and the title event is
      // "title ".
      QCOMPARE(events, (QStringList{"LoadConfigurationText", "status 0  0 nodate ", "title "}));
    }
    // Neither getter was called, so start-up never built the error window or the key dialog.
    QCOMPARE(errorWindowAsked, 0);
    QCOMPARE(keyDialogAsked, 0);
  }

  // Opening.

  void AGsmFileChosenInTheDialogIsReadAsPlainText() {
    // A key held in the dialog must not be given to a plain file.
    QTemporaryDir dir;
    const QString path = dir.filePath("object.gsm");
    Write(path, PlainConfig("GsmObject", "AB"));
    keyDialog->SetKeyText("held key");
    QStringList filters;
    // Records how the file dialog opened, then types the path into its name field as the operator
    // would.
    ui::QueueTestAnswer([&](QDialog& d) -> int {
      auto* dialog = qobject_cast<QFileDialog*>(&d);
      events << QString("open dialog %1 / %2").arg(dialog->selectedNameFilter(), dialog->defaultSuffix());
      filters = dialog->nameFilters();
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
      return int(QDialog::Accepted);
    });
    // Opening redraws instead of calling LoadConfigurationText; memo still holds the text, so it
    // came through SetDebugText.
    QVERIFY(opener->OpenFileDirectly());
    QCOMPARE(filters,
             (QStringList{"Конфигурация прибора (*.ini)", "Конфигурация GSM-прибора (*.gsm)",
                          "Шифрованная конфигурация (*.cry)", "Все поддерживаемые форматы (*.ini *.gsm *.cry)"}));
    QCOMPARE(edited.Get_oa(), std::string("GsmObject"));
    QCOMPARE(memo, PlainConfig("GsmObject", "AB"));
    QCOMPARE(edited.Get_ks(1), std::string());  // a plain file gets no key
    // The dialog starts on the all-formats filter with "ini" as default suffix, and no key dialog
    // or error window appears for a .gsm file.
    QCOMPARE(events,
             (QStringList{"open dialog Все поддерживаемые форматы (*.ini *.gsm *.cry) / ini", "Redraw_All",
                          "status 1 object.gsm 0 date " + ui::FromCp1251(edited.Get_Version()), "title object.gsm"}));
  }

  // The open dialog is built once and kept; each opening starts as with a
  // new dialog: no name left from the last use, all supported formats shown.
  void TheOpenDialogIsKeptAndEachOpeningStartsAfresh() {
    // QPointer turns null if the dialog is deleted, so the check after the first opening shows the
    // same dialog survived.
    QPointer<QFileDialog> first;
    ui::QueueTestAnswer([&](QDialog& d) {
      first = qobject_cast<QFileDialog*>(&d);
      if (!first) return 0;
      // The first showing is left with the enciphered filter chosen and a half-typed name, to
      // check that neither carries over.
      first->selectNameFilter(ConfigOpener::OpenFilters().at(2));
      first->findChild<QLineEdit*>("fileNameEdit")->setText("half typed");
      return int(QDialog::Rejected);
    });
    QVERIFY(!opener->OpenFileDirectly());
    QVERIFY2(first, "the dialog is kept after the opening");
    QString name, filter;
    QPointer<QFileDialog> second;
    ui::QueueTestAnswer([&](QDialog& d) {
      second = qobject_cast<QFileDialog*>(&d);
      if (!second) return 0;
      name = second->findChild<QLineEdit*>("fileNameEdit")->text();
      filter = second->selectedNameFilter();
      return int(QDialog::Rejected);
    });
    QVERIFY(!opener->OpenFileDirectly());
    // The second showing uses the same dialog object, with the name cleared and the all-formats
    // filter chosen again.
    QCOMPARE(second, first);
    QCOMPARE(name, QString());
    QCOMPARE(filter, ConfigOpener::OpenFilters().at(3));
  }

  void CancelOrAMissingFileChangesNothing() {
    // A copy taken before both attempts, to show neither changes the edited configuration.
    const T_Command_DEVICE before = edited;
    // A plain result code answers the file dialog with Rejected without touching it.
    ui::QueueTestAnswer(int(QDialog::Rejected));
    QVERIFY(!opener->OpenFileDirectly());
    AnswerErrors(1);
    QTemporaryDir dir;
    // A missing name given directly reports ENOENT in the error window and returns false.
    QVERIFY(!opener->OpenFile(dir.filePath("gone.ini")));
    QCOMPARE(events, QStringList{"error: Ошибка открытия файла: " + QString::fromLocal8Bit(std::strerror(ENOENT))});
    QVERIFY(edited == before);
  }

  void WhatIsNotAReadableConfigurationShowsTheErrorWindowAndChangesNothing() {
    QTemporaryDir dir;
    // Raw byte paths are needed for mkfifo, symlink and truncate, which take C strings.
    const QByteArray d = QFile::encodeName(dir.path()) + "/";
    QVERIFY(::mkfifo((d + "pipe.ini").constData(), 0600) == 0);
    // A link to /dev/zero is a name with the configuration extension behind which reading never
    // ends.
    QVERIFY(::symlink("/dev/zero", (d + "zero.ini").constData()) == 0);
    QVERIFY(QDir(dir.path()).mkdir("folder.ini"));
    Write(dir.filePath("huge.ini"), PlainConfig("Huge", "1"));
    // 200 << 20 is 209715200 bytes; the file becomes sparse, so it uses no disk space yet exceeds
    // the size limit.
    QVERIFY(::truncate((d + "huge.ini").constData(), 200 << 20) == 0);  // sparse: 200 MB that take no room
    QVERIFY(::mkfifo((d + "pipe.cry").constData(), 0600) == 0);
    Write(dir.filePath("good.ini"), PlainConfig("Good", "1"));
    // A good file is opened first so edited and memo hold something that each refused file must
    // leave as it is.
    QVERIFY(opener->OpenFile(dir.filePath("good.ini")));
    memo = "the text read last";
    const T_Command_DEVICE before = edited;
    ::alarm(30);  // a read that waited would end the test instead of hanging the suite
    for (const QString& name :
         QStringList{"pipe.ini", "zero.ini", "folder.ini", "huge.ini", "missing.cry", "pipe.cry"}) {
      events.clear();
      AnswerErrors(1);
      // Each name must fail with exactly one error window, the open error with its reason and the
      // recommendation to check the file is there.
      QVERIFY2(!opener->OpenFile(dir.filePath(name)), qPrintable(name));
      QCOMPARE(events, QStringList{"error: Ошибка открытия файла: " + ExpectedReason(name)});
      QCOMPARE(errorWindow->findChild<QLabel*>("ST_Recomendation")->text(), QString("Проверьте наличие файла"));
      QVERIFY(edited == before);
      // memo is checked to be kept only for the plain names.
      if (!name.endsWith(".cry")) QCOMPARE(memo, std::string("the text read last"));
    }
    ::alarm(0);
  }

  // Files a text editor saved as UTF-8 (with or without its mark) or as
  // UTF-16: the operator is told before anything can be saved, and the
  // configuration reads as the code page 1251 original.
  void AFileAnEditorSavedInAnotherEncodingIsToldAndReadConverted() {
    // full.ini in the fixtures is the code page 1251 original; the other fixtures are the same
    // configuration saved by an editor in other encodings.
    const std::string fixtures = ORV_FIXTURES_DIR;
    const std::string original = test::ReadBytes(fixtures + "/full.ini");
    T_Command_DEVICE expected;
    // The expected configuration is what the original loads into, to compare against what each
    // converted file gives.
    LoadTextIntoConfiguration(expected, expected, original, std::string());
    struct Case {
      const char* file;
      QString encoding;
    };
    for (const Case& c : {Case{"full-utf8.ini", "UTF-8"}, Case{"full-utf8-bom.ini", "UTF-8 с меткой порядка байтов"},
                          Case{"full-utf16le.ini", "UTF-16LE"}}) {
      // Each encoding is tried both when opened and at start-up, and in both the warning must be
      // the first event.
      for (bool startUp : {false, true}) {
        const QString what = QString("%1 %2").arg(c.file).arg(startUp ? "at start-up" : "opened");
        edited.ResetToDefaults();
        events.clear();
        memo.clear();
        AnswerErrors(1);
        const QString path = QString(ORV_FIXTURES_DIR) + "/" + c.file;
        if (startUp)
          opener->StartUpFile(path);
        else
          QVERIFY2(opener->OpenFile(path), qPrintable(what));
        QVERIFY2(!events.isEmpty(), qPrintable(what));
        QCOMPARE(events.front(), "error: Файл записан в кодировке " + c.encoding +
                                     ": он прочитан с переводом в кодировку Windows-1251");
        // memo holds the converted text, which must equal the original's code page 1251 bytes.
        QCOMPARE(memo, original);
        // The edited configuration is compared only for the opened files.
        if (!startUp) QVERIFY2(edited == expected, qPrintable(what));
      }
    }
    // A character without a place in code page 1251 refuses the file.
    QTemporaryDir dir;
    Write(dir.filePath("snow.ini"), "xo-100\r\noa-снег ☃\r\n");
    const T_Command_DEVICE before = edited;
    events.clear();
    AnswerErrors(1);
    QVERIFY(!opener->OpenFile(dir.filePath("snow.ini")));
    QCOMPARE(events, QStringList{"error: Ошибка открытия файла: файл в кодировке UTF-8, в строке 2 символ ☃ (U+2603), "
                                 "которого нет в кодировке Windows-1251"});
    QVERIFY(edited == before);
  }

  void AnEncipheredFileWithoutKeysGetsTheKeyUsedTwice() {
    QTemporaryDir dir;
    // The upper-case extension still marks the file as enciphered.
    Write(dir.filePath("c.CRY"), CryFile(PlainConfig("Ciphered", "1"), "abc"));
    // The key is already in the dialog's field, so no dialog is answered for this opening.
    keyDialog->SetKeyText("abc");
    QVERIFY(opener->OpenFile(dir.filePath("c.CRY")));
    QCOMPARE(edited.Get_oa(), std::string("Ciphered"));
    // The file carried no keys, so both key slots take the key that opened it.
    QCOMPARE(edited.Get_ks(1), std::string("abc"));
    QCOMPARE(edited.Get_ks(2), std::string("abc"));
    QVERIFY(events.contains("status 1 c.CRY 0 date " + ui::FromCp1251(edited.Get_Version())));
  }

  // The command-line tool loads an enciphered file as the window does: the
  // same configuration, file keys filled from the key that opened it.
  void TheCommandLineToolLoadsAnEncipheredFileAsTheWindowDoes() {
    QTemporaryDir dir;
    // The key holds Cyrillic letters: the file is written with its code page 1251 bytes, while the
    // command line gets UTF-8 through toStdString.
    const QString key = QStringLiteral("ключ 7");
    Write(dir.filePath("c.cry"), CryFile(PlainConfig("Ciphered", "0123456789AB"), ui::ToCp1251(key)));
    keyDialog->SetKeyText(key);
    QVERIFY(opener->OpenFile(dir.filePath("c.cry")));
    // As in the window, the first key slot is filled with the key's code page 1251 bytes.
    QCOMPARE(edited.Get_ks(1), ui::ToCp1251(key));

    // Runs one orvcfg-cli command on the same file with the same key and returns its exit status
    // and output.
    const auto cli = [&](const char* command) {
      const test::CliRun run =
          test::RunCli({command, QFile::encodeName(dir.filePath("c.cry")).toStdString(), "--key", key.toStdString()});
      return std::make_pair(run.exit, run.out);
    };
    const auto [normalizeStatus, normalized] = cli("normalize");
    QCOMPARE(normalizeStatus, 0);
    // normalize must print exactly the bytes the writer gives for what the window loaded.
    QCOMPARE(normalized, ConfigurationBytes(edited));
    const auto [checkStatus, failures] = cli("check");
    // The output is compared before the status, so a failure shows what check printed.
    QCOMPARE(QString::fromStdString(failures), QString());  // the file key is set, as in the window
    QCOMPARE(checkStatus, 0);
  }

  // The file list.

  void TwelvePlainAndThreeEncipheredFiles() {
    QTemporaryDir dir;
    for (int i = 1; i <= 12; ++i)
      Write(dir.filePath(QString("p%1.ini").arg(i, 2, 10, QChar('0'))), PlainConfig("Plain" + std::to_string(i), "1"));
    for (int i = 1; i <= 3; ++i)
      Write(dir.filePath(QString("c%1.cry").arg(i)),
            CryFile("t", "k", "Cipher" + std::to_string(i) + "   ", "00000000000" + std::to_string(i)));
    TFileListPanel panel(scratch, *opener);
    panel.OpenFileList(dir.path() + "/");
    panel.ShowList();
    auto* list = panel.findChild<QTreeWidget*>("ListFileConfig");
    auto* counter = panel.findChild<QLabel*>("LabelPozList");
    // All 15 files are listed at once; the counter stays red while testing is still pending.
    QCOMPARE(list->topLevelItemCount(), 15);
    QCOMPARE(counter->text(), QString("1 из 15"));
    QCOMPARE(counter->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Row 8 is already filled with its device name, while rows 9 and 11 still show question marks
    // for the timer to fill.
    QCOMPARE(list->topLevelItem(8)->text(1), QString("Plain9"));
    QCOMPARE(list->topLevelItem(9)->text(1), QString("??????????"));
    QCOMPARE(list->topLevelItem(11)->text(2), QString("????"
                                                      "-????"
                                                      "-????"));
    // Enciphered rows are read from their headers with no key, and appear after the plain ones.
    QCOMPARE(list->topLevelItem(12)->text(1), QString("Cipher1   "));
    QCOMPARE(list->topLevelItem(12)->text(2), QString("0000-0000-0001"));
    QCOMPARE(list->topLevelItem(12)->text(3), QString("c1.cry"));
    QVERIFY(panel.Timer()->isActive());
    QCOMPARE(panel.Timer()->interval(), 50);

    // Ticks are counted from here on, so those after the first showing must be exactly two to
    // finish the remaining rows.
    int ticks = 0;
    connect(panel.Timer(), &QTimer::timeout, this, [&] { ++ticks; });
    QTRY_VERIFY_WITH_TIMEOUT(!panel.Timer()->isActive(), 2000);
    QCOMPARE(ticks, 2);
    QCOMPARE(list->topLevelItem(11)->text(1), QString("Plain12"));
    // When testing ends the timer stops and the counter takes the hot-track colour.
    QCOMPARE(counter->palette().color(QPalette::WindowText), TFileListPanel::HotTrackColour());
    QVERIFY(memo.empty());                                   // testing files does not touch the text buffer ...
    QCOMPARE(edited.Get_oa(), T_Command_DEVICE().Get_oa());  // ... nor the edited configuration
  }

  void AnEmptyFolderShowsZeroOfZero() {
    QTemporaryDir dir;
    TFileListPanel panel(scratch, *opener);
    panel.OpenFileList(dir.path() + "/");
    panel.ShowList();
    // An empty folder shows "0 из 0", and the open button stays disabled since there is nothing to
    // open.
    QCOMPARE(panel.findChild<QLabel*>("LabelPozList")->text(), QString("0 из 0"));
    QVERIFY(!panel.findChild<QPushButton*>("B_OpenLIst")->isEnabled());
    int finished = 0;
    connect(&panel, &TFileListPanel::Finished, this, [&] { ++finished; });
    // Cancel stops the timer, hides the panel and emits Finished once.
    panel.findChild<QPushButton*>("B_CancelOpenList")->click();
    QVERIFY(!panel.Timer()->isActive());
    QVERIFY(panel.isHidden());
    QCOMPARE(finished, 1);
    panel.ShowList();
    panel.activateWindow();
    // The panel is shown again and must be active before Esc is sent to its list.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QTest::keyClick(panel.findChild<QTreeWidget*>("ListFileConfig"), Qt::Key_Escape);  // Esc cancels too
    QVERIFY(panel.isHidden());
    QCOMPARE(finished, 2);
  }

  void HeaderClicksAlternateAndKeepTheSelection() {
    QTemporaryDir dir;
    for (const char* n : {"a.ini", "b.ini", "c.ini"}) Write(dir.filePath(n), PlainConfig(n, "1"));
    TFileListPanel panel(scratch, *opener);
    panel.OpenFileList(dir.path() + "/");
    panel.ShowList();
    auto* list = panel.findChild<QTreeWidget*>("ListFileConfig");
    list->setCurrentItem(list->topLevelItem(1));  // b.ini
    // The starting direction is read, not assumed, so the test holds whichever way the list was
    // sorted.
    const int before = panel.List().SortDirection();
    // Clicking the file name column reverses the direction, putting c.ini or a.ini first.
    panel.ListFileConfigColumnClick(3);
    QCOMPARE(panel.List().SortDirection(), -before);
    QCOMPARE(list->topLevelItem(0)->text(3), before > 0 ? QString("c.ini") : QString("a.ini"));
    // The header data of the clicked column changes with the direction, while the other column
    // keeps 2.
    QCOMPARE(list->headerItem()->data(3, Qt::UserRole + 1).toInt(), before > 0 ? 4 : 3);
    QCOMPARE(list->headerItem()->data(1, Qt::UserRole + 1).toInt(), 2);
    // The current item stays on b.ini, and since it is the middle file the counter shows 2 of 3
    // either way.
    QCOMPARE(list->currentItem()->text(3), QString("b.ini"));
    QCOMPARE(panel.findChild<QLabel*>("LabelPozList")->text(), QString("2 из 3"));
    // Clicking another column flips the direction back and returns the file name column's header
    // data to 2.
    panel.ListFileConfigColumnClick(1);
    QCOMPARE(panel.List().SortDirection(), before);
    QCOMPARE(list->headerItem()->data(3, Qt::UserRole + 1).toInt(), 2);
  }

  void AListWithAFifoAndANameOutsideTheLocalesEncodingFillsAtOnceAndOpensTheName() {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/";
    // A FIFO that nobody writes to must not stop the list from filling.
    QVERIFY(::mkfifo((folder + "x.ini").constData(), 0600) == 0);  // nobody ever writes to it
    // Bytes that are not valid UTF-8, so the name cannot be decoded in a UTF-8 locale.
    const std::string odd = "\xff\xfe.ini";                        // not UTF-8
    test::WriteBytes(folder.toStdString() + odd, PlainConfig("OddName", "AB"));
    TFileListPanel panel(scratch, *opener);
    ::alarm(30);  // a list that waited on the FIFO would end the test here
    panel.OpenFileList(dir.path() + "/");
    panel.ShowList();
    ::alarm(0);
    auto* list = panel.findChild<QTreeWidget*>("ListFileConfig");
    // Both entries are listed at once: the FIFO with empty name and identifier, the odd name with
    // its device name.
    QCOMPARE(list->topLevelItemCount(), 2);
    // The order depends on sorting, so the FIFO row is found by its name.
    int pipe = list->topLevelItem(0)->text(3) == "x.ini" ? 0 : 1;
    QCOMPARE(list->topLevelItem(pipe)->text(3), QString("x.ini"));
    QCOMPARE(list->topLevelItem(pipe)->text(1), QString());  // unreadable: empty texts
    QCOMPARE(list->topLevelItem(pipe)->text(2), QString());
    QCOMPARE(list->topLevelItem(1 - pipe)->text(1), QString("OddName"));

    list->setCurrentItem(list->topLevelItem(1 - pipe));
    // Opening the odd name needs no dialog, which shows the file was reached by its real bytes.
    panel.findChild<QPushButton*>("B_OpenLIst")->click();
    QCOMPARE(ui::PendingTestAnswers(), 0);
    QCOMPARE(edited.Get_oa(), std::string("OddName"));
    QVERIFY(panel.isHidden());
    QCOMPARE(events.filter("status 1").size(), 1);
    // Exactly one status line is shown, and it carries the file's own date.
    QVERIFY(!events.filter("status 1").first().contains("nodate"));  // the date of the file itself
    ::unlink((folder.toStdString() + odd).c_str());  // QTemporaryDir cannot remove a name it cannot decode
  }

  void OpeningFromTheList() {
    QTemporaryDir dir;
    Write(dir.filePath("a.ini"), PlainConfig("PlainOne", "1"));
    Write(dir.filePath("b.cry"), CryFile(PlainConfig("CipherOne", "2"), "remembered"));
    TFileListPanel panel(scratch, *opener);
    int finished = 0;
    connect(&panel, &TFileListPanel::Finished, this, [&] { ++finished; });
    panel.OpenFileList(dir.path() + "/");
    panel.ShowList();
    auto* list = panel.findChild<QTreeWidget*>("ListFileConfig");

    // The enciphered file starts with the remembered key, not the field's text.
    keyDialog->SetKeyText("remembered");
    keyDialog->findChild<QPushButton*>("BtnOK")->click();
    keyDialog->SetKeyText("something else");
    list->setCurrentItem(list->topLevelItem(1));
    // No answer is queued, so the enciphered file must open with the remembered key and close the
    // panel.
    panel.findChild<QPushButton*>("B_OpenLIst")->click();
    QCOMPARE(finished, 1);
    QVERIFY(panel.isHidden());
    QCOMPARE(edited.Get_oa(), std::string("CipherOne"));
    QVERIFY(events.contains("status 2 b.cry 0 date " + ui::FromCp1251(edited.Get_Version())));

    events.clear();
    panel.ShowList();
    list->setCurrentItem(list->topLevelItem(0));
    // Return on the list opens the current entry as the open button does.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(finished, 2);
    QCOMPARE(edited.Get_oa(), std::string("PlainOne"));
    QVERIFY(events.contains("status 1 a.ini 0 date " + ui::FromCp1251(edited.Get_Version())));

    // A cancelled key leaves everything and the list stays.
    events.clear();
    panel.ShowList();
    // Cancel leaves the remembered key as it was; the OK after an empty field is what clears it.
    keyDialog->findChild<QPushButton*>("BtnCancel")->click();
    keyDialog->SetKeyText("");
    keyDialog->findChild<QPushButton*>("BtnOK")->click();  // remembered key now empty
    list->setCurrentItem(list->topLevelItem(1));
    // With no remembered key the dialog opens without the warning and is cancelled.
    AnswerKey(QString(), false);
    panel.ListFileConfigDblClick();
    // The cancelled opening emits no Finished, keeps the panel open and leaves the last loaded
    // configuration.
    QCOMPARE(finished, 2);
    QVERIFY(!panel.isHidden());
    QCOMPARE(edited.Get_oa(), std::string("PlainOne"));
    QCOMPARE(events, QStringList{"key dialog"});
  }
};

}  // namespace orv

// Builds the application and runs the private slots in order, each between init and cleanup; the
// moc include is needed because the class with Q_OBJECT lives in this source file.
QTEST_MAIN(orv::ConfigOpenerTest)
#include "config_opener_test.moc"
