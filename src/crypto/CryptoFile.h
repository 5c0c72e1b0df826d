#pragma once
// Reading enciphered configuration files (".cry"). The file holds a signature
// line, a run of CR/LF bytes, the device name (10 bytes) and the identifier
// (12 bytes) in plain text, then a cipher section of 8-byte blocks. The
// deciphered section is filler, configuration text, CRC-16 of the text (high
// byte first) and the filler length. The program never writes such files.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/ReadFile.h"

namespace orv {

enum class CryLoadResult {
  kOk = 0,            // the text was extracted
  kBadSignature = 1,  // another device's file
  kBadSize = 2,       // the cipher section is empty or not a multiple of 8 bytes
  kShortKey = 3,      // the key has fewer than 32 bytes
  kBadCrc = 4,        // wrong key or damaged file
  kUnreadable = 5,    // the file cannot be read (missing, a folder, no permission, not a regular file)
};

// Only this many bytes of a file are read; a longer file counts as ending there.
inline constexpr std::size_t kCryReadLimit = 64001;
inline constexpr std::size_t kCryDeviceNameBytes = 10;
inline constexpr std::size_t kCryIdentifierBytes = 12;
inline constexpr std::size_t kCryPlainBytes = kCryDeviceNameBytes + kCryIdentifierBytes;
// What the file list reads of each file to show its plain fields.
inline constexpr std::size_t kCryHeadBytes = 100;

// The first line (cp1251, without its line break) names this device once
// trimmed of blanks and control characters and upper-cased.
bool CrySignatureMatches(std::string_view line);

// Deciphers the first kCryReadLimit bytes of file with the first 32 bytes of
// key (already prepared, see PrepareCryptoKey). text receives the configuration
// text (cp1251, line breaks as stored) on success and is emptied otherwise.
CryLoadResult LoadCryptoBytes(std::string_view file, std::string_view key, std::string& text);

// The first kCryReadLimit bytes of a file on disk, for LoadCryptoBytes.
ReadResult ReadCryptoFile(const std::string& path);

// The same over a file on disk; a file that cannot be read gives
// CryLoadResult::kUnreadable, with the reason in error when given.
CryLoadResult LoadCryptoFile(const std::string& path, std::string_view key, std::string& text,
                             ReadError* error = nullptr);

struct TCryPlainFields {
  std::string deviceName;  // 10 bytes, cp1251, as stored
  std::string identifier;  // 12 bytes, as stored
  std::size_t bytesAfter;  // bytes of head after the identifier
};

// The plain fields of the beginning of a file, without deciphering anything.
// Nothing when the signature does not match or the 22 bytes are not all there.
std::optional<TCryPlainFields> CryPlainFields(std::string_view head);

// The same over the first maxBytes bytes of a file on disk.
std::optional<TCryPlainFields> ReadCryPlainFields(const std::string& path, std::size_t maxBytes = kCryHeadBytes);

}  // namespace orv
