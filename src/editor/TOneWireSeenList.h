#pragma once
// The devices the 1-Wire reader has seen lately, and the ROM codes they are
// known by. A fob held at the reader is typed once; it is typed again only
// after it has been missing from Countdown successive polls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

using OneWireRom = std::array<std::uint8_t, 8>;  // byte 0 family, 1..6 serial number, 7 CRC

// The ROM of a device named "FF.IIIIIIIIIIII" in an owfs listing (an optional
// "/" after it): family, then the serial number bytes 1..6 in that order; the
// CRC byte is computed. Anything else gives nothing.
std::optional<OneWireRom> RomFromListing(std::string_view entry);
// The Dallas/Maxim CRC-8 of the bytes (polynomial x^8 + x^5 + x^4 + 1).
std::uint8_t OneWireCrc8(const std::uint8_t* bytes, std::size_t count);
// 16 hex digits, byte 7 down to byte 0.
std::string RomText(const OneWireRom& rom);
// The fob's code as engraved: 12 hex digits, byte 6 down to byte 1.
std::string FobCode(const OneWireRom& rom);

class TOneWireSeenList {
 public:
  static constexpr int kCountdown = 30;
  static constexpr std::uint8_t kFobFamily = 1;

  void Clear() { entries_.clear(); }
  // One poll: every device found is (re)set to the full countdown; a fob
  // (family 1) not in the list is returned to be typed. Then, as after the
  // last device of a search, entries at 0 or below are dropped and the others
  // count down by one.
  std::vector<OneWireRom> Poll(const std::vector<OneWireRom>& found);

  struct Entry {
    std::string Rom;  // RomText
    int Countdown;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace orv
