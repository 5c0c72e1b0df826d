#include "format/TLexPipe.h"

#include <cstdint>
#include <cstring>

namespace orv {
namespace {

constexpr int CR = 13;
constexpr int LF = 10;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Characters that end a word, per mode: CR, LF, "$", "." and ";" always;
// the blank, "," and "-" in plain mode only.
struct WordEnds {
  bool plain[256] = {};
  bool text[256] = {};
  WordEnds() {
    for (unsigned char c : {CR, LF, int('$'), int('.'), int(';')}) plain[c] = text[c] = true;
    for (unsigned char c : {' ', ',', '-'}) plain[c] = true;
  }
};
const WordEnds kWordEnds;

}  // namespace

// The index of the first non-blank at or after i. Lines are padded with
// blanks to a fixed width, so the runs are long: compare eight at a time.
std::size_t SkipBlanks(const std::string& s, std::size_t i) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  const std::size_t n = s.size();
  while (i + 8 <= n) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w != kEightBlanks) break;
    i += 8;
  }
  while (i < n && s[i] == ' ') ++i;
  return i;
}

namespace {}  // namespace

// The lexeme given back is normally the caller's own, unchanged since it was
// read (the contract of Unget), so nothing is copied; another lexeme gets a copy.
void TLexPipe::GiveBack(TLexema& out) {
  giveBack_ = false;
  const TLexema& from = last_ != nullptr ? *last_ : current_;
  if (&out == &from) return;
  out.kind = from.kind;
  out.text = from.text;
  out.value = from.value;
}

void TLexPipe::Unget() { giveBack_ = true; }

void TLexPipe::Read(TLexema& lx) {
  const bool text = mode_ == kTextMode;
  lx.Clear();
  for (;;) {
    const int c = lit_.NextChar();
    switch (c) {
      case TLitPipe::kEnd:
        lx.kind = LexemeKind::EndOfText;
        return;
      case CR:
      case LF:
        lx.kind = LexemeKind::LineEnd;
        lx.text = std::string_view("#10", 3);
        return;
      case ' ': {
        if (text) return ReadWord(lx, lit_.Position() - 2);
        // Skip the whole run of blanks (lines are padded with them).
        lit_.SetPosition(SkipBlanks(lit_.Text(), lit_.Position() - 1) + 1);
        continue;
      }
      case '$':
        continue;
      case ',':
        if (text) return ReadWord(lx, lit_.Position() - 2);
        lx.kind = LexemeKind::Comma;
        return;
      case '-':
        if (text) return ReadWord(lx, lit_.Position() - 2);
        lx.kind = LexemeKind::Dash;
        return;
      case '.':
        lx.kind = LexemeKind::Dot;
        return;
      case ';':
        // A comment runs up to and including the next CR, LF or "$".
        for (;;) {
          const int k = lit_.NextChar();
          if (k == TLitPipe::kEnd) {
            lx.kind = LexemeKind::EndOfText;
            return;
          }
          if (k == CR || k == LF || k == '$') break;
        }
        continue;
      default:
        if (IsDigit(c) && !text) return ReadNumber(lx, c);
        return ReadWord(lx, lit_.Position() - 2);
    }
  }
}

// Reads a word that starts at `begin` (0-based; the characters up to the
// position are already taken): the run of word characters up to its end is
// the word. A blank, CR, LF or "$" that ends the word is consumed; ".", ";"
// (and "," "-" in plain mode) are left for the next lexeme.
void TLexPipe::ReadWord(TLexema& lx, std::size_t begin) {
  const bool text = mode_ == kTextMode;
  lx.kind = LexemeKind::Word;
  const std::string& s = lit_.Text();
  const std::size_t n = s.size();
  std::size_t i = lit_.Position() == 0 ? n : lit_.Position() - 1;
  if (text) {
    while (i < n) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (kWordEnds.text[c]) break;
      i = (c == ' ') ? SkipBlanks(s, i) : i + 1;  // blanks belong to words in text mode
    }
  } else {
    while (i < n && !kWordEnds.plain[static_cast<unsigned char>(s[i])]) ++i;
  }
  lx.text = std::string_view(s.data() + begin, i - begin);
  if (i < n) {
    const char end = s[i];
    const bool consumed = end == CR || end == LF || end == '$' || end == ' ';
    if (consumed) ++i;
  }
  lit_.SetPosition(i + 1);
}

// A number of up to five digits; a sixth digit makes the run a word. The
// first digit is already taken. A blank, CR, LF or "$" after the digits is
// consumed.
void TLexPipe::ReadNumber(TLexema& lx, int first) {
  const std::string& s = lit_.Text();
  const std::size_t begin = lit_.Position() - 2;  // the first digit
  std::int32_t value = first - '0';
  for (;;) {
    const int c = lit_.NextChar();
    if (IsDigit(c)) {
      if (lit_.Position() - 1 - begin == 6) return ReadWord(lx, begin);  // six digits make a word
      value = value * 10 + (c - '0');
      continue;
    }
    const std::size_t end = lit_.Position() - 1 - (c == TLitPipe::kEnd ? 0 : 1);
    if (c == CR || c == LF || c == ' ' || c == '$') {
      // consumed
    } else if (c != TLitPipe::kEnd) {
      lit_.BackChar();
    }
    lx.kind = LexemeKind::Number;
    lx.value = value;
    lx.text = std::string_view(s.data() + begin, end - begin);
    return;
  }
}

}  // namespace orv
