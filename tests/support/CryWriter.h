#pragma once
// Test-only writer of enciphered configuration files: the steps of reading
// inverted, with every piece under the test's control so that damaged and
// unusual files can be made as easily as good ones.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::test {

struct CryFileLayout {
  std::string signatureLine;   // default: the device name "УОО Орвела 4 IP/GPRS" (cp1251)
  std::string lineBreak = "\r\n";
  std::string deviceName = "DEVICE0001";    // 10 bytes
  std::string identifier = "0123456789AB";  // 12 bytes
  std::string filler;          // 0..255 bytes
  std::string text;            // the configuration text (cp1251)
  std::string key;             // prepared key: 32 bytes
  std::optional<std::uint16_t> crc;        // default: the CRC of text
  std::optional<std::uint8_t> fillerByte;  // default: filler.size()
  std::uint8_t chainStart = 0;
};

// The smallest filler length of at least minimum that makes filler + text +
// 3 bytes a multiple of 8.
std::size_t FillerLengthFor(std::size_t textSize, std::size_t minimum = 1);

// A sound layout for the text under the typed key (prepared as the key
// dialog prepares it): a filler of at least minFiller bytes of fillerByte
// that makes the section whole blocks; every other field as defaulted above.
CryFileLayout LayoutFor(const std::string& text, std::string_view typedKey, std::size_t minFiller = 1,
                        char fillerByte = 'z');

// The plain section: filler, text, CRC high byte, CRC low byte, filler length.
std::string PlainSection(const CryFileLayout& layout);

// Chains the bytes (each one to the enciphered value of the one before it)
// and enciphers the 8-byte blocks. plain.size() must be a multiple of 8.
std::string EncipherSection(const std::string& plain, const std::string& key, std::uint8_t chainStart = 0);

// The whole file. Throws std::invalid_argument when the section would not
// be a whole number of blocks.
std::string BuildCryFile(const CryFileLayout& layout);

}  // namespace orv::test
