/*
 * Turns entries of an owfs device listing into 8-byte ROMs, formats ROMs as text, and keeps the
 * countdown list behind fob typing. RomFromListing gives the ROMs that Poll compares by their
 * RomText. FobCode gives the 12 digits that are typed for a fob. A list entry lives until its
 * countdown runs out; every sighting resets it to full.
 */
#include "editor/TOneWireSeenList.h"

#include <algorithm>

namespace orv {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendHex(std::string& out, std::uint8_t byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace

// The bitwise, least-significant-bit-first form of the Dallas/Maxim CRC; 0x8C is the polynomial
// x^8 + x^5 + x^4 + 1 with its bits reversed.
std::uint8_t OneWireCrc8(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t in = bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      const bool mix = (crc ^ in) & 1;
      crc >>= 1;
      if (mix) crc ^= 0x8C;
      in >>= 1;
    }
  }
  return crc;
}

std::optional<OneWireRom> RomFromListing(std::string_view entry) {
  if (!entry.empty() && entry.back() == '/') entry.remove_suffix(1);
  if (entry.size() != 15 || entry[2] != '.') return std::nullopt;
  OneWireRom rom{};
  int pos = 0;
  // The step skips the "." after the family digits. For "01.123456789ABC", i runs 0, 3, 5, 7, 9,
  // 11, 13 and fills bytes 0..6.
  for (std::size_t i = 0; i < entry.size(); i += (i == 0 ? 3 : 2)) {
    const int hi = HexValue(entry[i]);
    const int lo = HexValue(entry[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    rom[pos++] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  // A listing carries no CRC, so byte 7 is computed. RomText of a ROM therefore depends only on
  // family and serial.
  rom[7] = OneWireCrc8(rom.data(), 7);
  return rom;
}

std::string RomText(const OneWireRom& rom) {
  std::string out;
  for (int i = 7; i >= 0; --i) AppendHex(out, rom[i]);
  return out;
}

std::string FobCode(const OneWireRom& rom) {
  std::string out;
  for (int i = 6; i >= 1; --i) AppendHex(out, rom[i]);
  return out;
}

std::vector<OneWireRom> TOneWireSeenList::Poll(const std::vector<OneWireRom>& found) {
  std::vector<OneWireRom> toType;
  for (const OneWireRom& rom : found) {
    const std::string text = RomText(rom);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Rom == text; });
    if (it == entries_.end()) {
      entries_.push_back({text, kCountdown});
      // Devices of other families enter the list but are never returned.
      if (rom[0] == kFobFamily) toType.push_back(rom);
    } else {
      it->Countdown = kCountdown;
    }
  }
  // Dropping comes before counting down, so an entry refreshed in this poll survives. Seen at poll
  // n, it holds 29 afterwards and 0 after n+29. It is dropped at n+30, where a sighting still
  // finds it. Only a sighting at n+31 types it again.
  std::erase_if(entries_, [](const Entry& e) { return e.Countdown <= 0; });
  for (Entry& e : entries_) --e.Countdown;
  return toType;
}

}  // namespace orv
