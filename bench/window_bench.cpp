// The window's interactions as the operator waits for them, on a real X
// server with a window manager: input goes through the XTest extension (the
// server's own pointer), and each interaction is timed from the button
// press to the end of the last repaint that follows it (the window is idle
// for a quiet spell after it). Measured in the same rounds, on a fresh
// window each round:
//   - the bare window (a QTabWidget with the program's tab bar and empty
//     pages): a tab switch, the median of its switches in the round;
//   - orvcfg's window with the full sample: the first visit of each page,
//     a later visit of each page, the print preview's first showing (from
//     the press of "Просмотр..." in the print dialog), and the save dialog
//     shown the first time and again.
// Printed per interaction: the median of the per-round ratios against the
// bare window's tab switch, with its quartiles, and the absolute medians.
//   window_bench ORVCFG_PROGRAM_DIR SAMPLE [ROUNDS]   (bench/window.sh runs it)

#include <dlfcn.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/TFormMain.h"
#include "editor/rules/MainTabs.h"
#include "ui/HintDisplay.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

// The two Xlib calls used (Xlib.h defines names that clash with Qt's headers).
extern "C" {
struct _XDisplay;
using Display = _XDisplay;
Display* XOpenDisplay(const char* name);
int XFlush(Display* display);
}

namespace {

using Clock = QElapsedTimer;

// The end of the latest repaint anywhere in the program, in ns of `clock`.
Clock clock_;
qint64 lastPaintEnd = 0;
// WINDOW_BENCH_TRACE=1: every repaint (its receiver, start and end) on standard error.
const bool trace = qEnvironmentVariableIntValue("WINDOW_BENCH_TRACE") == 1;

class TimedApplication : public QApplication {
  int paintsInPass = 0;

 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool paint = type == QEvent::UpdateRequest || type == QEvent::Paint || type == QEvent::Expose;
    const qint64 start = paint && trace ? clock_.nsecsElapsed() : 0;
    if (trace && type == QEvent::Paint) {
      // The widgets painted, each with its region's bounds.
      const QRect r = static_cast<QPaintEvent*>(event)->region().boundingRect();
      if (++paintsInPass <= 6)
        std::fprintf(stderr, "    paint %s %s %dx%d+%d+%d\n", receiver->metaObject()->className(),
                     qPrintable(receiver->objectName()), r.width(), r.height(), r.x(), r.y());
    }
    const bool result = QApplication::notify(receiver, event);
    if (paint) lastPaintEnd = clock_.nsecsElapsed();
    if (paint && trace && type != QEvent::Paint) {
      std::fprintf(stderr, "  %s %s %s: %.2f..%.2f ms, %d widgets painted\n",
                   type == QEvent::Expose ? "expose" : "update", receiver->metaObject()->className(),
                   qPrintable(receiver->objectName()), start / 1e6, lastPaintEnd / 1e6, paintsInPass);
      paintsInPass = 0;
    }
    return result;
  }
};

// XTest, loaded at run time (its header is not needed to build).
struct XTest {
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Button = int (*)(Display*, unsigned, int, unsigned long);
  Display* display = nullptr;
  Motion motion = nullptr;
  Button button = nullptr;

  bool Open() {
    void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) return false;
    motion = reinterpret_cast<Motion>(dlsym(lib, "XTestFakeMotionEvent"));
    button = reinterpret_cast<Button>(dlsym(lib, "XTestFakeButtonEvent"));
    display = XOpenDisplay(nullptr);
    return display && motion && button;
  }
  void Move(QPoint global) {
    motion(display, -1, global.x(), global.y(), 0);
    XFlush(display);
  }
  void Click() {
    button(display, 1, 1, 0);  // press
    button(display, 1, 0, 0);  // release
    XFlush(display);
  }
};
XTest xtest;

// A sequence of steps run from timers, so that it goes on inside the modal
// loops of the dialogs it opens.
class Driver {
 public:
  using Step = std::function<void()>;
  void Then(Step step) { steps_.push_back(std::move(step)); }
  // Puts the pointer over the point, waits until the window is quiet, then
  // presses and times until quiet again; the time goes to `out` (ms).
  void TimedClick(std::function<QPoint()> where, std::function<void(double)> out) {
    Then([this, where] {
      xtest.Move(where());
      WaitQuiet();
    });
    Then([this] {
      start_ = clock_.nsecsElapsed();
      lastPaintEnd = start_;
      if (trace) std::fprintf(stderr, "press at %.2f ms\n", start_ / 1e6);
      xtest.Click();
      WaitQuiet();
    });
    Then([this, out] {
      out((lastPaintEnd - start_) / 1e6);
      Next();
    });
  }
  void Run() { Next(); }
  // The step runs, and calls Next() or WaitQuiet() when done.
  void Next() {
    if (steps_.empty()) {
      QApplication::quit();
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    QTimer::singleShot(0, step);
  }
  // Next step once nothing has been painted for the quiet spell.
  void WaitQuiet() {
    const qint64 since = clock_.nsecsElapsed();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this, timer, since] {
      const qint64 now = clock_.nsecsElapsed();
      if (now - std::max(lastPaintEnd, since) < kQuietNs && now - since < kGiveUpNs) return;
      timer->stop();
      timer->deleteLater();
      Next();
    });
    timer->start();
  }

 private:
  static constexpr qint64 kQuietNs = 300'000'000;
  static constexpr qint64 kGiveUpNs = 5'000'000'000;
  std::deque<Step> steps_;
  qint64 start_ = 0;
};

QPoint TabCentre(QTabWidget* tabs, int index) {
  QTabBar* bar = tabs->tabBar();
  return bar->mapToGlobal(bar->tabRect(index).center());
}

QPoint WidgetCentre(QWidget* w) { return w ? w->mapToGlobal(w->rect().center()) : QPoint(); }

// What is on the screen instead of the window expected: the top-level
// windows and their texts, on standard error.
void TellUnexpected(const char* expected) {
  std::fprintf(stderr, "window_bench: no %s; shown instead:\n", expected);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    std::fprintf(stderr, "  %s %s\n", w->metaObject()->className(), qPrintable(w->objectName()));
    for (QLabel* label : w->findChildren<QLabel*>())
      if (label->isVisible() && !label->text().isEmpty()) std::fprintf(stderr, "    %s\n", qPrintable(label->text()));
  }
  std::exit(1);
}

QWidget* VisibleTopLevel(const std::function<bool(QWidget*)>& test) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && test(w)) return w;
  return nullptr;
}

std::vector<int> VisibleTabs(QTabWidget* tabs) {
  std::vector<int> out;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i)) out.push_back(i);
  return out;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double pos = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(pos);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_bench ORVCFG_PROGRAM_DIR SAMPLE [ROUNDS]\n");
    return 2;
  }
  TimedApplication app(argc, argv);
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !xtest.Open()) {
    std::fprintf(stderr, "window_bench: needs an X server with the XTest extension (DISPLAY)\n");
    return 2;
  }
  QApplication::setQuitOnLastWindowClosed(false);  // windows come and go between rounds
  clock_.start();
  const QString programDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
  const QString sample = QString::fromLocal8Bit(argv[2]);
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  orv::TFormMain::SetProgramDirectory(programDir);
  orv::ui::InstallHintDisplay();

  QTemporaryDir work;
  QFile::copy(sample, work.filePath("config.ini"));
  orv::TFormMainOptions options;
  options.WorkingDirectory = work.path();
  options.SettingsFile = work.filePath("settings.ini");

  // Results: interaction name to one time per round (ms); the baseline's per
  // round is the median of its tab switches.
  std::map<std::string, std::vector<double>> times;
  std::vector<std::string> order;
  const auto record = [&](const std::string& name, double ms) {
    if (!times.count(name)) order.push_back(name);
    times[name].push_back(ms);
  };

  std::unique_ptr<QTabWidget> bare;
  std::unique_ptr<orv::TFormMain> form;
  std::vector<double> bareRound;
  Driver driver;

  // A start: the window that every later start finds remembered (the page
  // area), as on any start but the very first.
  driver.Then([&] {
    form = std::make_unique<orv::TFormMain>(options);
    form->show();
    driver.WaitQuiet();
  });
  driver.Then([&] {
    form->BuildAllPages();
    form->close();
    form.reset();
    driver.Next();
  });

  for (int round = 0; round < rounds; ++round) {
    // The bare window: every visible tab in turn, twice over.
    driver.Then([&] {
      bare = std::make_unique<QTabWidget>();
      for (const auto& t : orv::rules::kTabs) {
        const int index = bare->addTab(new QWidget, QString::fromUtf8(t.caption));
        for (const char* hidden : orv::rules::kHiddenTabs)
          if (std::strcmp(t.name, hidden) == 0) bare->setTabVisible(index, false);
      }
      bare->resize(900, 700);
      bare->show();
      bareRound.clear();
      driver.WaitQuiet();
    });
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 1; k <= 12; ++k)
        driver.TimedClick(
            [&, k] {
              const std::vector<int> tabs = VisibleTabs(bare.get());
              return TabCentre(bare.get(), tabs[static_cast<std::size_t>(k) % tabs.size()]);
            },
            [&](double ms) { bareRound.push_back(ms); });
    driver.Then([&] {
      record("bare window: tab switch", Quantile(bareRound, 0.5));
      bare.reset();
      driver.Next();
    });

    // orvcfg's window.
    driver.Then([&] {
      form = std::make_unique<orv::TFormMain>(options);
      orv::ui::SetHintsHidden(true);  // no hint may appear while the pointer rests on a tab
      form->show();
      driver.WaitQuiet();
    });
    // The pages built ahead while the window is idle after start-up are
    // built before the operator's first click, as with any operator.
    driver.Then([&] {
      const int ahead = orv::TFormMain::kBuildAheadDelayMs +
                        orv::TFormMain::kBuildAheadGapMs * static_cast<int>(std::size(orv::TFormMain::kBuiltAhead));
      QTimer::singleShot(ahead, [&] { driver.WaitQuiet(); });
    });
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 1; k <= 12; ++k) {
        // Visible tabs in order, from the second; the first again at the end.
        driver.TimedClick(
            [&, k] {
              const std::vector<int> tabs = VisibleTabs(form->Pages());
              return TabCentre(form->Pages(), tabs[static_cast<std::size_t>(k) % tabs.size()]);
            },
            [&, k, pass](double ms) {
              const std::vector<int> tabs = VisibleTabs(form->Pages());
              const int index = tabs[static_cast<std::size_t>(k) % tabs.size()];
              const std::string caption = form->Pages()->tabText(index).toStdString();
              // The first tab is built at start: its first "visit" is a later one.
              const bool first = pass == 0 && k % tabs.size() != 0;
              record((first ? "first visit: " : "later visit: ") + caption, ms);
            });
      }
    // The print preview: the print dialog opened, then "Просмотр..." timed.
    driver.Then([&] {
      xtest.Move(WidgetCentre(form->findChild<QWidget*>("B_Print")));
      driver.WaitQuiet();
    });
    driver.Then([&] {
      xtest.Click();
      driver.WaitQuiet();
    });
    driver.TimedClick(
        [] {
          QWidget* dialog = VisibleTopLevel([](QWidget* w) { return w->findChild<QWidget*>("B_PrintPreview"); });
          if (!dialog) TellUnexpected("print dialog");
          return WidgetCentre(dialog->findChild<QWidget*>("B_PrintPreview"));
        },
        [&](double ms) { record("print preview shown", ms); });
    driver.Then([&] {
      QWidget* preview = VisibleTopLevel([](QWidget* w) { return w->inherits("QPrintPreviewDialog"); });
      if (!preview) TellUnexpected("print preview");
      static_cast<QDialog*>(preview)->reject();
      driver.WaitQuiet();
    });
    // The save dialog, twice.
    for (const char* name : {"save dialog, first time", "save dialog, again"}) {
      driver.TimedClick([&] { return WidgetCentre(form->findChild<QWidget*>("B_Save")); },
                        [&, name](double ms) { record(name, ms); });
      driver.Then([&] {
        QWidget* dialog = VisibleTopLevel([](QWidget* w) { return qobject_cast<QFileDialog*>(w); });
        if (!dialog) TellUnexpected("save dialog");
        static_cast<QDialog*>(dialog)->reject();
        driver.WaitQuiet();
      });
    }
    driver.Then([&] {
      form->close();
      form.reset();
      driver.Next();
    });
  }

  driver.Run();
  app.exec();

  const std::vector<double>& base = times["bare window: tab switch"];
  std::printf("%d rounds; ratios: median of the per-round ratios against the bare window's tab switch "
              "[quartiles]; times: median [quartiles] in ms\n",
              rounds);
  for (const std::string& name : order) {
    const std::vector<double>& t = times[name];
    std::vector<double> ratios;
    // Per-round ratio: an interaction seen more than once a round is paired with its round.
    const std::size_t perRound = t.size() / base.size();
    for (std::size_t i = 0; i < t.size(); ++i) ratios.push_back(t[i] / base[i / std::max<std::size_t>(1, perRound)]);
    // Padded by characters, not bytes (the captions are Cyrillic).
    const QString padded = QString::fromStdString(name).leftJustified(34);
    std::printf("%s ratio %6.2f [%5.2f %6.2f]   %7.1f ms [%6.1f %6.1f]\n", padded.toUtf8().constData(), Quantile(ratios, 0.5),
                Quantile(ratios, 0.25), Quantile(ratios, 0.75), Quantile(t, 0.5), Quantile(t, 0.25),
                Quantile(t, 0.75));
  }
  return 0;
}
