/*
 * Makes and recognizes the safe save's temporary-file names. NewSaveTempName joins the fixed
 * prefix, six characters drawn from the 62 in kTagLetters, and the suffix. IsSaveTempName checks
 * the same three parts by size and content. IsEarlierSaveTempName recognizes the earlier
 * per-target scheme, so the leftover cleanup picks out only names a save itself could have made.
 */
#include "files/SaveTempName.h"

#include <random>

namespace orv {
namespace {

constexpr std::string_view kTempPrefix = ".orvcfg-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempTagLength = 6;
constexpr std::string_view kTagLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool AllOf(std::string_view text, std::string_view letters) {
  return text.find_first_not_of(letters) == std::string_view::npos;
}

}  // namespace

std::string NewSaveTempName() {
  // random_device per call: a forked child must not repeat its parent's names.
  std::random_device random;
  std::string name(kTempPrefix);
  // Each character is picked by the device's value modulo 62, the size of kTagLetters.
  for (std::size_t i = 0; i < kTempTagLength; ++i) name += kTagLetters[random() % kTagLetters.size()];
  return name += kTempSuffix;
}

bool IsSaveTempName(std::string_view name) {
  // The size check comes first: 8 + 6 + 4 = 18 bytes, so each part below is cut from a name of
  // exactly that length.
  return name.size() == kTempPrefix.size() + kTempTagLength + kTempSuffix.size() &&
         name.substr(0, kTempPrefix.size()) == kTempPrefix &&
         AllOf(name.substr(kTempPrefix.size(), kTempTagLength), kTagLetters) &&
         name.substr(kTempPrefix.size() + kTempTagLength) == kTempSuffix;
}

bool IsEarlierSaveTempName(std::string_view name, std::string_view targetName) {
  // For a target "a.ini" (5 bytes) the size is 1 + 5 + 1 + 8 + 4 = 19, as in
  // ".a.ini.0123abcd.tmp".
  const std::size_t size = 1 + targetName.size() + 1 + 8 + kTempSuffix.size();
  if (name.size() != size || name[0] != '.' || name.substr(1, targetName.size()) != targetName) return false;
  const std::string_view rest = name.substr(1 + targetName.size());
  // rest starts at the dot after the target name; its bytes 1 to 8 must be lower-case letters or
  // digits, so an upper-case tag is refused here, unlike in the current scheme.
  return rest[0] == '.' && AllOf(rest.substr(1, 8), "0123456789abcdefghijklmnopqrstuvwxyz") &&
         rest.substr(9) == kTempSuffix;
}

}  // namespace orv
