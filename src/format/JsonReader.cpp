/*
 * A pull reader over UTF-8 JSON text kept by view. The caller asks Peek for the next value's type,
 * walks containers with BeginObject/NextMember or BeginArray/NextItem, reads scalars with
 * ReadString or ReadInteger, and calls Finish to reject trailing text. A reused stack of path
 * steps (depth_ counts the live ones) and the offset of the value being read let every error,
 * thrown as JsonError through FailAt, name the path and the line and column. A container must be
 * read until NextMember or NextItem returns false, since only that pops its step.
 */
#include "format/JsonReader.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A name that reads unambiguously after a "." in a path.
bool PlainName(std::string_view name) {
  // An empty name cannot follow a dot, so Path writes it quoted in brackets instead.
  if (name.empty()) return false;
  for (char c : name)
    if (!(IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '!')) return false;
  return true;
}

// Encodes one code point as one to four UTF-8 bytes; for example U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Four hex digits, or six above U+FFFF: 0x1F gives "U+001F", 0x1F600 gives "U+01F600".
std::string CodePoint(std::uint32_t cp) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "U+";
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += kHex[(cp >> shift) & 15];
  return s;
}

// The length of the UTF-8 sequence at `p` (at most `left` bytes), or 0 when
// it is not one: overlong forms, surrogates and code points above U+10FFFF
// are refused, as RFC 3629 asks.
std::size_t Utf8Length(const unsigned char* p, std::size_t left) {
  // Lead bytes 0x80..0xC1 and 0xF5..0xFF reach the final return 0: they are continuation bytes,
  // overlong two-byte leads or leads beyond U+10FFFF.
  const unsigned char c = p[0];
  // The bound check makes a sequence cut off by the end of the text invalid.
  auto cont = [&](std::size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (c == 0xED && p[1] >= 0xA0) return 0;  // a surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::string QuotedForMessage(std::string_view utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7F) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

JsonReader::JsonReader(std::string_view text) : text_(text) {
  path_.reserve(8);
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  // A NUL anywhere fails at construction, before any value is read, so the path in the message is
  // "the document".
  if (const void* nul = std::memchr(text_.data(), 0, text_.size()))
    FailAt(static_cast<const char*>(nul) - text_.data(),
           "the document holds a NUL byte, which JSON text cannot hold (in a string it is written \\u0000)");
}

// Skips JSON whitespace. With SSE2, a run of blanks is checked sixteen bytes at a time: the
// compare mask has a bit per blank, and its inverse limited to 16 bits marks the other bytes.
// Example: five blanks and then "{" give lowest set bit 5, so p moves on 5. When no full block
// holds another byte, the loop below finishes the shorter tail.
void JsonReader::SkipBlankRun() {
  const char* p = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  while (p != end) {
    if (*p == ' ') {
      // Indentation: to the first byte that is not a blank among sixteen at
      // a time, then one by one.
#if defined(__SSE2__)
      const __m128i blanks = _mm_set1_epi8(' ');
      bool found = false;
      while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blanks))) & 0xFFFFu;
        if (others != 0) {
          p += __builtin_ctz(others);
          found = true;
          break;
        }
        p += 16;
      }
      if (found) continue;
#endif
      while (p != end && *p == ' ') ++p;
      continue;
    }
    if (*p != '\n' && *p != '\r' && *p != '\t') break;
    ++p;
  }
  pos_ = static_cast<std::size_t>(p - text_.data());
}

// Builds the path from the live steps. An array step before its first item (index -1) adds
// nothing, and an object step adds nothing until a member's name is read. Names are rescanned from
// the text. Example: member "items", item 2, member "a b" give items[2]["a b"].
std::string JsonReader::Path() const {
  std::string out;
  for (std::size_t i = 0; i < depth_; ++i) {
    const Step& s = path_[i];
    if (s.array) {
      if (s.index >= 0) out += '[' + std::to_string(s.index) + ']';
    } else if (s.named) {
      std::string name;
      ScanString(s.nameAt, name);
      if (PlainName(name)) {
        if (!out.empty()) out += '.';
        out += name;
      } else {
        out += "[" + QuotedForMessage(name) + "]";
      }
    }
  }
  return out.empty() ? std::string("the document") : out;
}

// Counts lines and columns up to `at`. Bytes of the form 10xxxxxx continue a UTF-8 character, so a
// multibyte character moves the column once. A tab also counts as one column. FailAt always
// throws.
void JsonReader::FailAt(std::size_t at, std::string_view what) const {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
      ++column;  // count characters, not the bytes of one
    }
  }
  throw JsonError(Path() + ": " + std::string(what) + " (line " + std::to_string(line) + ", column " +
                  std::to_string(column) + ")");
}

// Reports at the start of the value Peek last looked at, or of the member name being read.
void JsonReader::Fail(std::string_view what) const { FailAt(valueStart_, what); }

// Rethrows the message with ".member" inserted after the path it starts with. Example: "items[2]:
// ..." becomes "items[2].size: ...".
void JsonReader::FailIn(std::string_view member, std::string_view what) const {
  try {
    Fail(what);
  } catch (const JsonError& e) {
    const std::string path = Path();
    throw JsonError(path + "." + std::string(member) + std::string(e.what()).substr(path.size()));
  }
}

// Printable ASCII is shown quoted; any other byte is shown by its decimal value, so a tab reads
// "the byte 9".
std::string JsonReader::Found() const {
  if (pos_ >= text_.size()) return "the end of the document";
  const unsigned char c = static_cast<unsigned char>(text_[pos_]);
  if (c < 0x20 || c >= 0x7F) return "the byte " + std::to_string(c);
  return std::string("\"") + static_cast<char>(c) + "\"";
}

std::string_view JsonReader::Describe(Type type) {
  switch (type) {
    case Type::Object:
      return "an object";
    case Type::Array:
      return "an array";
    case Type::String:
      return "a text";
    case Type::Number:
      return "a number";
    case Type::Boolean:
      return "true or false";
    case Type::Null:
      return "null";
  }
  return "a value";
}

// Looks at the next value without consuming it. A literal's whole word is checked, but pos_ stays
// on its first letter.
JsonReader::Type JsonReader::Peek() {
  SkipBlanks();
  valueStart_ = pos_;
  if (pos_ >= text_.size()) FailAt(pos_, "the document ends where a value is expected");
  const char c = text_[pos_];
  auto literal = [&](std::string_view word, Type type) {
    if (text_.substr(pos_, word.size()) != word) FailAt(pos_, "not valid JSON: " + Found() + " starts no value");
    return type;
  };
  switch (c) {
    case '{':
      return Type::Object;
    case '[':
      return Type::Array;
    case '"':
      return Type::String;
    case 't':
      return literal("true", Type::Boolean);
    case 'f':
      return literal("false", Type::Boolean);
    case 'n':
      return literal("null", Type::Null);
    default:
      if (c == '-' || IsDigit(c)) return Type::Number;
      FailAt(pos_, "not valid JSON: " + Found() + " where a value is expected");
  }
}

void JsonReader::Expect(char c, std::string_view what) {
  SkipBlanks();
  if (pos_ >= text_.size() || text_[pos_] != c) FailAt(pos_, "not valid JSON: " + std::string(what) + ", found " + Found());
  ++pos_;
}

void JsonReader::Push(bool array) {
  // path_ grows only past its deepest use so far; deeper steps are reused, which is why every
  // field is reset below.
  if (depth_ == path_.size()) path_.emplace_back();
  Step& s = path_[depth_++];
  s.array = array;
  s.named = false;
  s.index = -1;
  s.first = true;
}

// `expected` is the caller's words for the value, as in "... is expected, found an array".
void JsonReader::BeginObject(std::string_view expected) {
  if (const Type t = Peek(); t != Type::Object)
    Fail(std::string(expected) + " is expected, found " + std::string(Describe(t)));
  ++pos_;
  Push(false);
}

bool JsonReader::NextMember(std::string& name) {
  Step& s = path_[depth_ - 1];
  SkipBlanks();
  // A closing brace is taken where a member would start. After a comma, the name check below
  // refuses it, so a trailing comma fails.
  if (pos_ < text_.size() && text_[pos_] == '}') {
    ++pos_;
    --depth_;
    return false;
  }
  if (!s.first) Expect(',', "a \",\" or \"}\" is expected after a member");
  s.first = false;
  SkipBlanks();
  if (pos_ >= text_.size() || text_[pos_] != '"')
    FailAt(pos_, "not valid JSON: a member's name in double quotes is expected, found " + Found());
  // Without this reset, an error in the name would be reported under the previous member's name.
  s.named = false;  // the path names the object while its member's name is read
  valueStart_ = pos_;
  ReadStringAt(name);
  Expect(':', "a \":\" is expected after a member's name");
  // valueStart_ still holds the name's opening quote, since neither ReadStringAt nor Expect
  // changes it.
  s.nameAt = valueStart_;  // read again only for a message
  s.named = true;
  return true;
}

void JsonReader::BeginArray(std::string_view expected) {
  if (const Type t = Peek(); t != Type::Array)
    Fail(std::string(expected) + " is expected, found " + std::string(Describe(t)));
  ++pos_;
  Push(true);
}

bool JsonReader::NextItem() {
  Step& s = path_[depth_ - 1];
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ']') {
    ++pos_;
    --depth_;
    return false;
  }
  if (!s.first) Expect(',', "a \",\" or \"]\" is expected after an item");
  s.first = false;
  // Push starts the index at -1, so the first item is [0].
  ++s.index;
  return true;
}

// Reads exactly four hex digits in either case at `at`; "00e9" gives 0xE9.
std::uint32_t JsonReader::Hex4(std::size_t at) const {
  if (at + 4 > text_.size()) FailAt(at, "not valid JSON: \\u needs four hexadecimal digits");
  std::uint32_t v = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text_[i];
    v <<= 4;
    if (IsDigit(c))
      v |= static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<std::uint32_t>(c - 'A' + 10);
    else
      FailAt(i, "not valid JSON: \\u needs four hexadecimal digits");
  }
  return v;
}

void JsonReader::ReadString(std::string& out) {
  if (Peek() != Type::String) Fail("a text is expected, found " + std::string(Describe(Peek())));
  ReadStringAt(out);
}

void JsonReader::ReadStringAt(std::string& out) { pos_ = ScanString(pos_, out); }

// It is const, so Path can rescan member names, and it returns the offset after the closing quote.
// Each pass copies a run of printable ASCII, then handles one quote, UTF-8 sequence, control byte
// or escape.
std::size_t JsonReader::ScanString(std::size_t pos, std::string& out) const {
  out.clear();
  const std::size_t start = pos++;
  const char* p = text_.data();
  const std::size_t n = text_.size();
  for (;;) {
    std::size_t run = pos;
    while (run < n) {
      const auto u = static_cast<unsigned char>(p[run]);
      if (u < 0x20 || u == '"' || u == '\\' || u >= 0x80) break;
      ++run;
    }
    out.append(p + pos, run - pos);
    pos = run;
    // Reported at the opening quote, where the unclosed text begins.
    if (pos >= n) FailAt(start, "not valid JSON: the text is not closed by a double quote");
    const auto u = static_cast<unsigned char>(p[pos]);
    if (u == '"') return pos + 1;
    // Non-ASCII bytes are validated one sequence at a time and copied unchanged.
    if (u >= 0x80) {
      const std::size_t len = Utf8Length(reinterpret_cast<const unsigned char*>(p + pos), n - pos);
      if (len == 0) FailAt(pos, "the text is not valid UTF-8 (byte " + std::to_string(u) + ")");
      out.append(p + pos, len);
      pos += len;
      continue;
    }
    if (u < 0x20)
      FailAt(pos, "not valid JSON: the control character " + CodePoint(u) +
                       " must be written as an escape (\\n, \\t, \\u00XX) inside a text");
    // An escape.
    if (pos + 1 >= n) FailAt(pos, "not valid JSON: the text is not closed by a double quote");
    const char e = p[pos + 1];
    pos += 2;
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out += e;
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        const std::size_t at = pos - 2;
        std::uint32_t cp = Hex4(pos);
        pos += 4;
        if (cp >= 0xDC00 && cp <= 0xDFFF) FailAt(at, "the escape " + CodePoint(cp) + " is a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (pos + 2 > n || p[pos] != '\\' || p[pos + 1] != 'u')
            FailAt(at, "the escape " + CodePoint(cp) + " is a high surrogate without its low one");
          const std::uint32_t low = Hex4(pos + 2);
          if (low < 0xDC00 || low > 0xDFFF)
            FailAt(at, "the escape " + CodePoint(cp) + " is a high surrogate without its low one");
          pos += 6;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        break;
      }
      default:
        // An escape letter outside printable ASCII is shown as "?".
        FailAt(pos - 2, std::string("not valid JSON: \\") + (static_cast<unsigned char>(e) >= 0x20 && static_cast<unsigned char>(e) < 0x7F ? std::string(1, e) : std::string("?")) +
                             " is no escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX are)");
    }
  }
}

// Scans the full JSON number syntax, so the message can show the whole number. Any fraction or
// exponent is refused, even "1.0". A lone "0" and "-0" pass, while "012" fails; "-42" reads 42 and
// then negates it.
std::int64_t JsonReader::ReadInteger() {
  const Type t = Peek();
  if (t != Type::Number) Fail("a whole number is expected, found " + std::string(Describe(t)));
  const std::size_t start = pos_;
  const bool negative = text_[pos_] == '-';
  if (negative) ++pos_;
  if (pos_ >= text_.size() || !IsDigit(text_[pos_])) FailAt(pos_, "not valid JSON: a digit is expected after \"-\"");
  if (text_[pos_] == '0' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))
    FailAt(start, "not valid JSON: a number may not start with 0");
  std::int64_t value = 0;
  int digits = 0;
  while (pos_ < text_.size() && IsDigit(text_[pos_])) {
    // Eighteen digits stay below the int64 limit of about 9.22e18, so value * 10 + digit cannot
    // overflow. Longer numbers are skipped to their end so the message shows them whole.
    if (++digits > 18) {
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      FailAt(start, "the number " + std::string(text_.substr(start, pos_ - start)) + " is too large");
    }
    value = value * 10 + (text_[pos_++] - '0');
  }
  bool whole = true;
  if (pos_ < text_.size() && text_[pos_] == '.') {
    whole = false;
    ++pos_;
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) FailAt(pos_, "not valid JSON: a digit is expected after \".\"");
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    whole = false;
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) FailAt(pos_, "not valid JSON: a digit is expected in the exponent");
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
  }
  if (!whole)
    FailAt(start, "a whole number is expected, found " + std::string(text_.substr(start, pos_ - start)));
  return negative ? -value : value;
}

// After the top-level value, only whitespace may remain.
void JsonReader::Finish() {
  SkipBlanks();
  if (pos_ < text_.size()) FailAt(pos_, "not valid JSON: " + Found() + " after the end of the document");
}

}  // namespace orv
