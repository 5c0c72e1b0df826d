/*
 * Turns the user's mask settings and the device's alias and identifier into the file name the save
 * dialog proposes. MaskFromSettings copies the settings into a FileNameMask, and ComposeFileName
 * joins its elements. SafeFileName then replaces refused characters and trims the result to the
 * name length limit.
 */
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
    // For example, kinds {9, 2, 0, 3} are read as {1, 2, 0, 3}: the out-of-range first slot falls
    // back to kind 1, the prefix.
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
    // A delimiter is written only once a later element turns out non-empty, so no delimiter is
    // trailing or doubled. For example, prefix "KTR7", an empty alias and identifier "12" give
    // "KTR7_12.ini", which uses delimiter 1 only.
    pending = n < 3 ? mask.delimiters[n] : std::string();
  }
  return name + ".ini";
}

std::string SafeFileName(std::string_view text, std::string_view extension) {
  std::string name;
  name.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool refused = u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += refused ? '_' : c;
  }
  // For example, with ".ini" a 300-byte text keeps at most 251 bytes.
  const std::size_t room = kMaxFileNameBytes > extension.size() ? kMaxFileNameBytes - extension.size() : 0;
  if (name.size() > room) {
    std::size_t cut = room;
    // Never split a UTF-8 sequence: step back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + std::string(extension);
}

std::string ProposedSaveName(const Settings& settings, const T_Command_DEVICE& device) {
  if (!settings.MaskMode) return "config.ini";
  const std::string composed =
      ComposeFileName(MaskFromSettings(settings), Cp1251ToUtf8(device.Get_oa()), Cp1251ToUtf8(device.Get_gi()));
  constexpr std::string_view kExtension = ".ini";
  // The ".ini" that ComposeFileName added is cut off, so that SafeFileName keeps room for it when
  // it trims the name.
  return SafeFileName(std::string_view(composed).substr(0, composed.size() - kExtension.size()), kExtension);
}

}  // namespace orv
