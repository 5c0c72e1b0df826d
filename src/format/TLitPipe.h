#pragma once
// The characters of one text, read one at a time.

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

class TLitPipe {
 public:
  static constexpr int kEnd = -1;  // no more characters

  void SetText(std::string_view text) {
    text_ = text;
    position_ = text_.empty() ? 0 : 1;
  }
  // The next byte (0..255), or kEnd at the end of the text. An embedded NUL
  // byte is an ordinary character, so it never cuts a file short.
  int NextChar() {
    if (position_ == 0 || position_ > text_.size()) return kEnd;
    return static_cast<unsigned char>(text_[position_++ - 1]);
  }
  void BackChar() {
    if (position_ != 0) --position_;
  }
  std::size_t Position() const { return position_; }
  // Direct access for the lexer's run scanning: 0-based index of the next
  // character is Position() - 1 while Position() > 0.
  const std::string& Text() const { return text_; }
  void SetPosition(std::size_t position) { position_ = position; }

 private:
  std::string text_;
  std::size_t position_ = 0;  // 1-based; 0 means no text
};

}  // namespace orv
