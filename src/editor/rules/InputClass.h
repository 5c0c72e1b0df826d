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

bool ByteInClass(InputClass cls, unsigned char byte);
// Whether the class cleans the text after every change.
bool CleansAfterChange(InputClass cls);
// The cp1251 text without the bytes outside the class.
std::string CleanText(InputClass cls, const std::string& text);

}  // namespace orv::rules
