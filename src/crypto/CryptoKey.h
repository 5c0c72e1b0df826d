#pragma once
// The file key as the operator types it (cp1251) and as the cipher uses it.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::size_t kCryKeyBytes = 32;

// Blanks and control characters (bytes up to 0x20, and 0x7F) removed from both ends.
std::string_view TrimBlanksAndControls(std::string_view text);

// The 32 key bytes of a typed key: trimmed, then repeated end to end and cut
// at 32 bytes. Nothing when the trimmed key is empty (no key).
std::optional<std::string> PrepareCryptoKey(std::string_view typed);

}  // namespace orv
