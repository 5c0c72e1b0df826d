#pragma once
// The settings store over QSettings: organisation "Volmar", application
// "ORVCFG4NET": an INI file in the user's configuration folder on Linux, the
// registry key HKEY_LOCAL_MACHINE\Software\Volmar\ORVCFG4NET on Windows.

#include <QSettings>
#include <memory>

#include "files/Settings.h"

namespace orv {

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();                                  // the user's settings
  explicit QtSettingsStore(const QString& iniFile);  // a given INI file (tests)

  bool Exists(const std::string& name) const override;
  bool ReadBool(const std::string& name) const override;
  int ReadInt(const std::string& name) const override;
  std::string ReadString(const std::string& name) const override;
  void WriteBool(const std::string& name, bool value) override;
  void WriteInt(const std::string& name, int value) override;
  void WriteString(const std::string& name, const std::string& value) override;
  bool Flush() override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace orv
