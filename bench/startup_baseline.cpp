// The start-up baseline: a minimal Qt Widgets program showing a QTabWidget
// with as many empty tabs as the configurator's page control (15), quitting
// once shown and idle, as orvcfg does under ORVCFG_QUIT_WHEN_SHOWN=1.

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTabWidget tabs;
  for (int i = 0; i < 15; ++i) tabs.addTab(new QWidget, QString("Tab %1").arg(i + 1));
  tabs.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
