#pragma once
// A strict JSON reader (RFC 8259) that the caller pulls values from one by
// one, so that a document is checked and taken in a single pass without a
// tree built first. It keeps the path of the value being read
// (items.sn.3.phone) and every failure is a JsonError whose message names
// that path, the line and column, and what is wrong in plain words. Refused:
// a NUL byte anywhere, bytes that are not UTF-8, control characters inside
// strings, lone surrogates, leading zeros, and anything after the document.
// A UTF-8 byte order mark at the start is passed over.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A UTF-8 text quoted for a one-line message: in double quotes, with a
// double quote, a backslash and every control character as its JSON escape.
std::string QuotedForMessage(std::string_view utf8);

class JsonReader {
 public:
  enum class Type { Object, Array, String, Number, Boolean, Null };

  explicit JsonReader(std::string_view text);

  // The type of the next value (blanks skipped); fails at the end of the
  // text or on a byte that starts no value.
  Type Peek();

  // An object: Begin, then NextMember until it gives false (at "}"). The
  // member's name is in `name` and becomes the last step of the path until
  // the next member.
  // `expected` says what the value should be, for the message when it is
  // not an object ("an object keyed by element number").
  void BeginObject(std::string_view expected = "an object");
  bool NextMember(std::string& name);
  // An array: Begin, then NextItem until it gives false (at "]").
  void BeginArray(std::string_view expected = "an array");
  bool NextItem();

  // A string's characters, as UTF-8 with escapes resolved.
  void ReadString(std::string& out);
  // A whole number in 64 bits; a fraction, an exponent or more digits fail.
  std::int64_t ReadInteger();

  // Only blanks may follow the document.
  void Finish();

  // Fails with `what` at the value being read (after NextMember: at the
  // member's name).
  [[noreturn]] void Fail(std::string_view what) const;
  // Fails with `what` at member `member` of the object just read.
  [[noreturn]] void FailIn(std::string_view member, std::string_view what) const;
  // The path of the value being read: "items.sn.3.phone", "items.rz.partitions[2]".
  std::string Path() const;
  // A short quote of a value of this type, for messages ("a number", "an array").
  static std::string_view Describe(Type type);

 private:
  struct Step {
    std::size_t nameAt = 0;  // where the current member's name starts
    long index = -1;   // the current item's index
    bool array = false;
    bool named = false;  // a member's name has been read
    bool first = true;   // no member or item read yet
  };
  // Most calls find no blank at all: that test stays inline.
  void SkipBlanks() {
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return;
    SkipBlankRun();
  }
  void SkipBlankRun();
  void Push(bool array);
  void ReadStringAt(std::string& out);
  // Reads the string whose opening quote is at `at` into `out`; gives the
  // position after its closing quote.
  std::size_t ScanString(std::size_t at, std::string& out) const;
  std::string Found() const;
  [[noreturn]] void FailAt(std::size_t at, std::string_view what) const;
  void Expect(char c, std::string_view what);
  std::uint32_t Hex4(std::size_t at) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t valueStart_ = 0;  // where the value last peeked at starts
  std::vector<Step> path_;
  std::size_t depth_ = 0;  // steps in use (the vector keeps its names' storage)
};

}  // namespace orv
