#pragma once
// The configurator's own settings: hints, the touch-key reader port, how
// configurations are opened and from which folder, and the file-name mask.
// Texts are UTF-8 (they are paths and parts of file names).

#include <array>
#include <string>

namespace orv {

struct Settings {
  bool HideHint = false;
  int PortTM = 0;
  std::string ListPathSave;       // ends with a separator once set by the dialog
  bool ListModeOpenSave = false;  // true: file list; false: ordinary file dialog
  bool MaskMode = true;
  std::string MaskPref = "KTR7";
  std::string MaskDelim1 = "_";
  std::string MaskDelim2 = "_";
  std::string MaskDelim3 = "_";
  std::string MaskSuff;
  std::array<int, 4> MaskIdent{1, 2, 3, 4};  // 0 empty, 1 prefix, 2 alias, 3 identifier, 4 suffix
};

// A store of named values under one fixed key (on Linux an INI file through
// QSettings, on Windows the registry key).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Exists(const std::string& name) const = 0;
  virtual bool ReadBool(const std::string& name) const = 0;
  virtual int ReadInt(const std::string& name) const = 0;
  virtual std::string ReadString(const std::string& name) const = 0;
  virtual void WriteBool(const std::string& name, bool value) = 0;
  virtual void WriteInt(const std::string& name, int value) = 0;
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
  virtual bool Flush() = 0;  // false when the values could not be stored
};

// Values that exist replace the defaults; a mask element kind outside 0..4
// gives that element's default.
Settings LoadSettings(const SettingsStore& store);
// Writes every value, in the fixed order of the value names.
bool SaveSettings(SettingsStore& store, const Settings& settings);

}  // namespace orv
