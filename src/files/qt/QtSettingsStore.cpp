#include "files/qt/QtSettingsStore.h"

namespace orv {
namespace {
QString Key(const std::string& name) { return QString::fromStdString(name); }
}  // namespace

#ifdef Q_OS_WIN
// The registry key Software\Volmar\ORVCFG4NET. The device's installers have
// always kept these settings under HKEY_LOCAL_MACHINE, which a user without
// administrator rights cannot write (the program's manifest turns the old
// redirection of such writes off). So the user's own key HKEY_CURRENT_USER
// is read first and written, and a value it lacks comes from the machine's
// key (QSettings' fallback of the user scope).
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Volmar", "ORVCFG4NET")) {}
#else
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Volmar", "ORVCFG4NET")) {}
#endif

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

bool QtSettingsStore::Exists(const std::string& name) const { return settings_->contains(Key(name)); }
// Booleans and integers are stored as numbers, as on the device's home platform.
bool QtSettingsStore::ReadBool(const std::string& name) const { return settings_->value(Key(name)).toInt() != 0; }
int QtSettingsStore::ReadInt(const std::string& name) const { return settings_->value(Key(name)).toInt(); }
std::string QtSettingsStore::ReadString(const std::string& name) const {
  return settings_->value(Key(name)).toString().toStdString();
}
void QtSettingsStore::WriteBool(const std::string& name, bool value) { settings_->setValue(Key(name), value ? 1 : 0); }
void QtSettingsStore::WriteInt(const std::string& name, int value) { settings_->setValue(Key(name), value); }
void QtSettingsStore::WriteString(const std::string& name, const std::string& value) {
  settings_->setValue(Key(name), QString::fromStdString(value));
}
bool QtSettingsStore::Flush() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace orv
