#pragma once
// The characters of one text, read one at a time.

#include <cstddef>
#include <string_view>

namespace orv {

// Reads the caller's text in place: the text must stay alive and unchanged
// until the next SetText (the reader holds it for the whole reading).
class TLitPipe {
 public:
  static constexpr int kEnd = -1;  // no more characters

  void SetText(std::string_view text) {
    begin_ = text.data();
    end_ = begin_ + text.size();
    at_ = begin_;
  }
  // The next byte (0..255), or kEnd at the end of the text. An embedded NUL
  // byte is an ordinary character, so it never cuts a file short.
  int NextChar() { return at_ != end_ ? static_cast<unsigned char>(*at_++) : kEnd; }
  void BackChar() {
    if (at_ != begin_) --at_;
  }
  // 1-based position of the next character; 0 when there is no text.
  std::size_t Position() const { return begin_ == end_ ? 0 : static_cast<std::size_t>(at_ - begin_) + 1; }

  // Direct access for the lexer's scanning of runs: the next character and
  // the end of the text.
  const char* At() const { return at_; }
  const char* End() const { return end_; }
  void SetAt(const char* at) { at_ = at; }

 private:
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  const char* at_ = nullptr;
};

}  // namespace orv
