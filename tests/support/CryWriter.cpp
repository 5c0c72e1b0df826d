/*
 * Builds enciphered configuration files for tests, step by step. LayoutFor picks a prepared key
 * and a filler that pads the section to whole 8-byte blocks. PlainSection joins the filler, the
 * text, the CRC (high byte first) and a length byte. EncipherSection chains the bytes and then
 * enciphers them block by block. BuildCryFile puts the signature, line break, device name and
 * identifier in front. The optional crc and fillerByte let a test write wrong values on purpose.
 */
#include "support/CryWriter.h"

#include <stdexcept>

#include "crypto/Crc16.h"
#include "crypto/CryptoKey.h"
#include "crypto/TGost28147.h"
#include "model/Cp1251.h"

namespace orv::test {

std::size_t FillerLengthFor(std::size_t textSize, std::size_t minimum) {
  std::size_t b = minimum;
  while ((b + textSize + 3) % 8 != 0) ++b;
  return b;
}

CryFileLayout LayoutFor(const std::string& text, std::string_view typedKey, std::size_t minFiller, char fillerByte) {
  CryFileLayout layout;
  layout.text = text;
  // Throws if the typed key cannot be prepared.
  layout.key = PrepareCryptoKey(typedKey).value();
  layout.filler.assign(FillerLengthFor(text.size(), minFiller), fillerByte);
  return layout;
}

std::string PlainSection(const CryFileLayout& layout) {
  const std::uint16_t crc = layout.crc.value_or(
      Crc16(reinterpret_cast<const std::uint8_t*>(layout.text.data()), layout.text.size()));
  std::string p = layout.filler + layout.text;
  p += static_cast<char>(crc >> 8);
  p += static_cast<char>(crc & 0xFF);
  // This overrides only the stored length byte; the filler bytes themselves are unchanged. A size
  // above 255 is cut to its low byte.
  p += static_cast<char>(layout.fillerByte.value_or(static_cast<std::uint8_t>(layout.filler.size())));
  return p;
}

std::string EncipherSection(const std::string& plain, const std::string& key, std::uint8_t chainStart) {
  if (plain.size() % 8 != 0) throw std::invalid_argument("section is not a whole number of blocks");
  if (key.size() < 32) throw std::invalid_argument("key must have 32 bytes");
  std::string d(plain.size(), '\0');
  std::uint8_t previous = chainStart;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Each byte is XORed with the previous output byte and then rotated left by one. Example:
    // plain 0x81 with chainStart 0 gives x = 0x81 and output 0x03.
    const auto x = static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain[i]) ^ previous);
    previous = static_cast<std::uint8_t>((x << 1) | (x >> 7));
    d[i] = static_cast<char>(previous);
  }
  TGost28147 cipher(CryReplacementTable());
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()));
  cipher.EncryptBlocks(reinterpret_cast<std::uint8_t*>(d.data()), d.size() / 8);
  return d;
}

std::string BuildCryFile(const CryFileLayout& layout) {
  const std::string signature = layout.signatureLine.empty() ? W("УОО Орвела 4 IP/GPRS") : layout.signatureLine;
  return signature + layout.lineBreak + layout.deviceName + layout.identifier +
         EncipherSection(PlainSection(layout), layout.key, layout.chainStart);
}

}  // namespace orv::test
