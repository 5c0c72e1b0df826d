#include "format/TLexPipe.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#define ORV_LEXER_SSE2 1
#endif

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

// The first non-blank at or after p. Lines are padded with blanks to a
// fixed width, so the runs are long: sixteen bytes at a time where the
// processor can, else eight.
const char* SkipBlanks(const char* p, const char* end) {
#if defined(ORV_LEXER_SSE2)
  const __m128i blank = _mm_set1_epi8(' ');
  for (; end - p >= 16; p += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, blank))) & 0xffffu;
    if (others != 0) return p + __builtin_ctz(others);
  }
#endif
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (w != kEightBlanks) break;
    p += 8;
  }
  while (p != end && *p == ' ') ++p;
  return p;
}

// The first of CR, LF, "$", "." and ";" at or after p, or end: where a word
// of text mode ends. Values are padded with blanks to the line's width, so
// the run is checked sixteen bytes at a time where the processor can.
const char* TextWordEnd(const char* p, const char* end) {
#if defined(ORV_LEXER_SSE2)
  const __m128i cr = _mm_set1_epi8(CR), lf = _mm_set1_epi8(LF), dollar = _mm_set1_epi8('$'),
                dot = _mm_set1_epi8('.'), semicolon = _mm_set1_epi8(';');
  for (; end - p >= 16; p += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)),
                                      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, dollar), _mm_cmpeq_epi8(b, dot)),
                                                   _mm_cmpeq_epi8(b, semicolon)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
    if (mask != 0) return p + __builtin_ctz(mask);
  }
#endif
  while (p != end && !kWordEnds.text[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// p past the character that ends a word or number when that one is consumed
// (a blank, CR, LF or "$"); the others are read again as the next lexeme.
const char* PastConsumedEnd(const char* p, const char* end) {
  return p != end && (*p == CR || *p == LF || *p == '$' || *p == ' ') ? p + 1 : p;
}

}  // namespace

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

// The text is scanned through a local pointer, stored back once per lexeme.
void TLexPipe::Read(TLexema& lx) {
  const bool text = mode_ == kTextMode;
  lx.text = {};
  lx.value = 0;
  const char* p = lit_.At();
  const char* const end = lit_.End();
  for (;;) {
    if (p == end) {
      lx.kind = LexemeKind::EndOfText;
      break;
    }
    const char* const start = p;
    const auto c = static_cast<unsigned char>(*p++);
    if (c == CR || c == LF) {
      lx.kind = LexemeKind::LineEnd;
      lx.text = std::string_view("#10", 3);
      break;
    }
    if (c == ' ') {
      if (text) {
        p = ReadWord(lx, start, p, end);
        break;
      }
      p = SkipBlanks(p, end);  // the whole run (lines are padded with blanks)
      continue;
    }
    if (c == '$') continue;
    if (c == ',' || c == '-') {
      if (text) {
        p = ReadWord(lx, start, p, end);
      } else {
        lx.kind = c == ',' ? LexemeKind::Comma : LexemeKind::Dash;
      }
      break;
    }
    if (c == '.') {
      lx.kind = LexemeKind::Dot;
      break;
    }
    if (c == ';') {
      // A comment runs up to and including the next CR, LF or "$".
      while (p != end) {
        const auto k = static_cast<unsigned char>(*p++);
        if (k == CR || k == LF || k == '$') break;
      }
      continue;
    }
    p = IsDigit(c) && !text ? ReadNumber(lx, start, p, end) : ReadWord(lx, start, p, end);
    break;
  }
  lit_.SetAt(p);
}

// Reads a word that starts at `begin`, whose characters before p are taken:
// the run of word characters from p is the rest of the word. A blank, CR, LF
// or "$" that ends the word is consumed; ".", ";" (and "," "-" in plain mode)
// are left for the next lexeme. Returns where reading goes on.
const char* TLexPipe::ReadWord(TLexema& lx, const char* begin, const char* p, const char* end) const {
  lx.kind = LexemeKind::Word;
  if (mode_ == kTextMode) {
    p = TextWordEnd(p, end);  // blanks belong to words in text mode
  } else {
    while (p != end && !kWordEnds.plain[static_cast<unsigned char>(*p)]) ++p;
  }
  lx.text = std::string_view(begin, static_cast<std::size_t>(p - begin));
  return PastConsumedEnd(p, end);
}

// A number of up to five digits from `begin`, whose first digit is taken; a
// sixth digit makes the run a word. A blank, CR, LF or "$" after the digits
// is consumed. Returns where reading goes on.
const char* TLexPipe::ReadNumber(TLexema& lx, const char* begin, const char* p, const char* end) const {
  std::int32_t value = *begin - '0';
  while (p != end && IsDigit(*p)) {
    ++p;
    if (p - begin == 6) return ReadWord(lx, begin, p, end);  // six digits make a word
    value = value * 10 + (p[-1] - '0');
  }
  lx.kind = LexemeKind::Number;
  lx.value = value;
  lx.text = std::string_view(begin, static_cast<std::size_t>(p - begin));
  return PastConsumedEnd(p, end);
}

}  // namespace orv
