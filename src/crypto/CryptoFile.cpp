#include "crypto/CryptoFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// Reads at most limit bytes of the file. False when it cannot be opened or
// read, or is not a regular file: opening a pipe or a terminal could wait forever.
bool ReadHead(const std::string& path, std::size_t limit, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.resize(limit);
  std::size_t got = 0;
  while (got < limit) {
    const std::size_t n = std::fread(bytes.data() + got, 1, limit - got, f);
    if (n == 0) break;
    got += n;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  bytes.resize(got);
  return !failed;
}

const TGost28147& CryCipherPrototype() {
  static const TGost28147 cipher(CryReplacementTable());
  return cipher;
}

}  // namespace

bool CrySignatureMatches(std::string_view line) {
  return UpperCase1251(TrimBlanksAndControls(line)) == Signature();
}

int LoadCryptoBytes(std::string_view file, std::string_view key, std::string& text) {
  text.clear();
  if (key.size() < kCryKeyBytes) return kCryShortKey;
  const std::string_view data = file.substr(0, kCryReadLimit);
  const std::optional<std::size_t> fields = PlainFieldsOffset(data);
  if (!fields) return kCryBadSignature;
  // An empty section holds neither filler length nor CRC: no key can open it.
  if (data.size() - *fields <= kCryPlainBytes) return kCryBadSize;
  const std::string_view section = data.substr(*fields + kCryPlainBytes);
  if (section.size() % TGost28147::kBlockBytes != 0) return kCryBadSize;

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
  if (p[L - 3] != (crc >> 8) || p[L - 2] != (crc & 0xFF)) return kCryBadCrc;
  text.assign(reinterpret_cast<const char*>(textBegin), textSize);
  return kCryOk;
}

int LoadCryptoFile(const std::string& path, std::string_view key, std::string& text) {
  text.clear();
  if (key.size() < kCryKeyBytes) return kCryShortKey;
  std::string bytes;
  if (!ReadHead(path, kCryReadLimit, bytes)) return kCryBadSignature;
  return LoadCryptoBytes(bytes, key, text);
}

std::optional<TCryPlainFields> CryPlainFields(std::string_view head) {
  const std::optional<std::size_t> at = PlainFieldsOffset(head);
  if (!at || head.size() - *at < kCryPlainBytes) return std::nullopt;
  return TCryPlainFields{std::string(head.substr(*at, kCryDeviceNameBytes)),
                         std::string(head.substr(*at + kCryDeviceNameBytes, kCryIdentifierBytes)),
                         head.size() - *at - kCryPlainBytes};
}

std::optional<TCryPlainFields> ReadCryPlainFields(const std::string& path, std::size_t maxBytes) {
  std::string head;
  if (!ReadHead(path, maxBytes, head)) return std::nullopt;
  return CryPlainFields(head);
}

}  // namespace orv
