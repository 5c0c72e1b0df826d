/*
 * Tests the lexer TLexPipe. Each test loads a text with SetText and then calls NextLexeme in plain
 * mode or text mode, and compares the results with the expected kind, text and value. The table
 * test fixes how words, numbers, separators, comments, dollar signs and line ends split in each
 * mode. Later tests place a word end at every offset and blank runs of every length, and check NUL
 * bytes, repeated end of text, Unget across modes and number values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "format/TLexPipe.h"

namespace orv {
namespace {

using K = LexemeKind;

// A comparable snapshot of one lexeme, its kind and text; the defaulted == lets gtest compare
// whole vectors of them.
struct Lx {
  K kind;
  std::string text;
  bool operator==(const Lx&) const = default;
};

// Lets a failing EXPECT_EQ print each lexeme as its kind number and quoted text.
std::ostream& operator<<(std::ostream& os, const Lx& l) { return os << int(l.kind) << ":'" << l.text << "'"; }

// Lexes the whole text in one mode, up to and including the first EndOfText.
std::vector<Lx> Lex(const std::string& text, int mode) {
  TLexPipe lexer;
  lexer.SetText(text);
  std::vector<Lx> out;
  TLexema l;
  // The guard stops the test after 1000 lexemes if EndOfText never comes, instead of looping
  // forever.
  for (int guard = 0; guard < 1000; ++guard) {
    lexer.NextLexeme(mode, l);
    // Only words, numbers and line ends keep their text, so expectations such as Dot or Comma need
    // no text for the other kinds.
    const bool textual = l.kind == K::Word || l.kind == K::Number || l.kind == K::LineEnd;
    out.push_back({l.kind, textual ? std::string(l.text) : std::string()});
    if (l.kind == K::EndOfText) break;
  }
  return out;
}

constexpr int P = TLexPipe::kPlainMode;
constexpr int T = TLexPipe::kTextMode;
const Lx End{K::EndOfText, ""};
// Every expected line end carries the text "#10".
const Lx Eol{K::LineEnd, "#10"};
const Lx Dot{K::Dot, ""};
const Lx Dash{K::Dash, ""};
const Lx Comma{K::Comma, ""};
Lx Word(const char* t) { return {K::Word, t}; }
Lx Num(const char* t) { return {K::Number, t}; }

TEST(Lexer, Cases) {
  struct Case {
    const char* name;
    std::string text;
    int mode;
    std::vector<Lx> expected;
  };
  // The same "1,2-3.4" splits at comma, dash and dot in plain mode, but only at the dot in text
  // mode, where commas, dashes and blanks stay inside a word.
  const Case cases[] = {
      {"empty", "", P, {End}},
      {"code dash number", "xo-90\r\n", P, {Word("xo"), Dash, Num("90"), Eol, End}},
      {"six digits make a word", "123456", P, {Word("123456"), End}},
      {"five digits are a number", "12345", P, {Num("12345"), End}},
      {"a letter ends a number", "12ab", P, {Num("12"), Word("ab"), End}},
      {"text mode keeps leading blank", " Office.", T, {Word(" Office"), Dot, End}},
      {"comment to line end", "; comment\r\n", P, {Eol, End}},
      {"comment to end of text", "; comment", P, {End}},
      {"blank line gives two line ends", "\r\n", P, {Eol, Eol, End}},
      {"dollar is skipped", "a$b $ 1", P, {Word("a"), Word("b"), Num("1"), End}},
      {"separators in plain mode", "1,2-3.4", P, {Num("1"), Comma, Num("2"), Dash, Num("3"), Dot, Num("4"), End}},
      {"separators in text mode", "1,2-3.4", T, {Word("1,2-3"), Dot, Word("4"), End}},
      {"version text",
       "Config KTR7 soft v.3.0\r\n",
       T,
       {Word("Config KTR7 soft v"), Dot, Word("3"), Dot, Word("0"), Eol, End}},
      {"semicolon ends a word", "ab;x\r\nc", P, {Word("ab"), Eol, Word("c"), End}},
  };
  // SCOPED_TRACE tags each failure with the case name, since all cases share one EXPECT.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lex(c.text, c.mode), c.expected);
  }
}

// Words of text mode are scanned in blocks: the first end of a word ends it
// wherever it stands, across block boundaries and at the text's end.
TEST(Lexer, ATextWordEndsAtTheFirstOfItsEnds) {
  for (std::size_t at = 1; at < 50; ++at)
    for (const char stop : {'\r', '\n', '$', '.', ';'}) {
      std::string text;
      // Adds three-byte pieces until the text has at least 52 bytes, 18 pieces or 54 bytes, so
      // text[at + 1] exists for every `at` up to 49.
      for (std::size_t i = 0; text.size() < 52; ++i) text += i % 3 == 0 ? "Ab " : "  \xe0";
      // The word must be exactly the bytes before `at`, whichever end byte stands there.
      text[at] = stop;
      text[at + 1] = '.';  // a later end must not be taken
      TLexPipe lexer;
      lexer.SetText(text);
      TLexema l;
      lexer.NextLexeme(T, l);
      EXPECT_EQ(l.kind, K::Word) << at << " " << int(stop);
      EXPECT_EQ(l.text, text.substr(0, at)) << at << " " << int(stop);
    }
  // A text with no end byte at all comes back as one word of all 40 bytes.
  TLexPipe lexer;
  const std::string noEnd(40, 'w');
  lexer.SetText(noEnd);
  TLexema l;
  lexer.NextLexeme(T, l);
  EXPECT_EQ(l.text, noEnd);
}

// Runs of blanks are skipped in blocks: runs of every length up to a few
// blocks, between lexemes and before the end of the text.
TEST(Lexer, BlankRunsOfAnyLengthAreSkipped) {
  for (std::size_t n = 0; n < 50; ++n) {
    const std::string blanks(n, ' ');
    // "a " + blanks + "-" + blanks + CR LF gives two line ends, the same as the blank-line case of
    // the table.
    EXPECT_EQ(Lex("7" + blanks + "x" + blanks, P), (std::vector<Lx>{Num("7"), Word("x"), End})) << n;
    EXPECT_EQ(Lex("a " + blanks + "-" + blanks + "\r\n", P), (std::vector<Lx>{Word("a"), Dash, Eol, Eol, End})) << n;
  }
}

TEST(Lexer, NulByteIsAWordCharacterNotTheEnd) {
  // The explicit length of 6 keeps the embedded NUL, which must stay inside the word "a\0b".
  const std::string text("a\0b\r\nc", 6);
  const std::vector<Lx> expected{{K::Word, std::string("a\0b", 3)}, Eol, Word("c"), End};
  EXPECT_EQ(Lex(text, P), expected);
}

// After the end, every further call returns EndOfText again, so callers may read past the end.
TEST(Lexer, EndOfTextRepeats) {
  TLexPipe lexer;
  lexer.SetText("");
  TLexema l;
  for (int i = 0; i < 3; ++i) {
    lexer.NextLexeme(P, l);
    EXPECT_EQ(l.kind, K::EndOfText);
  }
}

// A lexeme given back by Unget is returned as it was read, even when the next call asks for
// another mode.
TEST(Lexer, UngetReturnsTheSameLexemeInAnyMode) {
  TLexPipe lexer;
  lexer.SetText("12 ab");
  TLexema l;
  lexer.NextLexeme(P, l);
  ASSERT_EQ(l.kind, K::Number);
  EXPECT_EQ(l.value, 12);
  lexer.Unget();
  lexer.NextLexeme(T, l);
  EXPECT_EQ(l.kind, K::Number);
  EXPECT_EQ(l.text, "12");
  lexer.NextLexeme(T, l);  // the give-back was used up: text mode reads on
  EXPECT_EQ(l.kind, K::Word);
  EXPECT_EQ(l.text, "ab");
}

// Leading zeros stay in the text but not in the value; 99999 is the largest five-digit number,
// since six digits make a word.
TEST(Lexer, NumberValue) {
  TLexPipe lexer;
  lexer.SetText("00042 99999");
  TLexema l;
  lexer.NextLexeme(P, l);
  EXPECT_EQ(l.value, 42);
  EXPECT_EQ(l.text, "00042");
  lexer.NextLexeme(P, l);
  EXPECT_EQ(l.value, 99999);
}

}  // namespace
}  // namespace orv
