// The orvcfg program itself, started as a user starts it: without a display
// it says so in one line and fails; with one it shows its window (here it
// quits once shown, as the start-up benchmark runs it).

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class ProgramTest : public QObject {
  Q_OBJECT

  static QProcessEnvironment CleanEnvironment(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORV_MODAL_MUST_BE_ANSWERED"})
      env.remove(name);
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));  // never the user's settings
    return env;
  }

 private slots:
  void withoutADisplayItSaysSoInOneLine() {
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(CleanEnvironment(dir));
    p.setWorkingDirectory(dir.path());
    p.start(ORV_GUI_PROGRAM, {});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains("no display"), qPrintable(lines[0]));
    QVERIFY(p.readAllStandardOutput().isEmpty());
  }

  // --help and --version print and exit, with a display or without one; they
  // are never taken for a file to open.
  void helpAndVersionPrintAndExit() {
    QTemporaryDir dir;
    for (const bool display : {false, true}) {
      for (const QString& option : QStringList{"--help", "-h", "--version", "-V"}) {
        QProcess p;
        QProcessEnvironment env = CleanEnvironment(dir);
        if (display) env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(ORV_GUI_PROGRAM, {option});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(out.startsWith(option.contains("V") || option == "--version" ? "orvcfg " : "usage: orvcfg"),
                 qPrintable(out));
        QVERIFY(p.readAllStandardError().isEmpty());
      }
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());  // no settings written
  }

  void withADisplayItOpensTheFileGivenAndShowsItsWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("full configuration") << QStringList{ORV_FIXTURES_DIR "/full.ini"};
    QTest::newRow("-debug with a missing file") << QStringList{"-debug", "missing.ini"};
  }
  void withADisplayItOpensTheFileGivenAndShowsItsWindow() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QProcessEnvironment env = CleanEnvironment(dir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORVCFG_QUIT_WHEN_SHOWN", "1");
    env.insert("ORV_1WIRE_HELPER", dir.filePath("none"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(ORV_GUI_PROGRAM, arguments);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
