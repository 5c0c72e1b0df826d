// The window title's version comes from the build's single version (the
// project version, which the package carries too); the title itself must
// stay exactly as the program has always shown it.

#include <QtTest>

#include "editor/TFormMain.h"

class WindowTitleTest : public QObject {
  Q_OBJECT
 private slots:
  void titlePrefixIsExact() {
    QCOMPARE(orv::TFormMain::TitlePrefix(), QString::fromUtf8("Конфигуратор УОО \"Орвела IP/GPRS\" v.4.3.0.4   =>   "));
  }
};

QTEST_MAIN(WindowTitleTest)
#include "window_title_test.moc"
