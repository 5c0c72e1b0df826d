#include "format/ConfigWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "format/ByteWords.h"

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

// Stores the two characters c0 c1 at p with one move.
inline void PutPair(char* p, std::uint16_t pair) { std::memcpy(p, &pair, 2); }

// The two characters "d," of a one-digit value d as one 16-bit word, in
// memory order.
inline std::uint16_t DigitComma(std::uint32_t d) {
  const unsigned char pair[2] = {static_cast<unsigned char>('0' + d), ','};
  std::uint16_t w;
  std::memcpy(&w, pair, 2);
  return w;
}

// The same, for a list of values 0..7 (nearly all: partitions, loops),
// without a branch on which of them are 0: each value is written as digit
// and comma where the next value kept goes, so one not kept is written
// over. Blanks go over the last comma and what follows it (a line's end
// goes over them when the line is full). Returns nullptr, having written
// digits and commas, for a list with another value.
inline char* PutDigitList(char* p, const T_Command& e) {
  std::uint32_t v[5];
  std::uint32_t any = 0;
  ORV_UNROLL_LIST
  for (int i = 0; i < 5; ++i) {
    v[i] = static_cast<std::uint32_t>(e.ListAt(i + 1));
    any |= v[i];
  }
  if (any > 7) return nullptr;
  std::size_t kept = 0;
  ORV_UNROLL_LIST
  for (int i = 0; i < 5; ++i) {
    PutPair(p + 2 * kept, DigitComma(v[i]));
    kept += (v[i] + 7) >> 3;  // 1 when not 0
  }
  if (kept == 0) {
    std::memcpy(p, "  ", 2);
    return p;
  }
  std::memcpy(p + 2 * kept - 1, "   ", 3);
  return p + 2 * kept - 1;
}

inline char* PutList(char* p, const T_Command& e) {
  char* end = PutDigitList(p, e);
  return end ? end : PutAnyList(p, e);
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

// Copies the characters [from - sizeof(Word), from) to p in reverse order.
template <typename Word>
inline void PutWordReversed(char* p, const char* from) {
  Word v;
  std::memcpy(&v, from - sizeof(Word), sizeof(Word));
  v = Reversed(v);
  std::memcpy(p, &v, sizeof(Word));
}

// The characters of s in reverse order, eight at a time.
inline char* PutReversed(char* p, const std::string& s) {
  const char* from = s.data() + s.size();
  std::size_t n = s.size();
  if (n == 12) {  // a key code's usual 12 hex digits: two moves
    PutWordReversed<std::uint64_t>(p, from);
    PutWordReversed<std::uint32_t>(p + 8, from - 8);
    return p + 12;
  }
  for (; n >= 8; n -= 8, p += 8, from -= 8) PutWordReversed<std::uint64_t>(p, from);
  if (n >= 4) {
    PutWordReversed<std::uint32_t>(p, from);
    p += 4;
    from -= 4;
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

// The buffer the file is written into. It is sized for the table's lines
// plus some room; when long texts outrun that room, writing stops and starts
// again in a buffer sized for every text. The writing position is kept by
// the caller (in a register, not in this object).
struct Buffer {
  struct OutOfRoom {};

  // Room at p for one line with `texts` characters of text.
  void Room(const char* p, std::size_t texts) const {
    if (static_cast<std::size_t>(limit - p) < kLineRoom + texts) throw OutOfRoom{};
  }

  const char* limit;
};

inline void PrefetchElement(const T_Command* e) {
#if defined(__GNUC__)
  __builtin_prefetch(e);
  __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
#else
  (void)e;
#endif
}

[[gnu::noinline]] char* LongLineEnd(char* end) {
  std::memcpy(end, "\r\n", 2);
  return end + 2;
}

// Starts a line at `line` with its prefix (the buffer is blank beneath it);
// returns where the values go.
char* StartLine(char* line, const LinePrefix& prefix) {
  std::memcpy(line, prefix.text.data(), prefix.text.size());
  return line + prefix.size;
}

// Ends the line at `line` whose values end at `end`: CR LF after the
// padding blanks, or right after a longer line. Returns where the next line
// starts. A branch, not a conditional move: lines are nearly always of the
// usual width, so the next line's start is known before this line's values
// are written, and the lines are written side by side.
inline char* EndLine(char* line, char* end) {
  char* const at = line + kLineWidth;
  if (end <= at) [[likely]] {
    std::memcpy(at, "\r\n", 2);
    return at + 2;
  }
  return LongLineEnd(end);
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
  // The line of the element at pos.
  const auto line = [&](int pos) {
    const T_Command& e = elements[pos];
    const int index = e.ElementIndex();
    if (index < 0) return;
    const std::string& t1 = e.Text(1);
    const std::string& t2 = e.Text(2);
    out.Room(p, t1.size() + t2.size());
    char* v = pos < laidOut && (!array || index == low + pos) ? StartLine(p, prefixes[pos]) : PutPrefix(p, r, index);
    if (values) v = PutValues(v, r, e, t1, t2);
    p = EndLine(p, v);
  };
  if (row == CMD_ks) {  // the file keys, last first
    for (int pos = count - 1; pos >= 0; --pos) line(pos);
  } else if (r.Kind1 == ValueKind::List && r.Kind2 == ValueKind::None) {
    // The lists (the partitions of every key) hold no text, and a line of
    // one-digit values with its laid-out prefix fits the usual width: room
    // is asked for once for all of them, and again before any other line.
    out.Room(p, static_cast<std::size_t>(count) * kLineBytes);
    for (int pos = 0; pos < count; ++pos) {
      const T_Command& e = elements[pos];
      const int index = e.ElementIndex();
      if (pos < laidOut && index == low + pos)
        if (char* end = PutDigitList(StartLine(p, prefixes[pos]), e)) {
          p = EndLine(p, end);
          continue;
        }
      if (index < 0) continue;
      out.Room(p, static_cast<std::size_t>(count - pos) * kLineBytes);
      p = EndLine(p, PutAnyList(PutPrefix(p, r, index), e));
    }
  } else {
    for (int pos = 0; pos < count; ++pos) line(pos);
  }
  return p;
}

char* WriteKeys(Buffer& out, char* p, const T_Command_DEVICE& device, const LineLayouts& layouts) {
  const int count = device.ElementCount(CMD_ua);
  if (count == 0) return p;
  const T_Command* elements = &device.ElementAt(CMD_ua, 0);
  const LinePrefix* prefixes = layouts.Count(CMD_ua) > 0 ? &layouts.At(CMD_ua, 0) : nullptr;
  const int laidOut = layouts.Count(CMD_ua);
  for (int key = 1; key <= count; ++key) {
    const T_Command& e = elements[key - 1];
    const std::string& name = e.Text(1);
    const std::string& code = e.Text(2);
    out.Room(p, name.size() + code.size());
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
    out.Room(p, text.size());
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

// The line the writer gives an element, in the order and with the special
// forms of the file; empty when it gives none.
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

namespace {

// Writes every line into [begin, limit); returns the end of the last line.
char* WriteLines(char* begin, const char* limit, const T_Command_DEVICE& device, const LineLayouts& layouts) {
  Buffer out{limit};
  char* p = begin;
  for (int row = 0; row < kCommandCount; ++row) {
    // Every row's elements are a block of their own, which the processor
    // cannot see coming: the next row's first one is asked for ahead.
    if (row + 1 < kCommandCount && device.ElementCount(row + 1) > 0) PrefetchElement(&device.ElementAt(row + 1, 0));
    if (CommandAt(row).Code.empty()) continue;
    if (row == CMD_ua)
      p = WriteKeys(out, p, device, layouts);
    else if (row == CMD_cb)
      p = WriteBalances(out, p, device, layouts);
    else
      p = WriteRow(out, p, device, layouts, row);
  }
  return p;
}

// Room for every line with all of its texts.
std::size_t RoomForAllTexts(const T_Command_DEVICE& device) {
  std::size_t room = 0;
  for (int row = 0; row < kCommandCount; ++row)
    for (int pos = 0; pos < device.ElementCount(row); ++pos) {
      const T_Command& e = device.ElementAt(row, pos);
      room += kLineRoom + e.Text(1).size() + e.Text(2).size();
    }
  return room;
}

// Sets `bytes` to the characters write(begin, limit) gives in a buffer of
// `size` blanks (the lines' padding is there before their values), where
// write returns the end of what it wrote. Returns false, leaving `bytes`
// empty, when the buffer was too small.
template <typename Write>
bool WriteIntoBlanks(std::string& bytes, std::size_t size, Write&& write) {
  bytes.assign(size, ' ');
  std::size_t written = 0;
  try {
    written = static_cast<std::size_t>(write(bytes.data(), bytes.data() + size) - bytes.data());
  } catch (const Buffer::OutOfRoom&) {
  }
  bytes.resize(written);
  return written != 0;
}

}  // namespace

std::string ConfigurationBytes(const T_Command_DEVICE& device) {
  const LineLayouts& layouts = Layouts();
  const auto write = [&](char* begin, const char* limit) { return WriteLines(begin, limit, device, layouts); };
  std::string bytes;
  if (!WriteIntoBlanks(bytes, layouts.lines * kLineBytes + 16 * kLineRoom, write))
    WriteIntoBlanks(bytes, RoomForAllTexts(device), write);
  return bytes;
}

}  // namespace orv
