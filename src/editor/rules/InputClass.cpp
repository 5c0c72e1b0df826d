#include "editor/rules/InputClass.h"

namespace orv::rules {
namespace {

bool Digit(unsigned char b) { return b >= '0' && b <= '9'; }
bool HexLetter(unsigned char b) { return (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'); }

}  // namespace

bool ByteInClass(InputClass cls, unsigned char b) {
  switch (cls) {
    case InputClass::None:
      return true;
    case InputClass::TextWithSpace:
      return b == ' ' || Digit(b) || (b >= 0x41 && b <= 0x7A) || b >= 0xC0;
    case InputClass::Text:
      return Digit(b) || b >= 0x41;
    case InputClass::Phone:
      return Digit(b) || b == '#' || b == '*' || b == '+';
    case InputClass::Digits:
      return Digit(b);
    case InputClass::Hex:
      return Digit(b) || HexLetter(b);
    case InputClass::HexStar:
      return Digit(b) || HexLetter(b) || b == '*';
  }
  return false;
}

bool CleansAfterChange(InputClass cls) {
  return cls != InputClass::None && cls != InputClass::Hex && cls != InputClass::HexStar;
}

std::string CleanText(InputClass cls, const std::string& text) {
  std::string out;
  for (char c : text)
    if (ByteInClass(cls, static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace orv::rules
