/*
 * Filters and orders the gathered drive facts into device roots. It also turns a drive root into
 * the name the picker shows.
 */
#include "files/DriveLetters.h"

#include <algorithm>
#include <cctype>

namespace orv {

std::vector<std::string> ChooseRemovableDrives(const std::vector<LetterDriveFacts>& drives) {
  std::vector<LetterDriveFacts> chosen;
  for (const LetterDriveFacts& d : drives) {
    const bool deviceLike = d.kind == LetterDriveFacts::Kind::Removable ||
                            (d.kind == LetterDriveFacts::Kind::Fixed && d.usbBus);
    // The letter test drops any entry whose letter byte is not alphabetic, so no root is built
    // from a non-letter.
    if (deviceLike && d.ready && !d.readOnly && std::isalpha(static_cast<unsigned char>(d.letter))) chosen.push_back(d);
  }
  // Sorting by the upper-case letter orders "e" and "E" alike. Each root is then written in upper
  // case, so 'e' gives "E:/".
  std::sort(chosen.begin(), chosen.end(), [](const LetterDriveFacts& a, const LetterDriveFacts& b) {
    return std::toupper(static_cast<unsigned char>(a.letter)) < std::toupper(static_cast<unsigned char>(b.letter));
  });
  std::vector<std::string> roots;
  for (const LetterDriveFacts& d : chosen)
    roots.push_back(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(d.letter)))) + ":/");
  return roots;
}

std::string DriveDisplayName(const std::string& drive) {
  // For example, "C:" gives "C" and "c:\" gives "c", keeping the case. "/media/usb" and "E:/x"
  // come back unchanged.
  const bool letterRoot = (drive.size() == 2 || (drive.size() == 3 && (drive[2] == '/' || drive[2] == '\\'))) &&
                          std::isalpha(static_cast<unsigned char>(drive[0])) && drive[1] == ':';
  return letterRoot ? drive.substr(0, 1) : drive;
}

}  // namespace orv
