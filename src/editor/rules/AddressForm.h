#pragma once
// Stored and shown forms of the network addresses. An IP address is stored as
// four zero-padded three-digit groups separated by "," (192,168,001,005) and
// shown with "." between the groups. Any other address text (a DNS name, an
// access point, a login, a password) is stored with "," where the user sees
// ".", because "." separates the two values of a line in config.ini.

#include <string>

namespace orv::rules {

// The zero address in its stored form; it also stands for an empty DNS name.
inline constexpr const char* kZeroIpStored = "000,000,000,000";
inline constexpr const char* kZeroIpShown = "000.000.000.000";

// The digit groups of `text`, whatever separates them, each padded to three
// digits on the left, joined by `separator`.
std::string IpForm(const std::string& text, char separator);
inline std::string StoredIp(const std::string& shown) { return IpForm(shown, ','); }
inline std::string ShownIp(const std::string& stored) { return IpForm(stored, '.'); }

// A stored address is an IP address when it holds only digits and ",".
bool IsStoredIp(const std::string& stored);
// A stored IP address whose four groups (characters 1-3, 5-7, 9-11, 13-15) are
// each below 256. Texts that are empty or not IP addresses pass unexamined.
bool IpGroupsValid(const std::string& stored);

// A name as stored ("." becomes ",", blanks around it removed) and as shown.
std::string StoredName(const std::string& shown);
std::string ShownName(const std::string& stored);
// A text that is not an address: "." stored as ",", and back.
std::string StoredText(const std::string& shown);
std::string ShownText(const std::string& stored);

}  // namespace orv::rules
