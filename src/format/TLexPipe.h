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

  // Reads `text` in place: it must outlive the reading (until the next
  // SetText).
  void SetText(std::string_view text) {
    lit_.SetText(text);
    giveBack_ = false;
    last_ = nullptr;
    current_.Clear();
  }
  // Reads the next lexeme into out. Its text is a view of the text being
  // read, so nothing is copied on the way.
  void NextLexeme(int mode, TLexema& out) {
    mode_ = mode;
    if (giveBack_)
      GiveBack(out);
    else
      Read(out);
    last_ = &out;
  }
  // The next NextLexeme returns the current lexeme again, in any mode. The
  // caller's lexeme from the last NextLexeme must not have been changed.
  void Unget();

 private:
  void GiveBack(TLexema& out);
  void Read(TLexema& lx);
  const char* ReadWord(TLexema& lx, const char* begin, const char* p, const char* end) const;
  const char* ReadNumber(TLexema& lx, const char* begin, const char* p, const char* end) const;

  TLitPipe lit_;
  TLexema current_;                // an empty lexeme, given back before any read
  const TLexema* last_ = nullptr;  // the caller's lexeme of the last read
  bool giveBack_ = false;
  int mode_ = kPlainMode;
};

}  // namespace orv
