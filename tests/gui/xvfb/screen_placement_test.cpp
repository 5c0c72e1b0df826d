// The main window and its modal windows on a real X server of a given size
// (Xvfb): every window lies inside the screen, the main window is centred
// when it fits (at the top-left corner of a screen too small for it), and it
// keeps one size at start, on every tab, with the file list shown, and while
// the key dialog or an error window is open.
//
//   gui_screen_placement_test WIDTHxHEIGHT [Qt Test options]
//
// The X display comes from ORV_XVFB_<WIDTHxHEIGHT> (./test starts one Xvfb
// with a screen of each size); without it the program starts an Xvfb of its
// own for the run.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/TFormMain.h"
#include "support/MainWindowHarness.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"

using orv::TFormMain;
using orv::testing::MainWindowHarness;

namespace {

QSize g_screenSize;
constexpr int kCentreTolerance = 3;  // px

QString Describe(const QRect& r) {
  return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect ScreenArea(const QWidget& w) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

// Every window lies inside the available screen area.
bool Inside(const QWidget& w, QString* why) {
  const QRect frame = w.frameGeometry();
  const QRect area = ScreenArea(w);
  if (area.contains(frame)) return true;
  *why = w.objectName() + " " + Describe(frame) + " outside " + Describe(area);
  return false;
}

// Centred on the available area, or, in a direction where the frame is
// larger than the area, at the area's top or left edge.
bool Placed(const QWidget& w, QString* why) {
  const QRect frame = w.frameGeometry();
  const QRect area = ScreenArea(w);
  const QPoint off = frame.center() - area.center();
  const bool x = frame.width() > area.width() ? frame.left() == area.left() : std::abs(off.x()) <= kCentreTolerance;
  const bool y = frame.height() > area.height() ? frame.top() == area.top() : std::abs(off.y()) <= kCentreTolerance;
  if (x && y) return true;
  *why = w.objectName() + " " + Describe(frame) + " on " + Describe(area) + " is off by " + QString::number(off.x()) +
         "," + QString::number(off.y());
  return false;
}

// Every bottom button lies whole inside the window and on the screen.
bool ButtonsInView(const QWidget& form, QString* why) {
  const QRect area = ScreenArea(form);
  for (const char* name : {"B_Open", "B_Print", "B_SaveToDevice", "B_Save", "B_Default", "B_Config"}) {
    const auto* b = form.findChild<QPushButton*>(name);
    if (!b || !b->isVisible()) continue;
    const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
    if (!form.geometry().contains(global) || !area.contains(global)) {
      *why = QString(name) + " at " + Describe(global) + " outside " + Describe(form.geometry()) + " on " +
             Describe(area);
      return false;
    }
  }
  return true;
}

// Shows a modal window the test answers as it would be shown on screen, lets
// the window system place it, and records where it is.
struct ShownModal {
  QRect frame;
  bool inside = false;
  QString why;
  QString name;
};

void AnswerAfterLooking(int result, ShownModal* seen) {
  orv::ui::QueueTestAnswer([result, seen](QDialog& d) {
    d.show();
    if (!QTest::qWaitForWindowExposed(&d)) qWarning("dialog not exposed");
    QApplication::processEvents();
    seen->frame = d.frameGeometry();
    seen->name = d.metaObject()->className();
    seen->inside = Inside(d, &seen->why);
    d.hide();
    return result;
  });
}

}  // namespace

class ScreenPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    // In device pixels: a scale factor (QT_SCALE_FACTOR) makes the screen smaller in Qt's own.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize device = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    QVERIFY2(std::abs(device.width() - g_screenSize.width()) <= 2 && std::abs(device.height() - g_screenSize.height()) <= 2,
             qPrintable(Describe(QRect(QPoint(), device))));
  }

  // At start and after visiting every tab: inside and centred (at the
  // top-left corner on a screen too small for it), one size.
  void startAndEveryTab() {
    MainWindowHarness h;
    TFormMain& form = h.Start();
    QString why;
    // At any size and scale the window fits, its pages scrolling when needed.
    QVERIFY2(Inside(form, &why), qPrintable(why));
    QVERIFY2(Placed(form, &why), qPrintable(why));
    QVERIFY2(ButtonsInView(form, &why), qPrintable(why));
    const QRect start = form.frameGeometry();
    QTabWidget* tabs = form.Pages();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      QVERIFY2(form.frameGeometry() == start,
               qPrintable(tabs->tabText(i) + ": " + Describe(form.frameGeometry()) + " after " + Describe(start)));
    }
  }

  // The file list takes the place of the pages in the same frame, with
  // columns wide enough for their texts; a configuration opened from it
  // brings the pages back at the same size.
  void fileListInTheSameFrame() {
    MainWindowHarness h;
    h.WriteConfig("dom.ini", "oa-Дом\r\ngi-12AB34CD56EF\r\n");
    h.WriteConfig("configuration of the second floor, kept for the winter.ini", "oa-Этаж2\r\n");
    TFormMain& form = h.Start();
    const QRect start = form.frameGeometry();
    form.CurrentSettings().ListModeOpenSave = true;
    form.CurrentSettings().ListPathSave = (h.Dir() + "/").toStdString();
    form.findChild<QPushButton*>("B_Open")->click();
    QApplication::processEvents();
    auto* list = form.findChild<QTreeWidget*>("ListFileConfig");
    QVERIFY(list && list->isVisible());
    QVERIFY(!form.Pages()->isVisible());
    QVERIFY2(form.frameGeometry() == start, qPrintable(Describe(form.frameGeometry()) + " after " + Describe(start)));
    // The list fills the place of the pages and the buttons.
    // (The page area is the scroll area around the pages, which may be wider on a small screen.)
    QVERIFY2(list->width() >= form.findChild<QWidget*>("SB_Pages")->width() - 2,
             qPrintable(QString::number(list->width())));

    QTRY_VERIFY(!form.findChild<QObject*>("TimerTestListConfig")->property("active").toBool());
    const QFontMetrics fm(list->font());
    QCOMPARE(list->topLevelItemCount(), 2);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      for (int c = 1; c < 4; ++c) {
        const QString text = list->topLevelItem(row)->text(c);
        QVERIFY2(
            fm.horizontalAdvance(text) + 8 <= list->columnWidth(c),
            qPrintable(
                QStringLiteral("column %1 (%2 px) too narrow for \"%3\"").arg(c).arg(list->columnWidth(c)).arg(text)));
      }
    for (int c = 1; c < 4; ++c) {
      const QString caption = list->headerItem()->text(c);
      QVERIFY2(fm.horizontalAdvance(caption) + 8 <= list->columnWidth(c), qPrintable(caption));
    }

    list->setCurrentItem(list->topLevelItem(0));
    form.findChild<QPushButton*>("B_OpenLIst")->click();
    QApplication::processEvents();
    QVERIFY(form.Pages()->isVisible());
    QVERIFY(!list->isVisible());
    QVERIFY2(form.frameGeometry() == start, qPrintable(Describe(form.frameGeometry()) + " after " + Describe(start)));
  }

  // The key dialog of an enciphered file and an error window, each open over
  // the window: inside the screen, and the window keeps its place and size.
  void keyDialogAndErrorWindow() {
    MainWindowHarness h;
    h.WriteConfig("config.ini", "");
    h.WriteConfig("other.cry", "not an enciphered file");
    TFormMain& form = h.Start();
    const QRect start = form.frameGeometry();

    ShownModal key;
    AnswerAfterLooking(QDialog::Rejected, &key);
    form.CurrentSettings().ListModeOpenSave = true;
    form.CurrentSettings().ListPathSave = (h.Dir() + "/").toStdString();
    form.findChild<QPushButton*>("B_Open")->click();
    auto* list = form.findChild<QTreeWidget*>("ListFileConfig");
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->text(3) == "other.cry") list->setCurrentItem(list->topLevelItem(row));
    form.findChild<QPushButton*>("B_OpenLIst")->click();
    QCOMPARE(orv::ui::PendingTestAnswers(), 0);
    QVERIFY2(key.inside, qPrintable(key.name + " " + key.why));
    QVERIFY2(form.frameGeometry().contains(key.frame),
             qPrintable(Describe(key.frame) + " over " + Describe(form.frameGeometry())));
    QVERIFY2(form.frameGeometry() == start, qPrintable(Describe(form.frameGeometry())));
    form.findChild<QPushButton*>("B_CancelOpenList")->click();

    // No file key: the Common page's check fails in the error window.
    ShownModal error;
    AnswerAfterLooking(orv::ui::TFormErrorMessage::kResultClosed, &error);
    QVERIFY(!form.Check_All());
    QCOMPARE(orv::ui::PendingTestAnswers(), 0);
    QVERIFY2(error.inside, qPrintable(error.name + " " + error.why));
    // Over the main window (Qt centres a dialog on its parent less a title bar
    // it guesses when no window manager draws one, as under a bare Xvfb).
    QVERIFY2(form.frameGeometry().contains(error.frame),
             qPrintable(Describe(error.frame) + " over " + Describe(form.frameGeometry())));
    QVERIFY2(form.frameGeometry() == start, qPrintable(Describe(form.frameGeometry())));
  }
};

namespace {

pid_t g_xvfb = 0;

// Starts an Xvfb with one screen of the size; returns its display (":N").
std::string StartXvfb(const QSize& size) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(size.width()) + "x" + std::to_string(size.height()) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) return {};
  g_xvfb = pid;
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &g_screenSize.rwidth(), &g_screenSize.rheight()) != 2) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [Qt Test options]\n", argv[0]);
    return 2;
  }
  const std::string size = argv[1];
  std::vector<char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());

  std::string display;
  if (const char* given = std::getenv(("ORV_XVFB_" + size).c_str()); given && *given) display = given;
  if (display.empty()) display = StartXvfb(g_screenSize);
  if (display.empty()) {
    std::fprintf(stderr, "no X server of %s: install xvfb\n", size.c_str());
    return 1;
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);

  int status;
  {
    QApplication app(count, args.data());
    ScreenPlacementTest test;
    status = QTest::qExec(&test, count, args.data());
  }
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
  }
  return status;
}

#include "screen_placement_test.moc"
