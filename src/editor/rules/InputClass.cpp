/*
 * Applies an input class to whole texts: None and both hex classes skip cleaning; CleanText keeps
 * only bytes ByteInClass accepts.
 */
#include "editor/rules/InputClass.h"

namespace orv::rules {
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
