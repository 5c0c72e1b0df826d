/*
 * Converts address texts between the stored form, where groups are separated by ",", and the shown
 * form, where "." is used. IP texts are regrouped by NormalizeGroupedText and checked group by
 * group, while names and other texts only swap the two characters.
 */
#include "editor/rules/AddressForm.h"

#include "model/T_Command_DEVICE.h"

namespace orv::rules {

std::string IpForm(const std::string& text, char separator) {
  std::string out = text;
  NormalizeGroupedText(out, "0123456789", separator, true, -12, 3, '0');
  return out;
}

bool IsStoredIp(const std::string& stored) { return IsDigitsAndCommas(stored); }

bool IpGroupsValid(const std::string& stored) {
  if (stored.empty() || !IsStoredIp(stored)) return true;
  // Groups start at offsets 0, 4, 8 and 12; a shorter text stops at the first offset past its end.
  for (std::size_t start : {0u, 4u, 8u, 12u}) {
    if (start >= stored.size()) break;
    // Only the digits of the three characters count, so a short or
    // irregular text is examined without ever failing to convert.
    int value = 0;
    // For "1,2" only the digits count, giving 12, and the next offset (4) ends the loop. For
    // "192,168,001,256" the last group is 256, so the result is false.
    for (char c : stored.substr(start, 3))
      if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    if (value > 255) return false;
  }
  return true;
}

std::string StoredName(const std::string& shown) {
  const auto first = shown.find_first_not_of(' ');
  // A text of blanks only gives an empty name. Otherwise "  a.b  " is trimmed to "a.b" and stored
  // as "a,b".
  if (first == std::string::npos) return {};
  const auto last = shown.find_last_not_of(' ');
  return StoredText(shown.substr(first, last - first + 1));
}

std::string ShownName(const std::string& stored) { return ShownText(stored); }
std::string StoredText(const std::string& shown) { return ReplaceChar(shown, '.', ','); }
std::string ShownText(const std::string& stored) { return ReplaceChar(stored, ',', '.'); }

}  // namespace orv::rules
