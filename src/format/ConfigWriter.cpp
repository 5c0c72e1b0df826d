#include "format/ConfigWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orv {
namespace {

// "00" "01" ... "99": two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// A written line of the usual width with its CR LF.
constexpr std::size_t kLineBytes = kLineWidth + 2;

// Characters a line can need beyond its two texts: code and element number
// (16), five list values with commas (59), '.', a second number (11), the
// key name's padding (15) and CR LF.
constexpr std::size_t kLineRoom = 128;

int DigitCount(std::uint32_t u) {
  int n = 1;
  for (; u >= 10000; u /= 10000) n += 4;
  if (u >= 1000) return n + 3;
  if (u >= 100) return n + 2;
  return u >= 10 ? n + 1 : n;
}

char* PutAnyNumber(char* p, std::int32_t value) {
  std::uint32_t u = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *p++ = '-';
    u = 0u - u;
  }
  if (u < 10) {
    *p = static_cast<char>('0' + u);
    return p + 1;
  }
  char* const end = p + DigitCount(u);
  char* q = end;
  while (u >= 100) {
    q -= 2;
    std::memcpy(q, &kDigitPairs[2 * (u % 100)], 2);
    u /= 100;
  }
  if (u >= 10)
    std::memcpy(q - 2, &kDigitPairs[2 * u], 2);
  else
    q[-1] = static_cast<char>('0' + u);
  return end;
}

// Most numbers of a configuration are one digit.
inline char* PutNumber(char* p, std::int32_t value) {
  if (static_cast<std::uint32_t>(value) < 10) {
    *p = static_cast<char>('0' + value);
    return p + 1;
  }
  return PutAnyNumber(p, value);
}

// Copies s to p. Texts are mostly short: up to 16 characters are copied by
// two overlapping moves of a fixed size, without a call of memcpy.
inline char* Put(char* p, std::string_view s) {
  const char* from = s.data();
  const std::size_t n = s.size();
  if (n >= 8 && n <= 16) {
    std::memcpy(p, from, 8);
    std::memcpy(p + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(p, from, 4);
    std::memcpy(p + n - 4, from + n - 4, 4);
  } else if (n > 0 && n < 4) {
    p[0] = from[0];
    p[n / 2] = from[n / 2];
    p[n - 1] = from[n - 1];
  } else if (n > 16) {
    std::memcpy(p, from, n);
  }
  return p + n;
}

bool HasValues(const CommandRow& r) { return r.Kind1 != ValueKind::None || r.Kind2 != ValueKind::None; }

// The start of a line of an ordinary row: code, element number of an array
// item, '-' before the values.
char* PutPrefix(char* p, const CommandRow& r, int elementIndex) {
  p = Put(p, r.Code);
  if (!HasValues(r)) return p;
  if (r.IsArray()) p = PutNumber(p, elementIndex);
  *p++ = '-';
  return p;
}

// Five list values are written in straight code, the values in registers.
#if defined(__clang__)
#define ORV_UNROLL_LIST _Pragma("unroll 5")
#elif defined(__GNUC__)
#define ORV_UNROLL_LIST _Pragma("GCC unroll 5")
#else
#define ORV_UNROLL_LIST
#endif

// The non-zero values of a list, separated by commas.
char* PutAnyList(char* p, const T_Command& e) {
  bool first = true;
  for (int pos = 1; pos <= 5; ++pos) {
    const std::int32_t v = e.ListAt(pos);
    if (v == 0) continue;
    if (!first) *p++ = ',';
    p = PutNumber(p, v);
    first = false;
  }
  return p;
}

// The same, for a list of one-digit values (nearly all: partitions, loops),
// without a branch on which of them are 0: each value is written as digit
// and comma where the next value kept goes, so one not kept is written
// over. Blanks go over the last comma and what follows it (a line's end
// goes over them when the line is full).
inline char* PutList(char* p, const T_Command& e) {
  std::uint32_t v[5];
  bool digits = true;
  ORV_UNROLL_LIST
  for (int i = 0; i < 5; ++i) {
    v[i] = static_cast<std::uint32_t>(e.ListAt(i + 1));
    digits &= v[i] < 10;
  }
  if (!digits) return PutAnyList(p, e);
  std::size_t kept = 0;
  ORV_UNROLL_LIST
  for (int i = 0; i < 5; ++i) {
    p[2 * kept] = static_cast<char>('0' + v[i]);
    p[2 * kept + 1] = ',';
    kept += v[i] != 0;
  }
  if (kept == 0) {
    std::memcpy(p, "  ", 2);
    return p;
  }
  std::memcpy(p + 2 * kept - 1, "   ", 3);
  return p + 2 * kept - 1;
}

// The values of an ordinary row after the '-'.
char* PutValues(char* p, const CommandRow& r, const T_Command& e, const std::string& t1, const std::string& t2) {
  switch (r.Kind1) {
    case ValueKind::Number:
      if (!(r.Kind2 == ValueKind::String && t2.empty())) p = PutNumber(p, e.Number(1));
      break;
    case ValueKind::String:
    case ValueKind::Text:
      p = Put(p, t1);
      break;
    case ValueKind::List:
      p = PutList(p, e);
      break;
    case ValueKind::None:
      break;
  }
  switch (r.Kind2) {
    case ValueKind::Number: {
      const std::int32_t n = e.Number(2);
      if (n < r.Min2 || n > r.Max2) return p;
      *p++ = '.';
      p = PutNumber(p, n);
      break;
    }
    case ValueKind::String:
    case ValueKind::Text:
      *p++ = '.';
      p = Put(p, t2);
      break;
    default:
      break;
  }
  return p;
}

// The characters of s in reverse order, eight at a time.
inline char* PutReversed(char* p, const std::string& s) {
  const char* from = s.data() + s.size();
  std::size_t n = s.size();
  for (; n >= 8; n -= 8, p += 8) {
    from -= 8;
    std::uint64_t v;
    std::memcpy(&v, from, 8);
#if defined(__GNUC__)
    v = __builtin_bswap64(v);
#else
    v = (v >> 56) | ((v >> 40) & 0xff00) | ((v >> 24) & 0xff0000) | ((v >> 8) & 0xff000000) |
        ((v & 0xff000000) << 8) | ((v & 0xff0000) << 24) | ((v & 0xff00) << 40) | (v << 56);
#endif
    std::memcpy(p, &v, 8);
  }
  if (n >= 4) {
    from -= 4;
    std::uint32_t v;
    std::memcpy(&v, from, 4);
#if defined(__GNUC__)
    v = __builtin_bswap32(v);
#else
    v = (v >> 24) | ((v >> 8) & 0xff00) | ((v & 0xff00) << 8) | (v << 24);
#endif
    std::memcpy(p, &v, 4);
    p += 4;
    n -= 4;
  }
  while (n-- > 0) *p++ = *--from;
  return p;
}

// A key's values after "uaNN-": the name, blanks up to column 15, '.', the
// code reversed. The line is laid out on blanks, so the padding is there.
inline char* PutKeyValues(char* line, char* p, const std::string& name, const std::string& code) {
  p = std::max(Put(p, name), line + 15);
  *p++ = '.';
  return PutReversed(p, code);
}

char* PutKeyPrefix(char* p, int key) {
  p = Put(p, "ua");
  if (key < 10) *p++ = '0';
  p = PutNumber(p, key);
  *p++ = '-';
  return p;
}

// A balance check's values after "cbN-": the request mode ('0' without a
// text), '.', the text.
char* PutBalanceValues(char* p, const T_Command& e, const std::string& text) {
  if (text.empty())
    *p++ = '0';
  else
    p = PutNumber(p, e.Number(1));
  *p++ = '.';
  return Put(p, text);
}

// The fixed start of every line the command table gives, worked out once:
// the code, the element number the row's position gives, '-', followed by
// blanks. It holds no value; the values are written on every call.
struct LinePrefix {
  std::array<char, 16> text;  // the prefix, then blanks
  std::uint8_t size;
};

struct LineLayouts {
  std::array<int, kCommandCount + 1> first{};  // index of each row's first element
  std::vector<LinePrefix> prefixes;            // per element, in table order
  std::size_t lines = 0;

  LineLayouts() {
    for (int row = 0; row < kCommandCount; ++row) {
      const CommandRow& r = CommandAt(row);
      first[row] = static_cast<int>(prefixes.size());
      for (int pos = 0; pos < r.ElementCount(); ++pos) {
        LinePrefix l;
        l.text.fill(' ');
        char* end = row == CMD_ua ? PutKeyPrefix(l.text.data(), pos + 1)
                                  : PutPrefix(l.text.data(), r, r.IndexLow + pos);
        l.size = static_cast<std::uint8_t>(end - l.text.data());
        prefixes.push_back(l);
      }
      if (!r.Code.empty()) lines += r.ElementCount();
    }
    first[kCommandCount] = static_cast<int>(prefixes.size());
  }

  int Count(int row) const { return first[row + 1] - first[row]; }
  const LinePrefix& At(int row, int pos) const { return prefixes[first[row] + pos]; }
};

const LineLayouts& Layouts() {
  static const LineLayouts layouts;
  return layouts;
}

// Asks for an element some lines ahead of its use: an element is twice the
// size of its line, and every row of elements is a block of its own.
inline void Prefetch(const T_Command* e) {
#if defined(__GNUC__)
  __builtin_prefetch(e);
  __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
#else
  (void)e;
#endif
}

constexpr int kPrefetchAhead = 4;

// The buffer the file is written into, filled with blanks: a line's padding
// is there before the line is written. It is sized for the table's lines and
// grows only when long texts outrun that room. The writing position is kept
// by the caller (in a register, not in this object).
struct Buffer {
  explicit Buffer(std::size_t size) : bytes(size, ' '), limit(bytes.data() + bytes.size()) {}

  // Room at p for one line with `texts` characters of text; returns p, or
  // the same position in the enlarged buffer.
  char* Room(char* p, std::size_t texts) {
    if (static_cast<std::size_t>(limit - p) >= kLineRoom + texts) return p;
    return Grow(p, kLineRoom + texts);
  }

  [[gnu::noinline]] char* Grow(char* p, std::size_t need) {
    const std::size_t used = static_cast<std::size_t>(p - bytes.data());
    bytes.resize(std::max(2 * bytes.size(), used + need), ' ');
    limit = bytes.data() + bytes.size();
    return bytes.data() + used;
  }

  std::string Take(char* end) {
    bytes.resize(static_cast<std::size_t>(end - bytes.data()));
    return std::move(bytes);
  }

  std::string bytes;
  char* limit;
};

// Starts a line at `line` (on blanks) with its prefix; returns where the
// values go.
char* StartLine(char* line, const LinePrefix& prefix) {
  std::memcpy(line, prefix.text.data(), prefix.text.size());
  return line + prefix.size;
}

// Ends the line at `line` whose values end at `end`: CR LF after the
// padding blanks, or right after a longer line. Returns where the next line
// starts.
char* EndLine(char* line, char* end) {
  char* const at = std::max(end, line + kLineWidth);
  std::memcpy(at, "\r\n", 2);
  return at + 2;
}

// The lines of an ordinary row from p, last element first for the file
// keys; returns where the next line starts.
char* WriteRow(Buffer& out, char* p, const T_Command_DEVICE& device, const LineLayouts& layouts, int row) {
  const CommandRow& r = CommandAt(row);
  const int count = device.ElementCount(row);
  if (count == 0) return p;
  const T_Command* elements = &device.ElementAt(row, 0);
  const LinePrefix* prefixes = layouts.Count(row) > 0 ? &layouts.At(row, 0) : nullptr;
  const int laidOut = layouts.Count(row);
  const bool values = HasValues(r), array = r.IsArray();
  const int low = r.IndexLow;
  // textRoom(e): the characters of text the element's line can hold.
  const auto lines = [&](auto textRoom, auto putValues) {
    const bool lastFirst = row == CMD_ks;
    for (int i = 0; i < count; ++i) {
      const int pos = lastFirst ? count - 1 - i : i;
      if (i + kPrefetchAhead < count) Prefetch(&elements[lastFirst ? pos - kPrefetchAhead : pos + kPrefetchAhead]);
      const T_Command& e = elements[pos];
      const int index = e.ElementIndex();
      if (index < 0) continue;
      p = out.Room(p, textRoom(e));
      char* v = pos < laidOut && (!array || index == low + pos) ? StartLine(p, prefixes[pos])
                                                                : PutPrefix(p, r, index);
      if (values) v = putValues(v, e);
      p = EndLine(p, v);
    }
  };
  // The lists (the partitions of every key) hold no text and have a loop
  // of their own.
  if (r.Kind1 == ValueKind::List && r.Kind2 == ValueKind::None)
    lines([](const T_Command&) { return std::size_t{0}; },
          [](char* v, const T_Command& e) { return PutList(v, e); });
  else
    lines([](const T_Command& e) { return e.Text(1).size() + e.Text(2).size(); },
          [&r](char* v, const T_Command& e) { return PutValues(v, r, e, e.Text(1), e.Text(2)); });
  return p;
}

char* WriteKeys(Buffer& out, char* p, const T_Command_DEVICE& device, const LineLayouts& layouts) {
  const int count = device.ElementCount(CMD_ua);
  if (count == 0) return p;
  const T_Command* elements = &device.ElementAt(CMD_ua, 0);
  const LinePrefix* prefixes = layouts.Count(CMD_ua) > 0 ? &layouts.At(CMD_ua, 0) : nullptr;
  const int laidOut = layouts.Count(CMD_ua);
  for (int key = 1; key <= count; ++key) {
    if (key + kPrefetchAhead <= count) Prefetch(&elements[key - 1 + kPrefetchAhead]);
    const T_Command& e = elements[key - 1];
    const std::string& name = e.Text(1);
    const std::string& code = e.Text(2);
    p = out.Room(p, name.size() + code.size());
    char* v = key <= laidOut ? StartLine(p, prefixes[key - 1]) : PutKeyPrefix(p, key);
    p = EndLine(p, PutKeyValues(p, v, name, code));
  }
  return p;
}

char* WriteBalances(Buffer& out, char* p, const T_Command_DEVICE& device, const LineLayouts& layouts) {
  const CommandRow& r = CommandAt(CMD_cb);
  const int count = device.ElementCount(CMD_cb);
  const int laidOut = layouts.Count(CMD_cb);
  for (int pos = 0; pos < count; ++pos) {
    const T_Command& e = device.ElementAt(CMD_cb, pos);
    const std::string& text = e.Text(2);
    p = out.Room(p, text.size());
    const int index = e.ElementIndex();
    char* v = pos < laidOut && index == r.IndexLow + pos ? StartLine(p, layouts.At(CMD_cb, pos))
                                                         : PutPrefix(p, r, index);
    p = EndLine(p, PutBalanceValues(v, e, text));
  }
  return p;
}

// The line of one element without padding, built by `put(begin)` in a
// buffer of blanks with room for `texts` characters of text.
template <typename Put>
std::string LineText(std::size_t texts, Put&& put) {
  std::string out(kLineRoom + texts, ' ');
  out.resize(static_cast<std::size_t>(put(out.data()) - out.data()));
  return out;
}

// The line the writer gives an element, in the order and with the special
// forms of the file; empty when it gives none.
std::string SpecialLine(const T_Command_DEVICE& device, int row, int position);

std::string OrdinaryLine(const T_Command_DEVICE& device, int row, int position) {
  const CommandRow& r = CommandAt(row);
  if (r.Code.empty()) return {};
  const T_Command& e = device.ElementAt(row, position);
  if (e.ElementIndex() < 0) return {};
  const std::string& t1 = e.Text(1);
  const std::string& t2 = e.Text(2);
  return LineText(t1.size() + t2.size(), [&](char* p) {
    p = PutPrefix(p, r, e.ElementIndex());
    return HasValues(r) ? PutValues(p, r, e, t1, t2) : p;
  });
}

std::string SpecialLine(const T_Command_DEVICE& device, int row, int position) {
  const T_Command& e = device.ElementAt(row, position);
  const std::string& t1 = e.Text(1);
  const std::string& t2 = e.Text(2);
  if (row == CMD_ua)
    return LineText(t1.size() + t2.size(),
                    [&](char* line) { return PutKeyValues(line, PutKeyPrefix(line, position + 1), t1, t2); });
  if (row == CMD_cb)
    return LineText(t2.size(), [&](char* p) {
      return PutBalanceValues(PutPrefix(p, CommandAt(CMD_cb), e.ElementIndex()), e, t2);
    });
  return OrdinaryLine(device, row, position);
}

bool InRange(const T_Command_DEVICE& device, int row, int position) {
  return row >= 0 && row < kCommandCount && position >= 0 && position < device.ElementCount(row);
}

}  // namespace

std::string FormatElementLine(const T_Command_DEVICE& device, int row, int position) {
  return InRange(device, row, position) ? OrdinaryLine(device, row, position) : std::string();
}

std::string ElementLine(const T_Command_DEVICE& device, int row, int position) {
  return InRange(device, row, position) ? SpecialLine(device, row, position) : std::string();
}

void WriteConfiguration(const T_Command_DEVICE& device, std::vector<std::string>& lines) {
  lines.reserve(lines.size() + Layouts().lines);
  const auto add = [&](int row, int pos) {
    std::string line = SpecialLine(device, row, pos);
    if (line.empty()) return;
    if (line.size() < kLineWidth) line.append(kLineWidth - line.size(), ' ');
    lines.push_back(std::move(line));
  };
  for (int row = 0; row < kCommandCount; ++row) {
    const int count = device.ElementCount(row);
    if (row == CMD_ks)
      for (int pos = count - 1; pos >= 0; --pos) add(row, pos);
    else
      for (int pos = 0; pos < count; ++pos) add(row, pos);
  }
}

std::string ConfigurationBytes(const T_Command_DEVICE& device) {
  const LineLayouts& layouts = Layouts();
  Buffer out(layouts.lines * kLineBytes + 16 * kLineRoom);
  char* p = out.bytes.data();
  for (int row = 0; row < kCommandCount; ++row) {
    if (row + 1 < kCommandCount && device.ElementCount(row + 1) > 0) Prefetch(&device.ElementAt(row + 1, 0));
    if (CommandAt(row).Code.empty()) continue;
    if (row == CMD_ua)
      p = WriteKeys(out, p, device, layouts);
    else if (row == CMD_cb)
      p = WriteBalances(out, p, device, layouts);
    else
      p = WriteRow(out, p, device, layouts, row);
  }
  return out.Take(p);
}

}  // namespace orv
