/*
 * Loads Qt's Russian base translation once per process and installs it into the application,
 * taking the folder from an environment variable when one is set.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv::ui {

QString QtTranslationsFolder() {
  const QString folder = qEnvironmentVariable("ORV_QT_TRANSLATIONS");  // another folder, for tests
  return folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
}

bool InstallQtTranslations() {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  static QTranslator* installed = nullptr;
  // The static keeps later calls from installing a second translator.
  if (installed) return true;
  auto* translator = new QTranslator(app);
  if (!translator->load(QStringLiteral("qtbase_ru"), QtTranslationsFolder()) ||
      !QCoreApplication::installTranslator(translator)) {
    // After a failure the static stays null, so a later call tries again.
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

}  // namespace orv::ui
