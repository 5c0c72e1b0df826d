#pragma once
// The lexer of configuration texts: words, numbers, ".", ",", "-", line ends
// and the end of the text, blanks and comments removed. In text mode blanks,
// commas, dashes and digits belong to words, so a free text comes back whole.

#include <string_view>

#include "format/TLexema.h"
#include "format/TLitPipe.h"

namespace orv {

class TLexPipe {
 public:
  static constexpr int kTextMode = 1;
  static constexpr int kPlainMode = 0;

  void SetText(std::string_view text) {
    lit_.SetText(text);
    giveBack_ = false;
    current_.Clear();
  }
  void NextLexeme(int mode, TLexema& out);
  // The next NextLexeme returns the current lexeme again, in any mode.
  void Unget() { giveBack_ = true; }

 private:
  void Read();
  void ReadWord(int first);
  void ReadNumber(int first);

  TLitPipe lit_;
  TLexema current_;
  bool giveBack_ = false;
  int mode_ = kPlainMode;
};

}  // namespace orv
