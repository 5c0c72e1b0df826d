#pragma once
// The character classes of the input filters, by code-page-1251 byte. A
// filtered field accepts a typed character only when its byte is in the
// field's class; the cleaning half removes every other character after a
// change (hex classes have no cleaning half: pasted text stays as it is).

#include <string>

namespace orv::rules {

enum class InputClass {
  None,           // no class: any character that has a cp1251 byte
  TextWithSpace,  // space, digits, 0x41..0x7A, 0xC0..0xFF
  Text,           // digits, 0x41..0xFF
  Phone,          // digits, "#", "*", "+"
  Digits,         // digits
  Hex,            // digits, A..F, a..f
  HexStar,        // digits, A..F, a..f, "*"
};

constexpr bool ByteInClass(InputClass cls, unsigned char b) {
  const bool digit = b >= '0' && b <= '9';
  const bool hexLetter = (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
  switch (cls) {
    case InputClass::None:
      return true;
    case InputClass::TextWithSpace:
      return b == ' ' || digit || (b >= 0x41 && b <= 0x7A) || b >= 0xC0;
    case InputClass::Text:
      return digit || b >= 0x41;
    case InputClass::Phone:
      return digit || b == '#' || b == '*' || b == '+';
    case InputClass::Digits:
      return digit;
    case InputClass::Hex:
      return digit || hexLetter;
    case InputClass::HexStar:
      return digit || hexLetter || b == '*';
  }
  return false;
}
// Whether the class cleans the text after every change.
bool CleansAfterChange(InputClass cls);
// The cp1251 text without the bytes outside the class.
std::string CleanText(InputClass cls, const std::string& text);

}  // namespace orv::rules
