#pragma once
// Qt's own texts (the file, print and message dialogs' buttons and labels) in
// Russian, whatever the locale: the program's own texts are Russian, and an
// English "Cancel" beside them would make a window of two languages.

#include <QString>

namespace orv::ui {

// Loads Qt's Russian translation (qtbase_ru.qm) from Qt's translations folder
// (Debian's qt6-translations-l10n) into the application; true when loaded.
// Without it Qt's texts stay English and nothing else changes.
bool InstallQtTranslations();

// Where it was looked for.
QString QtTranslationsFolder();

}  // namespace orv::ui
