#include "format/ConfigReader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "format/ByteWords.h"
#include "model/Cp1251.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {
namespace {

using K = LexemeKind;
constexpr int kPlain = TLexPipe::kPlainMode;
constexpr int kText = TLexPipe::kTextMode;

// Two leading bytes -> row, in either case ("FE", "Fe", "fE" and "fe" are
// all the row of "fe"): the codes are Latin, whose bytes of both cases are a
// lower-case and an upper-case letter, so looking up needs no lower-casing.
// "Orvella" is the one longer code. The table lives in zero-initialised
// static storage: the system hands its pages over zeroed, so filling it
// costs only the few entries that are set (no clearing of 64 KB, nothing to
// free at exit).
struct CodeIndex {
  std::array<std::uint8_t, 65536>* rows;
  CodeIndex() {
    static std::array<std::uint8_t, 65536> table;
    rows = &table;
    for (int r = 0; r < kCommandCount; ++r) {
      const std::string_view code = CommandAt(r).Code;
      if (code.size() < 2) continue;
      for (const char a : {LowerChar1251(code[0]), UpperChar1251(code[0])})
        for (const char b : {LowerChar1251(code[1]), UpperChar1251(code[1])})
          (*rows)[(static_cast<unsigned char>(a) << 8) | static_cast<unsigned char>(b)] = static_cast<std::uint8_t>(r);
    }
  }
};

const CodeIndex& Index() {
  static const CodeIndex index;
  return index;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  // Values are often followed by the blanks that pad the line: eight at a time.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  while (e >= b + 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + e - 8, 8);
    if (w != kEightBlanks) break;
    e -= 8;
  }
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

// kOver: reading over a loaded configuration, noting every element stored
// (ReadOverConfiguration); the plain reading keeps none of that work.
template <bool kOver>
class Reader {
 public:
  Reader(T_Command& scratch, TLexPipe& lexer, T_Command_DEVICE& device) : s_(scratch), lex_(lexer), dev_(device) {}
  // Reading over a loaded configuration, noting every element stored.
  Reader(T_Command& scratch, TLexPipe& lexer, T_Command_DEVICE& device, std::vector<StoredElement>& stored,
         bool& passedOver)
      : s_(scratch), lex_(lexer), dev_(device), stored_(&stored), passedOver_(&passedOver) {}

  void Run();

 private:
  void Next(int mode) { lex_.NextLexeme(mode, lx_); }
  bool ParseFirst(const CommandRow& row);
  bool ParseSecond(const CommandRow& row);
  bool FirstNumber();
  bool FirstString();
  bool FirstText();
  bool FirstList(const CommandRow& row);
  bool SecondNumber();
  bool SecondString();

  T_Command& s_;
  TLexPipe& lex_;
  T_Command_DEVICE& dev_;
  TLexema lx_;
  std::vector<StoredElement>* stored_ = nullptr;
  bool* passedOver_ = nullptr;
  bool given_[2] = {false, false};  // the number of slot 1, 2 came from the text
};

StoredElement Noted(const T_Command& e, const bool given[2]) {
  const CommandRow& r = CommandAt(e.CommandIndex());
  StoredElement s{e.CommandIndex(), e.ElementIndex()};
  const ValueKind kinds[2] = {r.Kind1, r.Kind2};
  const std::int32_t mins[2] = {r.Min1, r.Min2}, maxs[2] = {r.Max1, r.Max2};
  for (int i = 0; i < 2; ++i) {
    const std::int32_t v = e.Number(i + 1);
    s.ReadValue[i] = v;
    s.Replaced[i] = given[i] && kinds[i] == ValueKind::Number && mins[i] >= 0 && (v < mins[i] || v > maxs[i]);
  }
  return s;
}

template <bool kOver>
void Reader<kOver>::Run() {
  if constexpr (!kOver) dev_.Set_Version(std::string());
  std::string header;
  bool headerPhase = !kOver;
  K previous = K::EndOfText;
  for (;;) {
    Next(kPlain);
    int row = 0;
    if (lx_.kind == K::Word) row = FindCommand(lx_.text);
    if (headerPhase) {
      switch (lx_.kind) {
        case K::LineEnd:
          if (!header.empty()) headerPhase = false;
          break;
        case K::Dot:
          header += '.';
          break;
        case K::Comma:
          header += ',';
          break;
        case K::Dash:
          header += '-';
          break;
        case K::EndOfText:
          headerPhase = false;
          break;
        case K::Word:
        case K::Number:
          if (row != 0) {
            headerPhase = false;
            break;
          }
          if (previous == K::Word || previous == K::Number) header += ' ';
          header += lx_.kind == K::Word ? LowerCase1251(lx_.text) : std::to_string(lx_.value);
          break;
      }
      previous = lx_.kind;
    }
    if (lx_.kind == K::EndOfText) break;
    if (row == 0) {
      if constexpr (kOver)
        if (lx_.kind != K::LineEnd) *passedOver_ = true;
      continue;
    }

    const int element = ParseElementNumber(lx_.text, row);
    if (element < 0) {
      if constexpr (kOver) *passedOver_ = true;
      continue;
    }
    const CommandRow& r = CommandAt(row);
    s_.SetCommandIndex(row);
    s_.SetElementIndex(element);
    s_.ResetToTableDefaults();
    s_.SetListCount(0);
    if constexpr (kOver) given_[0] = given_[1] = false;
    if (!ParseFirst(r) || !ParseSecond(r)) {
      if constexpr (kOver) *passedOver_ = true;
      continue;
    }
    if constexpr (kOver) stored_->push_back(Noted(s_, given_));
    CommitElement(s_, dev_);
  }
  if constexpr (kOver) return;
  if (header.empty()) header = "??????";
  if (dev_.Get_Version().empty()) dev_.Set_Version(header);
}

template <bool kOver>
bool Reader<kOver>::ParseFirst(const CommandRow& row) {
  switch (row.Kind1) {
    case ValueKind::Number:
      return FirstNumber();
    case ValueKind::String:
    case ValueKind::None:
      return FirstString();
    case ValueKind::Text:
      return FirstText();
    case ValueKind::List:
      return FirstList(row);
  }
  return false;
}

template <bool kOver>
bool Reader<kOver>::ParseSecond(const CommandRow& row) {
  switch (row.Kind2) {
    case ValueKind::Number:
      return SecondNumber();
    case ValueKind::String:
    case ValueKind::Text:
      return SecondString();
    default:
      return true;
  }
}

template <bool kOver>
bool Reader<kOver>::FirstNumber() {
  Next(kPlain);
  if (lx_.kind != K::Dash) {
    lex_.Unget();
    return false;
  }
  Next(kPlain);
  switch (lx_.kind) {
    case K::Number:
      s_.SetNumber(1, lx_.value);
      if constexpr (kOver) given_[0] = true;
      return true;
    case K::LineEnd:
      s_.SetNumber(1, 0);
      return true;
    case K::Dot:
    case K::Comma:
      lex_.Unget();
      s_.SetNumber(1, 0);
      return true;
    default:
      lex_.Unget();
      return false;
  }
}

template <bool kOver>
bool Reader<kOver>::FirstString() {
  Next(kPlain);
  if (lx_.kind != K::Dash) {
    lex_.Unget();
    return false;
  }
  Next(kText);
  switch (lx_.kind) {
    case K::Word:
      s_.TextRef(1).assign(Trim(lx_.text));
      return true;
    case K::LineEnd:
      s_.SetText(1, std::string());
      return true;
    case K::Dot:
      lex_.Unget();
      s_.SetText(1, std::string());
      return true;
    default:
      lex_.Unget();
      return false;
  }
}

template <bool kOver>
bool Reader<kOver>::FirstText() {
  Next(kPlain);
  std::string value;
  if (lx_.kind == K::Word || lx_.kind == K::Number) {
    value = lx_.text;
  } else if (lx_.kind != K::Dash) {
    // The code is not followed by a value: store nothing and leave the
    // lexeme to the main loop, so the following line is read as usual.
    lex_.Unget();
    return false;
  }
  for (;;) {
    Next(kText);
    switch (lx_.kind) {
      case K::Word:
        if (value.empty() || value.back() != '.') value += ' ';
        value += lx_.text;
        break;
      case K::Dot:
        value += '.';
        break;
      case K::LineEnd:
        s_.TextRef(1).assign(Trim(value));
        return true;
      case K::EndOfText:
        lex_.Unget();
        return true;
      default:
        // Only reachable through a lexeme given back in plain mode.
        lex_.Unget();
        return false;
    }
  }
}

template <bool kOver>
bool Reader<kOver>::FirstList(const CommandRow& row) {
  Next(kPlain);
  if (lx_.kind != K::Dash) {
    lex_.Unget();
    return false;
  }
  s_.SetListCount(0);
  int p = 1;
  while (p <= 5) {
    Next(kPlain);
    switch (lx_.kind) {
      case K::Number:
        s_.SetListAt(p, lx_.value);
        s_.SetListCount(p);
        Next(kPlain);
        if (lx_.kind == K::Comma) {
          ++p;
          continue;
        }
        lex_.Unget();
        if (lx_.kind == K::Dot) return true;
        if (lx_.kind == K::LineEnd) return row.Kind2 == ValueKind::None;
        return false;
      case K::Comma:
        s_.SetListCount(p);
        ++p;
        continue;
      case K::Dot:
        lex_.Unget();
        s_.SetListCount(p);
        return true;
      case K::LineEnd:
        s_.SetListCount(p);
        return true;
      default:
        lex_.Unget();
        return false;
    }
  }
  return true;
}

template <bool kOver>
bool Reader<kOver>::SecondNumber() {
  Next(kPlain);
  if (lx_.kind == K::LineEnd) {
    s_.SetNumber(2, 0);
    return true;
  }
  if (lx_.kind != K::Dot) {
    lex_.Unget();
    return false;
  }
  Next(kPlain);
  if (lx_.kind == K::Number) {
    s_.SetNumber(2, lx_.value);
    if constexpr (kOver) given_[1] = true;
    return true;
  }
  if (lx_.kind == K::LineEnd) {
    s_.SetNumber(2, 0);
    return true;
  }
  lex_.Unget();
  return false;
}

template <bool kOver>
bool Reader<kOver>::SecondString() {
  Next(kPlain);
  if (lx_.kind == K::LineEnd) {
    s_.SetText(2, std::string());
    return true;
  }
  if (lx_.kind != K::Dot) {
    lex_.Unget();
    return false;
  }
  Next(kText);
  if (lx_.kind == K::Word) {
    s_.TextRef(2).assign(Trim(lx_.text));
    return true;
  }
  if (lx_.kind == K::LineEnd) {
    s_.SetText(2, std::string());
    return true;
  }
  lex_.Unget();
  return false;
}

}  // namespace

int FindCommand(std::string_view word) {
  if (word.size() < 2) return 0;
  const int row = (*Index().rows)[(static_cast<unsigned char>(word[0]) << 8) | static_cast<unsigned char>(word[1])];
  if (row == 0) return 0;
  const std::string_view code = CommandAt(row).Code;
  if (word.size() < code.size()) return 0;
  for (std::size_t i = 2; i < code.size(); ++i)
    if (LowerChar1251(word[i]) != LowerChar1251(code[i])) return 0;
  if (word.size() > code.size() && !IsDigit(word[code.size()])) return 0;
  return row;
}

int ParseElementNumber(std::string_view word, int row) {
  const CommandRow& r = CommandAt(row);
  if (!r.IsArray()) return r.IndexLow;
  if (word.size() <= r.Code.size()) return -1;
  std::int64_t value = 0;
  for (std::size_t i = r.Code.size(); i < word.size(); ++i) {
    if (!IsDigit(word[i])) return -1;
    value = value * 10 + (word[i] - '0');
    if (value > r.IndexHigh) value = r.IndexHigh + 1;  // stays out of range, never overflows
  }
  if (value < r.IndexLow || value > r.IndexHigh) return -1;
  return static_cast<int>(value);
}

namespace {

char UpperLatinChar(char c) { return static_cast<char>(c - 32 * (static_cast<unsigned char>(c - 'a') < 26)); }

// A key code as the file gives it becomes the stored form: a code with a
// '*' is twelve '*'; any other is padded with '0' to twelve characters,
// upper-cased (Latin letters) and reversed. A code of twelve (nearly all)
// is done as one word of eight and one of four.
void StoredKeyCode(std::string& code) {
  if (code.size() == 12) {
    char* const d = code.data();
    std::uint64_t last8;
    std::uint32_t first4;
    std::memcpy(&last8, d + 4, 8);
    std::memcpy(&first4, d, 4);
    if (!HasByte(last8, '*') && !HasByte(first4, '*')) {
      last8 = Reversed(UpperLatin(last8));
      first4 = Reversed(static_cast<std::uint32_t>(UpperLatin(first4)));
      std::memcpy(d, &last8, 8);
      std::memcpy(d + 8, &first4, 4);
      return;
    }
  }
  if (code.find('*') != std::string::npos) {
    code.assign(12, '*');
    return;
  }
  if (code.size() < 12) code.append(12 - code.size(), '0');
  char* b = code.data();
  char* e = b + code.size() - 1;
  for (; b < e; ++b, --e) {
    const char first = UpperLatinChar(*b);
    *b = UpperLatinChar(*e);
    *e = first;
  }
  if (b == e) *b = UpperLatinChar(*b);
}

}  // namespace

void CommitElement(T_Command& scratch, T_Command_DEVICE& device) {
  const int row = scratch.CommandIndex();
  const CommandRow& r = CommandAt(row);
  if (r.Kind1 == ValueKind::Number && r.Min1 >= 0 && (scratch.Number(1) < r.Min1 || scratch.Number(1) > r.Max1))
    scratch.SetNumber(1, r.Default1);
  if (r.Kind2 == ValueKind::Number && r.Min2 >= 0 && (scratch.Number(2) < r.Min2 || scratch.Number(2) > r.Max2))
    scratch.SetNumber(2, r.Default2);
  if (row == CMD_dn && scratch.Number(1) == 0) scratch.SetText(2, std::string());
  if (row == CMD_ua && !scratch.Text(2).empty()) StoredKeyCode(scratch.TextRef(2));
  const long position = static_cast<long>(scratch.ElementIndex()) - r.IndexLow;
  if (position >= 0 && position < device.ElementCount(row)) TakeElement(device.ElementAt(row, position), scratch);
}

void ReadConfiguration(T_Command& scratch, TLexPipe& lexer, T_Command_DEVICE& device) {
  Reader<false>(scratch, lexer, device).Run();
}

namespace {

// The position of the first line-end byte that is not part of a CR LF pair,
// from `from` on, one byte at a time (the byte before `from` being no lone
// CR).
std::size_t FirstLoneLineEndFrom(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' && (i == 0 || text[i - 1] != '\r')) return i;
    if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return i;
  }
  return std::string_view::npos;
}

// The same over the whole text. Nearly every file has CR LF line ends only,
// so the text is checked 32 bytes at a time where the processor can: each
// byte is a CR exactly where the byte after it is an LF. The first LF of the
// text and the blocks where that fails are checked byte by byte.
std::size_t FirstLoneLineEnd(std::string_view text) {
  if (!text.empty() && text[0] == '\n') return 0;
  std::size_t from = 0;
#if defined(__SSE2__)
  const char* const begin = text.data();
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const auto differs = [&](const char* p) {  // per byte: CR here and LF next disagree
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    return _mm_xor_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(next, lf));
  };
  for (; from + 33 <= text.size(); from += 32)
    if (_mm_movemask_epi8(_mm_or_si128(differs(begin + from), differs(begin + from + 16))) != 0) break;
#endif
  return FirstLoneLineEndFrom(text, from);
}

}  // namespace

std::string_view WithCrLfLineEnds(std::string_view text, std::string& storage) {
  const std::size_t lone = FirstLoneLineEnd(text);
  if (lone == std::string_view::npos) return text;
  storage.clear();
  storage.reserve(text.size() + text.size() / 32 + 2);
  storage.append(text.substr(0, lone));
  for (std::size_t i = lone; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      storage += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      storage += "\r\n";
    } else {
      storage += c;
    }
  }
  return storage;
}

std::vector<StoredElement> ReadOverConfiguration(T_Command_DEVICE& device, std::string_view text, bool* passedOver) {
  std::vector<StoredElement> stored;
  bool passed = false;
  TLexPipe lexer;
  std::string withCrLf;
  lexer.SetText(WithCrLfLineEnds(text, withCrLf));
  T_Command scratch;
  Reader<true>(scratch, lexer, device, stored, passed).Run();
  if (passedOver) *passedOver = passed;
  return stored;
}

void LoadConfigurationText(T_Command_DEVICE& device, std::string_view text, TLexPipe& lexer, T_Command& scratch) {
  device.ResetToDefaults();
  std::string withCrLf;
  lexer.SetText(WithCrLfLineEnds(text, withCrLf));
  ReadConfiguration(scratch, lexer, device);
  lexer.SetText({});
}

void LoadConfigurationText(T_Command_DEVICE& device, std::string_view text) {
  TLexPipe lexer;
  T_Command scratch;
  LoadConfigurationText(device, text, lexer, scratch);
}

}  // namespace orv
