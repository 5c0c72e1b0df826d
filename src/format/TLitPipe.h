#pragma once
// The characters of one text, for the lexer to scan.

#include <string_view>

namespace orv {

// Reads the caller's text in place: the text must stay alive and unchanged
// until the next SetText (the reader holds it for the whole reading). The
// lexer scans from At() up to End() through its own pointer and stores back
// where it stopped; an embedded NUL byte is an ordinary character.
class TLitPipe {
 public:
  void SetText(std::string_view text) {
    at_ = text.data();
    end_ = at_ + text.size();
  }
  const char* At() const { return at_; }
  const char* End() const { return end_; }
  void SetAt(const char* at) { at_ = at; }

 private:
  const char* at_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace orv
