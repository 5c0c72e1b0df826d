#include "format/TLexPipe.h"

namespace orv {
namespace {

constexpr int CR = 13;
constexpr int LF = 10;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

void TLexPipe::NextLexeme(int mode, TLexema& out) {
  mode_ = mode;
  if (!giveBack_) Read();
  out.kind = current_.kind;
  out.text = current_.text;
  out.value = current_.value;
  giveBack_ = false;
}

void TLexPipe::Read() {
  const bool text = mode_ == kTextMode;
  current_.Clear();
  for (;;) {
    const int c = lit_.NextChar();
    switch (c) {
      case TLitPipe::kEnd:
        current_.kind = LexemeKind::EndOfText;
        return;
      case CR:
      case LF:
        current_.kind = LexemeKind::LineEnd;
        current_.text = "#10";
        return;
      case ' ':
        if (text) return ReadWord(c);
        continue;
      case '$':
        continue;
      case ',':
        if (text) return ReadWord(c);
        current_.kind = LexemeKind::Comma;
        return;
      case '-':
        if (text) return ReadWord(c);
        current_.kind = LexemeKind::Dash;
        return;
      case '.':
        current_.kind = LexemeKind::Dot;
        return;
      case ';':
        // A comment runs up to and including the next CR, LF or "$".
        for (;;) {
          const int k = lit_.NextChar();
          if (k == TLitPipe::kEnd) {
            current_.kind = LexemeKind::EndOfText;
            return;
          }
          if (k == CR || k == LF || k == '$') break;
        }
        continue;
      default:
        if (IsDigit(c) && !text) return ReadNumber(c);
        return ReadWord(c);
    }
  }
}

void TLexPipe::ReadWord(int first) {
  const bool text = mode_ == kTextMode;
  current_.kind = LexemeKind::Word;
  std::string& acc = current_.text;
  if (first >= 0) acc += static_cast<char>(first);
  for (;;) {
    const int c = lit_.NextChar();
    switch (c) {
      case TLitPipe::kEnd:
        return;
      case CR:
      case LF:
      case '$':
        return;  // consumed
      case ' ':
        if (!text) return;  // consumed
        break;
      case ',':
      case '-':
        if (!text) {
          lit_.BackChar();
          return;
        }
        break;
      case '.':
      case ';':
        lit_.BackChar();
        return;
      default:
        break;
    }
    acc += static_cast<char>(c);
  }
}

void TLexPipe::ReadNumber(int first) {
  std::string& acc = current_.text;
  acc += static_cast<char>(first);
  std::int32_t value = first - '0';
  for (;;) {
    const int c = lit_.NextChar();
    if (IsDigit(c)) {
      acc += static_cast<char>(c);
      if (acc.size() == 6) return ReadWord(-1);  // six digits make a word
      value = value * 10 + (c - '0');
      continue;
    }
    if (c == CR || c == LF || c == ' ' || c == '$') {
      // consumed
    } else if (c != TLitPipe::kEnd) {
      lit_.BackChar();
    }
    current_.kind = LexemeKind::Number;
    current_.value = value;
    return;
  }
}

}  // namespace orv
