// orvcfg: the configurator's window program.

#include <QApplication>
#include <QProxyStyle>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "editor/TFormMain.h"

namespace {

// Hints show after the pointer rests 1000 ms on a control.
class TAppStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 1000;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

bool DisplayAvailable() {
#ifdef __linux__
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "orvcfg: no display available (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "use orvcfg-cli, or set QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }
  QApplication app(argc, argv);
  // 1. The program's own folder, before any window exists.
  orv::TFormMain::SetProgramDirectory(QCoreApplication::applicationDirPath() + "/");
  app.setStyle(new TAppStyle);

  // 2.-4. The main window (its creation builds the pages, the message windows
  // and the configurations).
  orv::TFormMainOptions options;
  options.Arguments = app.arguments().mid(1);
  orv::TFormMain form(options);

  // 5. The random generator for the key generator of the IP/UDP page.
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  // 7. Start-up loading runs when the window is first shown.
  form.show();
  if (qEnvironmentVariableIntValue("ORVCFG_QUIT_WHEN_SHOWN") == 1)
    QTimer::singleShot(0, &app, &QCoreApplication::quit);  // runs once the loop is idle
  return app.exec();
}
