// The start-up baseline: a minimal Qt Widgets program showing a QTabWidget
// with the configurator's tab bar (the same fifteen captions, the same three
// hidden) and nothing on its pages, quitting once shown and idle, as orvcfg
// does under ORVCFG_QUIT_WHEN_SHOWN=1. The captions are Cyrillic, and a first
// text in a second script costs Qt a font engine, its fallback list, shaping
// plans and glyphs that any window in the program's language pays.
//
// With --latin it shows fifteen tabs captioned "Tab 1" to "Tab 15", all
// visible: the earlier baseline, kept so that figures stay comparable.

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstring>

#include "editor/rules/MainTabs.h"

int main(int argc, char** argv) {
  const bool latin = argc > 1 && std::strcmp(argv[1], "--latin") == 0;
  QApplication app(argc, argv);
  QTabWidget tabs;
  if (latin) {
    for (int i = 0; i < 15; ++i) tabs.addTab(new QWidget, QString("Tab %1").arg(i + 1));
  } else {
    for (const auto& t : orv::rules::kTabs) {
      const int index = tabs.addTab(new QWidget, QString::fromUtf8(t.caption));
      for (const char* hidden : orv::rules::kHiddenTabs)
        if (std::strcmp(t.name, hidden) == 0) tabs.setTabVisible(index, false);
    }
  }
  tabs.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
