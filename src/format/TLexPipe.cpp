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
        lx.text.assign("#10", 3);
        return;
      case ' ': {
        if (text) return ReadWord(lx, c);
        // Skip the whole run of blanks (lines are padded with them).
        lit_.SetPosition(SkipBlanks(lit_.Text(), lit_.Position() - 1) + 1);
        continue;
      }
      case '$':
        continue;
      case ',':
        if (text) return ReadWord(lx, c);
        lx.kind = LexemeKind::Comma;
        return;
      case '-':
        if (text) return ReadWord(lx, c);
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
        return ReadWord(lx, c);
    }
  }
}

// Reads the rest of a word whose first character (if any) is already taken:
// the run of word characters is copied at once. A blank, CR, LF or "$" that
// ends the word is consumed; ".", ";" (and "," "-" in plain mode) are left
// for the next lexeme.
void TLexPipe::ReadWord(TLexema& lx, int first) {
  const bool text = mode_ == kTextMode;
  lx.kind = LexemeKind::Word;
  std::string& acc = lx.text;
  if (first >= 0) acc += static_cast<char>(first);
  const std::string& s = lit_.Text();
  const std::size_t start = lit_.Position() == 0 ? s.size() : lit_.Position() - 1;
  std::size_t i = start;
  const std::size_t n = s.size();
  if (text) {
    while (i < n) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (kWordEnds.text[c]) break;
      i = (c == ' ') ? SkipBlanks(s, i) : i + 1;  // blanks belong to words in text mode
    }
  } else {
    while (i < n && !kWordEnds.plain[static_cast<unsigned char>(s[i])]) ++i;
  }
  acc.append(s, start, i - start);
  if (i < s.size()) {
    const char end = s[i];
    const bool consumed = end == CR || end == LF || end == '$' || end == ' ';
    if (consumed) ++i;
  }
  lit_.SetPosition(i + 1);
}

void TLexPipe::ReadNumber(TLexema& lx, int first) {
  std::string& acc = lx.text;
  acc += static_cast<char>(first);
  std::int32_t value = first - '0';
  for (;;) {
    const int c = lit_.NextChar();
    if (IsDigit(c)) {
      acc += static_cast<char>(c);
      if (acc.size() == 6) return ReadWord(lx, -1);  // six digits make a word
      value = value * 10 + (c - '0');
      continue;
    }
    if (c == CR || c == LF || c == ' ' || c == '$') {
      // consumed
    } else if (c != TLitPipe::kEnd) {
      lit_.BackChar();
    }
    lx.kind = LexemeKind::Number;
    lx.value = value;
    return;
  }
}

}  // namespace orv
