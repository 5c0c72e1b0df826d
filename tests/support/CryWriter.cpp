#include "support/CryWriter.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "crypto/Crc16.h"
#include "crypto/TGost28147.h"
#include "model/Cp1251.h"

namespace orv::test {

std::size_t FillerLengthFor(std::size_t textSize, std::size_t minimum) {
  std::size_t b = minimum;
  while ((b + textSize + 3) % 8 != 0) ++b;
  return b;
}

std::string PlainSection(const CryFileSpec& spec) {
  const std::uint16_t crc = spec.crc.value_or(
      Crc16(reinterpret_cast<const std::uint8_t*>(spec.text.data()), spec.text.size()));
  std::string p = spec.filler + spec.text;
  p += static_cast<char>(crc >> 8);
  p += static_cast<char>(crc & 0xFF);
  p += static_cast<char>(spec.fillerByte.value_or(static_cast<std::uint8_t>(spec.filler.size())));
  return p;
}

std::string EncipherSection(const std::string& plain, const std::string& key, std::uint8_t chainStart) {
  if (plain.size() % 8 != 0) throw std::invalid_argument("section is not a whole number of blocks");
  if (key.size() < 32) throw std::invalid_argument("key must have 32 bytes");
  std::string d(plain.size(), '\0');
  std::uint8_t previous = chainStart;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto x = static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain[i]) ^ previous);
    previous = static_cast<std::uint8_t>((x << 1) | (x >> 7));
    d[i] = static_cast<char>(previous);
  }
  TGost28147 cipher(CryReplacementTable());
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()));
  cipher.EncryptBlocks(reinterpret_cast<std::uint8_t*>(d.data()), d.size() / 8);
  return d;
}

std::string BuildCryFile(const CryFileSpec& spec) {
  const std::string signature = spec.signatureLine.empty() ? W("УОО Орвела 4 IP/GPRS") : spec.signatureLine;
  return signature + spec.lineBreak + spec.deviceName + spec.identifier +
         EncipherSection(PlainSection(spec), spec.key, spec.chainStart);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

ScratchDir::ScratchDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("orv-cry-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace orv::test
