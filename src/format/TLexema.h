#pragma once
// One lexeme of a configuration text.

#include <cstdint>
#include <string_view>

namespace orv {

enum class LexemeKind : std::uint8_t { LineEnd = 0, Word = 1, Number = 2, Dot = 3, Comma = 4, Dash = 5, EndOfText = 6 };

class TLexema {
 public:
  void Clear() {
    kind = LexemeKind::LineEnd;
    text = {};
    value = 0;
  }
  LexemeKind kind = LexemeKind::LineEnd;
  // A word's or number's characters, seen in the lexer's own copy of the
  // text (valid until its next SetText); "#10" for a line end.
  std::string_view text;
  std::int32_t value = 0;
};

}  // namespace orv
