#include "crypto/CryptoFile.h"

#include <cstdint>
#include <vector>

#include "crypto/Crc16.h"
#include "crypto/CryptoKey.h"
#include "crypto/TGost28147.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

// The byte the first deciphered byte is chained to. It only matters for a
// file without filler, whose first text byte it then decides.
constexpr std::uint8_t kChainStart = 0;

const std::string& Signature() {
  static const std::string signature = W("УОО ОРВЕЛА 4 IP/GPRS");
  return signature;
}

// Offset of the device name: after the signature line and its run of CR/LF
// bytes. Nothing when the signature does not match.
std::optional<std::size_t> PlainFieldsOffset(std::string_view data) {
  std::size_t pos = data.find_first_of("\r\n");
  if (pos == std::string_view::npos) pos = data.size();
  if (!CrySignatureMatches(data.substr(0, pos))) return std::nullopt;
  pos = data.find_first_not_of("\r\n", pos);
  return pos == std::string_view::npos ? data.size() : pos;
}

const TGost28147& CryCipherPrototype() {
  static const TGost28147 cipher(CryReplacementTable());
  return cipher;
}

}  // namespace

bool CrySignatureMatches(std::string_view line) { return UpperCase1251(TrimBlanksAndControls(line)) == Signature(); }

CryLoadResult LoadCryptoBytes(std::string_view file, std::string_view key, std::string& text) {
  text.clear();
  if (key.size() < kCryKeyBytes) return CryLoadResult::kShortKey;
  const std::string_view data = file.substr(0, kCryReadLimit);
  const std::optional<std::size_t> fields = PlainFieldsOffset(data);
  if (!fields) return CryLoadResult::kBadSignature;
  // An empty section holds neither filler length nor CRC: no key can open it.
  if (data.size() - *fields <= kCryPlainBytes) return CryLoadResult::kBadSize;
  const std::string_view section = data.substr(*fields + kCryPlainBytes);
  if (section.size() % TGost28147::kBlockBytes != 0) return CryLoadResult::kBadSize;

  const std::size_t L = section.size();
  std::vector<std::uint8_t> p(section.begin(), section.end());
  TGost28147 cipher = CryCipherPrototype();
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()));
  cipher.DecryptBlocks(p.data(), L / TGost28147::kBlockBytes);

  // Undo the byte chaining from the end, so each byte still sees the
  // deciphered value of the one before it.
  const auto ror = [](std::uint8_t v) { return static_cast<std::uint8_t>((v >> 1) | (v << 7)); };
  for (std::size_t i = L - 1; i > 0; --i) p[i] = ror(p[i]) ^ p[i - 1];
  p[0] = ror(p[0]) ^ kChainStart;

  // The text is P[b] .. P[L-4]; empty when the filler reaches past it.
  const std::size_t b = p[L - 1];
  const std::size_t textEnd = L - 3;
  const std::size_t textSize = b < textEnd ? textEnd - b : 0;
  const std::uint8_t* textBegin = p.data() + (textSize ? b : textEnd);
  const std::uint16_t crc = Crc16(textBegin, textSize);
  if (p[L - 3] != (crc >> 8) || p[L - 2] != (crc & 0xFF)) return CryLoadResult::kBadCrc;
  text.assign(reinterpret_cast<const char*>(textBegin), textSize);
  return CryLoadResult::kOk;
}

ReadResult ReadCryptoFile(const std::string& path) {
  return ReadRegularFile(path, kCryReadLimit, ReadLimit::kHeadOnly);
}

CryLoadResult LoadCryptoFile(const std::string& path, std::string_view key, std::string& text, ReadError* error) {
  text.clear();
  if (key.size() < kCryKeyBytes) return CryLoadResult::kShortKey;
  const ReadResult file = ReadCryptoFile(path);
  if (!file.ok) {
    if (error) *error = file.error;
    return CryLoadResult::kUnreadable;
  }
  return LoadCryptoBytes(file.bytes, key, text);
}

std::optional<TCryPlainFields> CryPlainFields(std::string_view head) {
  const std::optional<std::size_t> at = PlainFieldsOffset(head);
  if (!at || head.size() - *at < kCryPlainBytes) return std::nullopt;
  return TCryPlainFields{std::string(head.substr(*at, kCryDeviceNameBytes)),
                         std::string(head.substr(*at + kCryDeviceNameBytes, kCryIdentifierBytes)),
                         head.size() - *at - kCryPlainBytes};
}

std::optional<TCryPlainFields> ReadCryPlainFields(const std::string& path, std::size_t maxBytes) {
  const ReadResult head = ReadRegularFile(path, maxBytes, ReadLimit::kHeadOnly);
  if (!head.ok) return std::nullopt;
  return CryPlainFields(head.bytes);
}

}  // namespace orv
