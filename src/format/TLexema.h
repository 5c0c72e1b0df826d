#pragma once
// One lexeme of a configuration text.

#include <cstdint>
#include <string>

namespace orv {

enum class LexemeKind : std::uint8_t { LineEnd = 0, Word = 1, Number = 2, Dot = 3, Comma = 4, Dash = 5, EndOfText = 6 };

class TLexema {
 public:
  void Clear() {
    kind = LexemeKind::LineEnd;
    text.clear();
    value = 0;
  }
  LexemeKind kind = LexemeKind::LineEnd;
  std::string text;  // a word's or number's characters; "#10" for a line end
  std::int32_t value = 0;
};

}  // namespace orv
