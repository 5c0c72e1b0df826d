// The iButton reader: ROM codes from owfs listings, the seen-device list, and
// the reader itself through its helper process and owfs's simulated adapter,
// typing into a code editor (a plain hex-and-star field standing in for the
// keys grid's editor, which stores on Enter).

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <memory>

#include "editor/TFormMain.h"
#include "editor/TInputFilter.h"
#include "editor/TOneWireReader.h"
#include "files/qt/TDialogConfig.h"
#include "model/T_Command_DEVICE.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"

using namespace orv;

namespace {

// A code editor as the keys page has it: 12 characters, hex and "*", upper
// case; Enter stores the code into key 1, and the fob reaches it while it has the focus.
struct CodeEditor {
  explicit CodeEditor(TOneWireReader& reader) : reader(reader) {
    edit.setObjectName("ME_Code");
    edit.setMaxLength(12);
    TInputFilter::Attach(&edit, rules::InputClass::HexStar);
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [this](const QString& t) { edit.setText(t.toUpper()); });
    QObject::connect(&edit, &QLineEdit::returnPressed, &edit, [this] {
      device.SetKeyCode(1, edit.text().toStdString());
      ++stored;
    });
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    reader.SetTarget(&edit);
  }
  TOneWireReader& reader;
  QLineEdit edit;
  T_Command_DEVICE device;
  int stored = 0;
};

bool WaitForState(TOneWireReader& reader, TOneWireReader::State state, int ms = 5000) {
  return QTest::qWaitFor([&] { return reader.CurrentState() == state; }, ms);
}

// Waits for `count` answered polls.
bool WaitForPolls(TOneWireReader& reader, int count) {
  QSignalSpy spy(&reader, &TOneWireReader::Polled);
  return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
}

// Makes a stand-in helper the reader's: it appends the options it is started
// with to `record` and then waits, as a helper on a silent port would.
bool UseRecordingHelper(const QTemporaryDir& dir, const QString& record) {
  const QString helper = dir.filePath("helper.sh");
  QFile script(helper);
  if (!script.open(QIODevice::WriteOnly)) return false;
  script.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\nexec sleep 30\n").arg(record).toLocal8Bit());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("ORV_1WIRE_HELPER", helper.toLocal8Bit());
  return true;
}

// Makes a stand-in helper that says it is ready and then runs `body` (sh);
// it leaves its process id in the file "pid" of the folder.
bool UseScriptHelper(const QTemporaryDir& dir, const QString& body) {
  const QString helper = dir.filePath("flood.sh");
  QFile script(helper);
  if (!script.open(QIODevice::WriteOnly)) return false;
  script.write(QString("#!/bin/sh\necho $$ > '%1'\necho ready\n%2\n").arg(dir.filePath("pid"), body).toLocal8Bit());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("ORV_1WIRE_HELPER", helper.toLocal8Bit());
  return true;
}

bool ProcessGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH; }

class OneWireReaderTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    qputenv("ORV_1WIRE_HELPER", ORV_1WIRE_HELPER);
    qunsetenv("ORV_OWCAPI_LIBRARY");
    qunsetenv("ORV_1WIRE_OPTIONS");
  }

  void romsFromListings_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("rom");  // empty: not a device
    QTest::addColumn<QString>("code");
    // The CRC of the first row is the one owfs itself reports for that fob.
    QTest::newRow("fob") << "01.123456789ABC"
                         << "3DBC9A7856341201"
                         << "BC9A78563412";
    QTest::newRow("with slash") << "01.123456789ABC/"
                                << "3DBC9A7856341201"
                                << "BC9A78563412";
    QTest::newRow("thermometer") << "10.0102030405FF" << QString() << "FF0504030201";
    QTest::newRow("owfs folder") << "bus.0" << QString() << QString();
    QTest::newRow("short") << "01.123456789AB" << QString() << QString();
    QTest::newRow("not hex") << "01.12345678G9AB" << QString() << QString();
    QTest::newRow("no dot") << "01-123456789ABC" << QString() << QString();
  }
  void romsFromListings() {
    QFETCH(QString, entry);
    QFETCH(QString, rom);
    QFETCH(QString, code);
    const auto parsed = RomFromListing(entry.toStdString());
    QCOMPARE(parsed.has_value(), !code.isEmpty());
    if (!parsed) return;
    QCOMPARE(QString::fromStdString(FobCode(*parsed)), code);
    if (!rom.isEmpty()) QCOMPARE(QString::fromStdString(RomText(*parsed)), rom);
    QCOMPARE(OneWireCrc8(parsed->data(), 8), 0);  // a ROM with its CRC checks to zero
  }

  // A fob is typed when it appears, not while it stays, and again only after
  // it has been missing from 30 polls; other families are never typed.
  void seenListCountdown_data() {
    QTest::addColumn<int>("absentPolls");
    QTest::addColumn<bool>("typedAgain");
    QTest::newRow("back after 1") << 1 << false;
    QTest::newRow("back after 29") << 29 << false;
    QTest::newRow("back after 30") << 30 << true;
    QTest::newRow("back after 45") << 45 << true;
  }
  void seenListCountdown() {
    QFETCH(int, absentPolls);
    QFETCH(bool, typedAgain);
    const OneWireRom fob = *RomFromListing("01.123456789ABC");
    const OneWireRom other = *RomFromListing("10.0102030405FF");
    TOneWireSeenList seen;
    QCOMPARE(seen.Poll({other, fob}).size(), 1u);
    for (int i = 0; i < 40; ++i) QVERIFY(seen.Poll({fob, other}).empty());
    for (int i = 0; i < absentPolls; ++i) QVERIFY(seen.Poll({other}).empty());
    QCOMPARE(seen.Poll({fob}).size(), typedAgain ? 1u : 0u);
  }

  void twoFobsAtOnceAreBothTyped() {
    TOneWireSeenList seen;
    const auto typed = seen.Poll({*RomFromListing("01.000000000001"), *RomFromListing("01.000000000002")});
    QCOMPARE(typed.size(), 2u);
    seen.Clear();
    QCOMPARE(seen.Poll({*RomFromListing("01.000000000001")}).size(), 1u);  // a new editor sees it anew
  }

  void portMapping() {
    QCOMPARE(TOneWireReader::OptionsForPort(0), QString("-u"));
    if (!QFileInfo::exists("/dev/ttyUSB2")) QCOMPARE(TOneWireReader::OptionsForPort(3), QString("--device=/dev/ttyS2"));
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    QCOMPARE(TOneWireReader::OptionsForPort(3), QString("--fake=01.123456789ABC"));
  }

  // Installed (PREFIX/bin and PREFIX/libexec/orvcfg) the helper is found
  // relative to the program; in the build tree it lies beside it. A file
  // there that cannot be run is passed by.
  void helperIsTheInstalledOneElseTheOneBesideTheProgram() {
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    const QString installed = prefix.filePath("libexec/orvcfg/orvcfg-1wire");
    const QString beside = bin + "/orvcfg-1wire";
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(prefix.filePath("libexec/orvcfg")));
    const auto place = [](const QString& path, QFile::Permissions permissions) {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n") > 0 && f.setPermissions(permissions);
    };
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;

    QVERIFY(place(beside, runnable));
    QCOMPARE(TOneWireReader::HelperPathFor(bin), beside);  // the build tree's layout
    QVERIFY(place(installed, plain));
    QCOMPARE(TOneWireReader::HelperPathFor(bin), beside);
    QVERIFY(QFile::setPermissions(installed, runnable));
    QCOMPARE(TOneWireReader::HelperPathFor(bin), installed);
    QCOMPARE(TOneWireReader::HelperPathFor(bin + "/"), installed);
    QVERIFY(QFile::remove(beside));
    QCOMPARE(TOneWireReader::HelperPathFor(bin), installed);

    // ORV_1WIRE_HELPER still wins over both.
    QCOMPARE(TOneWireReader::HelperPath(), QString(ORV_1WIRE_HELPER));
  }

  void simulatedFobIsTypedOnceAndAgainAfterAbsence() {
    TOneWireReader reader;
    reader.SetPollInterval(10);
    CodeEditor editor(reader);
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    reader.Reload(0);
    QVERIFY(WaitForState(reader, TOneWireReader::State::Ready));
    QVERIFY(QTest::qWaitFor([&] { return editor.stored > 0; }, 5000));
    QCOMPARE(editor.edit.text(), QString("21436587A9CB"));
    QCOMPARE(QString::fromStdString(editor.device.KeyCode(1)), QString("21436587A9CB"));
    QCOMPARE(editor.stored, 1);

    // Held at the reader: not typed again.
    editor.edit.setText("1");
    QVERIFY(WaitForPolls(reader, 40));
    QCOMPARE(editor.stored, 1);
    QCOMPARE(editor.edit.text(), QString("1"));

    // Taken away (the adapter now sees only a thermometer) for 30 polls, then back.
    qputenv("ORV_1WIRE_OPTIONS", "--fake=10.0102030405FF");
    reader.Reload(0);
    QVERIFY(WaitForState(reader, TOneWireReader::State::Ready));
    QVERIFY(WaitForPolls(reader, TOneWireSeenList::kCountdown + 1));
    QCOMPARE(editor.stored, 1);
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    reader.Reload(0);
    QVERIFY(QTest::qWaitFor([&] { return editor.stored > 1; }, 5000));
    QCOMPARE(editor.stored, 2);
    QCOMPARE(editor.edit.text(), QString("21436587A9CB"));
  }

  void nothingIsTypedWithoutATarget() {
    TOneWireReader reader;
    reader.SetPollInterval(10);
    CodeEditor editor(reader);
    reader.SetTarget(nullptr);
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    reader.Reload(0);
    QVERIFY(WaitForState(reader, TOneWireReader::State::Ready));
    QTest::qWait(200);
    QCOMPARE(editor.stored, 0);
    QVERIFY(editor.edit.text().isEmpty());
  }

  // Without the library, or without the helper, the reader stays inactive and typing works as ever.
  void absentLibraryOrHelperChangesNothing_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("library") << QByteArray("ORV_OWCAPI_LIBRARY") << QByteArray("/nonexistent/libowcapi-3.2.so.4");
    QTest::newRow("helper") << QByteArray("ORV_1WIRE_HELPER") << QByteArray("/nonexistent/orvcfg-1wire");
    QTest::newRow("adapter") << QByteArray("ORV_1WIRE_OPTIONS") << QByteArray("--device=/nonexistent/ttyS9");
  }
  void absentLibraryOrHelperChangesNothing() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    qputenv("ORV_1WIRE_OPTIONS", "--fake=01.123456789ABC");
    qputenv(variable.constData(), value);
    TOneWireReader reader;
    reader.SetPollInterval(10);
    CodeEditor editor(reader);
    reader.Reload(0);
    QVERIFY(WaitForState(reader, TOneWireReader::State::Inactive));
    QTest::qWait(100);
    QCOMPARE(reader.CurrentState(), TOneWireReader::State::Inactive);
    QTest::keyClicks(&editor.edit, "12ab*");
    QCOMPARE(editor.edit.text(), QString("12AB*"));
    QTest::keyClick(&editor.edit, Qt::Key_Return);
    QCOMPARE(editor.stored, 1);
    QCOMPARE(QString::fromStdString(editor.device.KeyCode(1)), QString("12AB*0000000"));
  }

  // A serial port where nothing answers: owfs never returns from its start,
  // yet the window keeps serving events and the reader goes at once.
  void silentSerialPortNeitherFreezesNorHoldsTheProgram() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QByteArray slave = ::ptsname(master);
    qputenv("ORV_1WIRE_OPTIONS", "--device=" + slave);

    auto reader = std::make_unique<TOneWireReader>();
    reader->SetPollInterval(10);
    CodeEditor editor(*reader);
    reader->Reload(0);
    QVERIFY(QTest::qWaitFor([&] { return reader->HelperProcessId() > 0; }, 5000));
    const qint64 pid = reader->HelperProcessId();

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
      longestGap = std::max(longestGap, clock.elapsed() - last);
      last = clock.elapsed();
    });
    clock.start();
    tick.start(10);
    QTest::qWait(1500);
    QVERIFY2(longestGap < 300, qPrintable(QString("event loop stalled %1 ms").arg(longestGap)));
    QCOMPARE(reader->CurrentState(), TOneWireReader::State::Starting);
    QTest::keyClicks(&editor.edit, "77");
    QCOMPARE(editor.edit.text(), QString("77"));

    QElapsedTimer quitting;
    quitting.start();
    reader.reset();
    QVERIFY2(quitting.elapsed() < 1500, qPrintable(QString("took %1 ms").arg(quitting.elapsed())));
    QVERIFY(ProcessGone(pid));
    ::close(master);
  }

  // "Применить" in the settings dialog reopens the reader on the port typed there. A stand-in helper
  // records the options it is started with.
  void settingsDialogReopensTheReaderOnItsPort() {
    QTemporaryDir dir;
    const QString record = dir.filePath("options");
    QVERIFY(UseRecordingHelper(dir, record));

    const auto lines = [&] {
      QFile f(record);
      return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                         : QStringList();
    };
    orv::testing::MainWindowHarness h;
    TFormMain& form = h.Start({"missing.ini"});
    QVERIFY(QTest::qWaitFor([&] { return lines().size() == 1; }, 5000));  // opened after the window is shown
    orv::ui::QueueTestAnswer([](QDialog& d) {
      d.findChild<QLineEdit*>("ME_PortTM")->setText("3");
      QMetaObject::invokeMethod(d.findChild<QPushButton*>("B_OK"), "click");
      return int(orv::TDialogConfig::kResultOk);
    });
    QTest::mouseClick(h.Find<QPushButton>("B_Config"), Qt::LeftButton);
    QCOMPARE(form.CurrentSettings().PortTM, 3);
    QVERIFY(QTest::qWaitFor([&] { return lines().size() == 2; }, 5000));
    QCOMPARE(lines(), (QStringList{"-u", TOneWireReader::OptionsForPort(3)}));  // built on port 0, then port 3
  }

  // The window does not wait for the reader to come up: it opens it shortly
  // after it is shown, or at once when the Keys page is built first.
  void aHelperThatFloodsIsEndedAndTheReaderStaysInactive_data() {
    QTest::addColumn<QString>("body");
    QTest::newRow("no line end") << "exec cat /dev/zero";
    QTest::newRow("replies nobody asked for") << "exec yes devices 01.123456789ABC";
    QTest::newRow("one endless line after a reply") << "read x; echo devices; exec cat /dev/zero";
  }
  void aHelperThatFloodsIsEndedAndTheReaderStaysInactive() {
    QFETCH(QString, body);
    QTemporaryDir dir;
    QVERIFY(UseScriptHelper(dir, body));
    TOneWireReader reader;
    reader.SetPollInterval(10);
    CodeEditor editor(reader);
    QList<TOneWireReader::State> states;
    connect(&reader, &TOneWireReader::StateChanged, this, [&](TOneWireReader::State s) { states << s; });
    reader.Reload(0);
    QVERIFY(QTest::qWaitFor([&] { return states.size() >= 3; }, 10000));
    QCOMPARE(states,
             (QList{TOneWireReader::State::Starting, TOneWireReader::State::Ready, TOneWireReader::State::Inactive}));
    QFile pidFile(dir.filePath("pid"));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    QVERIFY(QTest::qWaitFor([&] { return ProcessGone(pid); }, 5000));
    QCOMPARE(editor.edit.text(), QString());  // nothing was typed from the flood
  }

  void readerOpensAfterTheWindowIsShownOrWithTheKeysPage() {
    QTemporaryDir dir;
    QVERIFY(UseRecordingHelper(dir, dir.filePath("options")));
    {
      orv::testing::MainWindowHarness h;
      TFormMain& form = h.Start({"missing.ini"});
      QCOMPARE(form.OneWireReader().CurrentState(), TOneWireReader::State::Inactive);
      QVERIFY(QTest::qWaitFor([&] { return form.OneWireReader().HelperProcessId() > 0; }, 5000));
    }
    {
      orv::testing::MainWindowHarness h;
      TFormMain& form = h.Start({"missing.ini"});
      form.Page(orv::rules::PageId::Keys);
      QCOMPARE(form.OneWireReader().CurrentState(), TOneWireReader::State::Starting);
      const qint64 pid = form.OneWireReader().HelperProcessId();
      QTest::qWait(TFormMain::kOneWireStartDelayMs + 100);
      QCOMPARE(form.OneWireReader().HelperProcessId(), pid);  // the delayed opening does not start another
    }
  }

  // The window opens its reader on the silent port, and closing it still ends at once.
  void windowOnASilentPortClosesAtOnce() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    qputenv("ORV_1WIRE_OPTIONS", QByteArray("--device=") + ::ptsname(master));
    auto harness = std::make_unique<orv::testing::MainWindowHarness>();
    TFormMain& form = harness->Start({"missing.ini"});
    QVERIFY(QTest::qWaitFor([&] { return form.OneWireReader().HelperProcessId() > 0; }, 5000));
    const qint64 pid = form.OneWireReader().HelperProcessId();
    QTest::qWait(500);
    QCOMPARE(form.OneWireReader().CurrentState(), TOneWireReader::State::Starting);
    QElapsedTimer closing;
    closing.start();
    harness.reset();
    QVERIFY2(closing.elapsed() < 1500, qPrintable(QString("took %1 ms").arg(closing.elapsed())));
    QVERIFY(ProcessGone(pid));
    ::close(master);
  }
};

}  // namespace

QTEST_MAIN(OneWireReaderTest)
#include "onewire_reader_test.moc"
