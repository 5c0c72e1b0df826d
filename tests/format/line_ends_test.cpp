// Line ends: a lone LF or a lone CR is read as the CR LF line end, so a file
// saved by an editor of another system reads as the same file with CR LF;
// a file with CR LF line ends only is read from its own bytes, untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"

namespace orv {
namespace {

std::string FullSample() {
  std::ifstream in(ORV_FIXTURES_DIR "/full.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every CR LF of the text replaced by `lineEnd`.
std::string WithLineEnds(const std::string& crlf, const std::string& lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf.compare(i, 2, "\r\n") == 0) {
      out += lineEnd;
      ++i;
    } else {
      out += crlf[i];
    }
  }
  return out;
}

std::string Normalized(const std::string& text) {
  T_Command_DEVICE device;
  LoadConfigurationText(device, text);
  return ConfigurationBytes(device);
}

TEST(LineEnds, BareLfAndBareCrVersionsOfTheFullSampleNormalizeToTheSampleItself) {
  const std::string sample = FullSample();
  ASSERT_GT(sample.size(), 20000u);
  ASSERT_EQ(Normalized(sample), sample);  // the sample is in the writer's own form
  for (const char* lineEnd : {"\n", "\r"}) {
    const std::string bare = WithLineEnds(sample, lineEnd);
    ASSERT_EQ(bare.find(std::string("\r\n")), std::string::npos);
    EXPECT_EQ(Normalized(bare), sample) << (lineEnd[0] == '\n' ? "LF" : "CR");
  }
}

TEST(LineEnds, MixedLineEndsReadAsTheirLines) {
  // Every other line with a bare LF, the rest with CR LF; a comment ends at a bare CR.
  const std::string sample = FullSample();
  std::string mixed;
  int line = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    if (sample.compare(i, 2, "\r\n") == 0) {
      mixed += (++line % 2) ? "\n" : "\r\n";
      ++i;
    } else {
      mixed += sample[i];
    }
  }
  EXPECT_EQ(Normalized(mixed), sample);
  EXPECT_EQ(Normalized("; a comment\rxo-120\rsn2-89001112233.3\r"),
            Normalized("; a comment\r\nxo-120\r\nsn2-89001112233.3\r\n"));
}

TEST(LineEnds, OnlyLoneLineEndBytesChange) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"no line end", "no line end"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"a\n\r\nb", "a\r\n\r\nb"},
      {"\n\r", "\r\n\r\n"},
      {"a\r", "a\r\n"},
      {"a\n\n", "a\r\n\r\n"},
      {std::string("x\0\ny", 4), std::string("x\0\r\ny", 5)},
  };
  for (const Case& c : cases) {
    std::string storage;
    EXPECT_EQ(std::string(WithCrLfLineEnds(c.in, storage)), c.out) << c.in;
  }
}

// Texts are checked in blocks: a pair or a lone byte at every place of the
// first blocks, block boundaries included, against the byte-by-byte rule.
TEST(LineEnds, EveryPlaceOfALoneLineEndIsFound) {
  const auto expected = [](const std::string& in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
        out += "\r\n";
        ++i;
      } else if (in[i] == '\r' || in[i] == '\n') {
        out += "\r\n";
      } else {
        out += in[i];
      }
    }
    return out;
  };
  for (const std::string background : {"a", "xy\r\n"})
    for (std::size_t at = 0; at < 80; ++at)
      for (const char* put : {"\r\n", "\r", "\n", "\n\r", "\r\r\n"}) {
        for (std::size_t size : {at + std::strlen(put), std::size_t{100}}) {
          std::string in;
          while (in.size() < std::max(size, at + std::strlen(put))) in += background;
          in.resize(std::max(size, at + std::strlen(put)));
          in.replace(at, std::strlen(put), put);
          std::string storage;
          EXPECT_EQ(std::string(WithCrLfLineEnds(in, storage)), expected(in)) << at << " " << size << " " << background;
        }
      }
}

TEST(LineEnds, ATextWithCrLfLineEndsOnlyIsReadFromItsOwnBytes) {
  for (const std::string& text : {FullSample(), std::string("a\r\nb\r\n"), std::string("no line end"), std::string()}) {
    std::string storage = "untouched";
    const std::string_view read = WithCrLfLineEnds(text, storage);
    EXPECT_EQ(read.data(), text.data());
    EXPECT_EQ(read.size(), text.size());
    EXPECT_EQ(storage, "untouched");
  }
}

}  // namespace
}  // namespace orv
