/*
 * Prepares the operator's typed key for the cipher: trims blanks and control bytes from both ends,
 * then repeats the rest until it fills exactly kCryKeyBytes bytes.
 */
#include "crypto/CryptoKey.h"

namespace orv {
namespace {

bool IsBlankOrControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == 0x7F;
}

}  // namespace

std::string_view TrimBlanksAndControls(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> PrepareCryptoKey(std::string_view typed) {
  const std::string_view key = TrimBlanksAndControls(typed);
  if (key.empty()) return std::nullopt;
  std::string bytes;
  bytes.reserve(kCryKeyBytes);
  while (bytes.size() < kCryKeyBytes) bytes.append(key.substr(0, kCryKeyBytes - bytes.size()));
  return bytes;
}

}  // namespace orv
