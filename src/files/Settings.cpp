/*
 * Moves Settings between a SettingsStore and memory. Loading starts from the struct's defaults and
 * replaces only the values whose names exist in the store. Saving writes every value and reports
 * only whether the store's flush succeeded.
 */
#include "files/Settings.h"

namespace orv {

Settings LoadSettings(const SettingsStore& store) {
  Settings s;
  // Each read is guarded by Exists, so a missing name keeps the default instead of whatever the
  // store would return for it.
  const auto readBool = [&](const char* name, bool& value) {
    if (store.Exists(name)) value = store.ReadBool(name);
  };
  const auto readString = [&](const char* name, std::string& value) {
    if (store.Exists(name)) value = store.ReadString(name);
  };
  readBool("HideHint", s.HideHint);
  readBool("ListModeOpenSave", s.ListModeOpenSave);
  readBool("MaskMode", s.MaskMode);
  // PortTM is taken as stored, with no range check.
  if (store.Exists("PortTM")) s.PortTM = store.ReadInt("PortTM");
  readString("ListPathSave", s.ListPathSave);
  readString("MaskPref", s.MaskPref);
  readString("MaskDelim1", s.MaskDelim1);
  readString("MaskDelim2", s.MaskDelim2);
  readString("MaskDelim3", s.MaskDelim3);
  readString("MaskSuff", s.MaskSuff);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "MaskIdent" + std::to_string(i + 1);
    if (!store.Exists(name)) continue;
    const int v = store.ReadInt(name);
    // A kind outside 0..4 falls back to that element's default i + 1: a stored MaskIdent3 of 7
    // gives 3.
    s.MaskIdent[i] = (v >= 0 && v <= 4) ? v : i + 1;
  }
  return s;
}

bool SaveSettings(SettingsStore& store, const Settings& s) {
  store.WriteBool("HideHint", s.HideHint);
  store.WriteInt("PortTM", s.PortTM);
  store.WriteString("ListPathSave", s.ListPathSave);
  store.WriteBool("ListModeOpenSave", s.ListModeOpenSave);
  store.WriteBool("MaskMode", s.MaskMode);
  store.WriteString("MaskPref", s.MaskPref);
  store.WriteString("MaskDelim1", s.MaskDelim1);
  store.WriteString("MaskDelim2", s.MaskDelim2);
  store.WriteString("MaskDelim3", s.MaskDelim3);
  store.WriteString("MaskSuff", s.MaskSuff);
  // The names MaskIdent1 to MaskIdent4 match the ones LoadSettings reads.
  for (int i = 0; i < 4; ++i) store.WriteInt("MaskIdent" + std::to_string(i + 1), s.MaskIdent[i]);
  // The single writes report nothing; only Flush tells whether the values were stored.
  return store.Flush();
}

}  // namespace orv
