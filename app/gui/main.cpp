// orvcfg: the configurator's window program.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "ProgramInfo.h"

#include "editor/TFormMain.h"
#include "ui/HintDisplay.h"
#include "ui/QtTranslations.h"
#include "ui/THintWindow.h"

namespace {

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

// --help and --version are answered without a window (and without a display).
// Returns true when the first argument asked for one of them.
bool AnsweredInformation(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string first = argv[1];
  if (first == "--version" || first == "-V") {
    std::printf("orvcfg %s\n", ORV_PROGRAM_VERSION);
    return true;
  }
  if (first == "--help" || first == "-h") {
    std::printf(
        "usage: orvcfg [-debug] [FILE]\n"
        "\n"
        "Opens the configurator's window with FILE (config.ini, a .gsm or an enciphered .cry file);\n"
        "without FILE, config.ini of the current folder, else config.cry, else the factory values.\n"
        "-debug first shows the text page. The command-line tool is orvcfg-cli.\n");
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredInformation(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "orvcfg: no display available (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "use orvcfg-cli, or set QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }
  QApplication app(argc, argv);
  // 1. The program's own folder, before any window exists.
  orv::TFormMain::SetProgramDirectory(QCoreApplication::applicationDirPath() + "/");
  // Qt's own dialogs speak Russian, as every text of the program does.
  orv::ui::InstallQtTranslations();

  // Hints after 1000 ms, with no automatic hiding. The application's style
  // is set before any window exists, so no window is polished twice.
  orv::ui::InstallHintDisplay();

  // 2.-4. The main window (its creation reads the settings and builds the
  // pages; it holds the configurations), then the application's hint window.
  // The message windows are built on their first use.
  orv::TFormMainOptions options;
  options.Arguments = app.arguments().mid(1);
  orv::TFormMain form(options);
  orv::ui::SharedHintWindow();

  // 5. The random generator for the key generator of the IP/UDP page.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // 6. Start-up loading runs when the window is first shown.
  form.show();
  if (qEnvironmentVariableIntValue("ORVCFG_QUIT_WHEN_SHOWN") == 1)
    QTimer::singleShot(0, &app, &QCoreApplication::quit);  // runs once the loop is idle
  return app.exec();
}
