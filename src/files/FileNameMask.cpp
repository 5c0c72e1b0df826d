#include "files/FileNameMask.h"

#include "model/Cp1251.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

FileNameMask MaskFromSettings(const Settings& s) {
  FileNameMask m;
  m.kinds = s.MaskIdent;
  m.prefix = s.MaskPref;
  m.suffix = s.MaskSuff;
  m.delimiters = {s.MaskDelim1, s.MaskDelim2, s.MaskDelim3};
  return m;
}

std::string ComposeFileName(const FileNameMask& mask, const std::string& alias, const std::string& identifier) {
  std::string name;
  std::string pending;
  for (int n = 0; n < 4; ++n) {
    int kind = mask.kinds[n];
    if (kind < kMaskEmpty || kind > kMaskSuffix) kind = n + 1;
    const std::string* text = nullptr;
    switch (kind) {
      case kMaskPrefix:
        text = &mask.prefix;
        break;
      case kMaskAlias:
        text = &alias;
        break;
      case kMaskIdentifier:
        text = &identifier;
        break;
      case kMaskSuffix:
        text = &mask.suffix;
        break;
      default:
        break;
    }
    if (!text || text->empty()) continue;
    name += pending;
    name += *text;
    pending = n < 3 ? mask.delimiters[n] : std::string();
  }
  return name + ".ini";
}

std::string ProposedSaveName(const Settings& settings, const T_Command_DEVICE& device) {
  if (!settings.MaskMode) return "config.ini";
  // The alias is free text: a "/" in it would turn the name into a path.
  const auto nameSafe = [](std::string text) {
    for (char& c : text)
      if (c == '/' || c == '\\') c = '_';
    return Cp1251ToUtf8(text);
  };
  return ComposeFileName(MaskFromSettings(settings), nameSafe(device.Get_oa()), nameSafe(device.Get_gi()));
}

}  // namespace orv
