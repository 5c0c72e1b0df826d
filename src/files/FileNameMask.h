#pragma once
// The file-name mask: the name proposed when a configuration is saved, and the
// example line of the settings dialog. Texts are UTF-8 (they become file names).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/Settings.h"

namespace orv {

class T_Command_DEVICE;

enum MaskElementKind { kMaskEmpty = 0, kMaskPrefix = 1, kMaskAlias = 2, kMaskIdentifier = 3, kMaskSuffix = 4 };

struct FileNameMask {
  std::array<int, 4> kinds{kMaskPrefix, kMaskAlias, kMaskIdentifier, kMaskSuffix};
  std::string prefix = "KTR7";
  std::string suffix;
  std::array<std::string, 3> delimiters{"_", "_", "_"};
};

FileNameMask MaskFromSettings(const Settings& settings);

// Runs the four elements in order: a non-empty element is preceded by the
// pending delimiter and makes its own delimiter (1..3) the pending one; empty
// ones change nothing. A kind outside 0..4 counts as the element's default.
// The result always ends in ".ini".
std::string ComposeFileName(const FileNameMask& mask, const std::string& alias, const std::string& identifier);

// The name the save dialog proposes: the composed name (alias `oa` and
// identifier `gi` of the device, converted from cp1251) when the mask is on,
// otherwise "config.ini", made safe by SafeFileName.
std::string ProposedSaveName(const Settings& settings, const T_Command_DEVICE& device);

// The longest file name, in bytes, that the usual file systems take.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A file name made of free text (UTF-8) and an extension such as ".ini":
// control characters (a NUL byte among them) and the characters that no
// file system or dialog takes in a name, / \ : * ? " < > |, become "_";
// the text is cut at a character boundary so that the whole name fits in
// kMaxFileNameBytes bytes with its extension.
std::string SafeFileName(std::string_view text, std::string_view extension);

}  // namespace orv
