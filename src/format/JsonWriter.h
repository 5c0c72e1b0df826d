#pragma once
// JSON written straight into a string, laid out as nlohmann's dump(2) lays
// out the same document (two blanks per level, one member or item a line,
// "[]" and "{}" when empty), so that the output reads the same whichever
// wrote it. Building the library's tree first would cost ten times the
// reading of a configuration.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Cp1251.h"

namespace orv {

class JsonWriter {
 public:
  std::string text;

  void Open(char bracket) {
    text += bracket;
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) {
      text += '\n';
      Indent();
    }
    text += bracket;
    first_ = false;
  }
  // The start of a member or array item on a line of its own.
  void Item() {
    if (!first_) text += ',';
    text += '\n';
    Indent();
    first_ = false;
  }
  // A member's name (UTF-8) and the ": " after it.
  void Key(std::string_view utf8) {
    Item();
    Utf8(utf8);
    text += ": ";
  }
  void Number(std::int64_t n) {
    char buf[24];
    text.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
  }
  void Bool(bool b) { text += b ? "true" : "false"; }
  // A code page 1251 text as a JSON string: UTF-8, the unassigned byte 0x98
  // as U+0098.
  void String(std::string_view cp1251) { Quoted(cp1251, true); }
  // A UTF-8 text as a JSON string.
  void Utf8(std::string_view utf8) { Quoted(utf8, false); }

 private:
  void Quoted(std::string_view s, bool cp1251) {
    static const char kHex[] = "0123456789abcdef";
    text += '"';
    std::size_t run = 0;  // start of the bytes copied as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto u = static_cast<unsigned char>(s[i]);
      if (u >= 0x20 && u != '"' && u != '\\' && (u < 0x80 || !cp1251)) continue;
      text.append(s.substr(run, i - run));
      run = i + 1;
      switch (u) {
        case '"':
          text += "\\\"";
          break;
        case '\\':
          text += "\\\\";
          break;
        case '\b':
          text += "\\b";
          break;
        case '\f':
          text += "\\f";
          break;
        case '\n':
          text += "\\n";
          break;
        case '\r':
          text += "\\r";
          break;
        case '\t':
          text += "\\t";
          break;
        default:
          if (u < 0x20) {
            text += "\\u00";
            text += kHex[u >> 4];
            text += kHex[u & 15];
          } else {
            const char32_t cp = u == 0x98 ? char32_t(0x98) : Cp1251ToUnicode(u);
            if (cp < 0x800) {
              text += static_cast<char>(0xC0 | (cp >> 6));
            } else {
              text += static_cast<char>(0xE0 | (cp >> 12));
              text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            }
            text += static_cast<char>(0x80 | (cp & 0x3F));
          }
      }
    }
    text.append(s.substr(run));
    text += '"';
  }
  void Indent() { text.append(2 * depth_, ' '); }
  int depth_ = 0;
  bool first_ = true;
};

}  // namespace orv
