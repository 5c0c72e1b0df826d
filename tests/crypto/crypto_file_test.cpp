// Reading enciphered configuration files: layout, key, size and integrity
// rules, the read limit, the plain fields, and hostile files.

#include "crypto/CryptoFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "crypto/CryptoKey.h"
#include "model/Cp1251.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::BuildCryFile;
using test::CryFileLayout;

const std::string kKey = *PrepareCryptoKey("abc");

std::string SampleText() { return test::ReadBytes(ORV_FIXTURES_DIR "/full.ini"); }

CryFileLayout Layout(const std::string& text, std::size_t minFiller = 1) {
  return test::LayoutFor(text, "abc", minFiller, '\x5A');  // kKey's typed form
}

class CryptoFile : public ::testing::Test {
 protected:
  // Writes the bytes as a file and opens it with the key.
  CryLoadResult Open(const std::string& bytes, std::string_view key = kKey) {
    const std::string path = dir_ / "config.cry";
    test::WriteBytes(path, bytes);
    text_ = "left over";
    return LoadCryptoFile(path, key, text_);
  }
  test::TempFolder dir_;
  std::string text_;
};

TEST_F(CryptoFile, FullConfigurationComesBackByteForByte) {
  const std::string text = SampleText();
  EXPECT_EQ(Open(BuildCryFile(Layout(text))), CryLoadResult::kOk);
  EXPECT_EQ(text_, text);
}

TEST_F(CryptoFile, KeysAreTrimmedAndRepeatedBeforeUse) {
  const std::string file = BuildCryFile(Layout("sn1-89001112233.1\r\n"));
  const struct {
    const char* typed;
    CryLoadResult expected;
  } cases[] = {
      {"abc", CryLoadResult::kOk},      {"  abc\t", CryLoadResult::kOk},  // blanks around are ignored
      {"abcabc", CryLoadResult::kOk},                                     // repeats to the same 32 bytes
      {"ab c", CryLoadResult::kBadCrc},                                   // blanks inside count
      {"abd", CryLoadResult::kBadCrc},  {"ABC", CryLoadResult::kBadCrc},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(file, *PrepareCryptoKey(c.typed)), c.expected) << c.typed;
  EXPECT_EQ(text_, "");  // emptied by the failure

  // Beyond 32 bytes the key is not used at all.
  CryFileLayout layout = Layout("oa-NAME\r\n");
  layout.key = "0123456789abcdefghijABCDEFGHIJ!?";
  EXPECT_EQ(Open(BuildCryFile(layout), *PrepareCryptoKey(layout.key + "tail")), CryLoadResult::kOk);
}

TEST_F(CryptoFile, KeyShorterThan32BytesIsRefusedBeforeReading) {
  const std::string file = BuildCryFile(Layout("oa-NAME\r\n"));
  EXPECT_EQ(Open(file, kKey.substr(0, 31)), CryLoadResult::kShortKey);
  EXPECT_EQ(text_, "");
  EXPECT_EQ(Open(file, ""), CryLoadResult::kShortKey);
  std::string text = "x";
  EXPECT_EQ(LoadCryptoFile(dir_ / "missing.cry", "", text), CryLoadResult::kShortKey);
}

TEST_F(CryptoFile, SignatureLine) {
  const struct {
    const char* name;
    std::string line;
    std::string lineBreak;
    CryLoadResult expected;
  } cases[] = {
      {"as written", W("УОО Орвела 4 IP/GPRS"), "\r\n", CryLoadResult::kOk},
      {"lower case", W("уоо орвела 4 ip/gprs"), "\r\n", CryLoadResult::kOk},
      {"blanks and tabs around", W("  \tУОО ОРВЕЛА 4 IP/GPRS   "), "\r\n", CryLoadResult::kOk},
      {"LF only", W("УОО Орвела 4 IP/GPRS"), "\n", CryLoadResult::kOk},
      {"CR only", W("УОО Орвела 4 IP/GPRS"), "\r", CryLoadResult::kOk},
      {"several CR and LF", W("УОО Орвела 4 IP/GPRS"), "\r\n\r\n\n\n\r\r\n", CryLoadResult::kOk},
      {"another device", W("УОО Орвела 8 IP/GPRS"), "\r\n", CryLoadResult::kBadSignature},
      {"Latin look-alike letters", "YOO OPBELA 4 IP/GPRS", "\r\n", CryLoadResult::kBadSignature},
      {"blank inside changed", W("УОО  Орвела 4 IP/GPRS"), "\r\n", CryLoadResult::kBadSignature},
      {"no line break: the name runs into the fields", W("УОО Орвела 4 IP/GPRS"), "", CryLoadResult::kBadSignature},
  };
  for (const auto& c : cases) {
    CryFileLayout layout = Layout("oa-NAME\r\n");
    layout.signatureLine = c.line;
    layout.lineBreak = c.lineBreak;
    EXPECT_EQ(Open(BuildCryFile(layout)), c.expected) << c.name;
    EXPECT_EQ(text_, c.expected == CryLoadResult::kOk ? "oa-NAME\r\n" : "") << c.name;
  }
}

TEST_F(CryptoFile, AnotherDevicesFileIsNeverAWrongKey) {
  CryFileLayout layout = Layout("oa-NAME\r\n");
  layout.signatureLine = "ANOTHER DEVICE";
  EXPECT_EQ(Open(BuildCryFile(layout), *PrepareCryptoKey("not the key")), CryLoadResult::kBadSignature);
}

TEST_F(CryptoFile, SectionSizes) {
  const std::string good = BuildCryFile(Layout("oa-NAME\r\n"));
  const std::string head = W("УОО Орвела 4 IP/GPRS") + "\r\n";
  const std::string fields =
      "DEVICE0001"
      "0123456789AB";
  EXPECT_EQ(Open(good + "abc"), CryLoadResult::kBadSize);                         // 8k + 3
  EXPECT_EQ(Open(good.substr(0, good.size() - 1)), CryLoadResult::kBadSize);      // 8k - 1
  EXPECT_EQ(Open(head + fields), CryLoadResult::kBadSize);                        // empty section
  EXPECT_EQ(Open(head + fields.substr(0, 5)), CryLoadResult::kBadSize);           // ends inside the fields
  EXPECT_EQ(Open(head), CryLoadResult::kBadSize);                                 // ends after the line break
  EXPECT_EQ(Open(W("УОО Орвела 4 IP/GPRS")), CryLoadResult::kBadSize);            // the signature alone
  EXPECT_EQ(Open(head + fields + std::string(8, '\0')), CryLoadResult::kBadCrc);  // one block of anything
}

TEST_F(CryptoFile, EveryFillerLength) {
  // For each b, the shortest text that fills whole blocks, and one with a
  // full line more. When b = L - 3 the text is empty and its CRC is FF FF.
  for (std::size_t b = 1; b <= 255; ++b) {
    for (std::size_t extra : {0, 40}) {
      std::string text;
      while ((b + text.size() + 3) % 8 != 0 || text.size() < extra) text += static_cast<char>('A' + text.size() % 26);
      CryFileLayout layout = Layout(text);
      layout.filler.assign(b, static_cast<char>(b));
      if (text.empty()) {
        const std::string plain = test::PlainSection(layout);
        ASSERT_EQ(plain.size(), b + 3);
        EXPECT_EQ(plain.substr(b, 2), "\xFF\xFF");
      }
      std::string out = "left over";
      ASSERT_EQ(LoadCryptoBytes(BuildCryFile(layout), kKey, out), CryLoadResult::kOk) << "b = " << b;
      EXPECT_EQ(out, text) << "b = " << b;
    }
  }
}

TEST_F(CryptoFile, FillerLengthPastTheSection) {
  // b larger than the section: no text, so the stored CRC must be FF FF.
  CryFileLayout layout = Layout("");
  layout.filler = std::string(5, 'f');
  layout.fillerByte = 255;
  EXPECT_EQ(Open(BuildCryFile(layout)), CryLoadResult::kOk);
  EXPECT_EQ(text_, "");
  layout.crc = 0x1234;
  EXPECT_EQ(Open(BuildCryFile(layout)), CryLoadResult::kBadCrc);
}

TEST_F(CryptoFile, NoFillerChainsTheFirstByteToZero) {
  CryFileLayout layout = Layout("oa-DEVICE01\r\n", 0);
  ASSERT_TRUE(layout.filler.empty());
  EXPECT_EQ(Open(BuildCryFile(layout)), CryLoadResult::kOk);
  EXPECT_EQ(text_, "oa-DEVICE01\r\n");
  // A producer that chained the first byte to anything else changes that byte.
  layout.chainStart = 0x40;
  EXPECT_EQ(Open(BuildCryFile(layout)), CryLoadResult::kBadCrc);
}

TEST_F(CryptoFile, DamageAnywhereInTheSectionIsCaught) {
  const std::string text = SampleText().substr(0, 2000);
  const std::string good = BuildCryFile(Layout(text, 17));
  const std::size_t sectionStart = good.size() - test::PlainSection(Layout(text, 17)).size();
  std::mt19937 rng(4);
  for (int n = 0; n < 200; ++n) {
    std::string bad = good;
    const std::size_t at = sectionStart + rng() % (good.size() - sectionStart);
    bad[at] = static_cast<char>(bad[at] ^ (1 + rng() % 255));
    std::string out;
    const CryLoadResult rc = LoadCryptoBytes(bad, kKey, out);
    // A flipped byte in the filler block alone can leave the text intact.
    if (rc == CryLoadResult::kOk) {
      EXPECT_EQ(out, text) << "offset " << at;
    } else {
      EXPECT_EQ(rc, CryLoadResult::kBadCrc) << "offset " << at;
    }
  }
}

TEST_F(CryptoFile, OnlyTheFirst64001BytesCount) {
  // 20 signature bytes, 7 line-break bytes and 22 plain bytes leave a
  // section of 63952 bytes (7994 blocks) in a file of exactly 64001 bytes.
  CryFileLayout layout = Layout("");
  layout.lineBreak = "\r\n\r\n\r\n\n";
  layout.text = SampleText();
  while (layout.text.size() < 63849) layout.text += layout.text;
  layout.text.resize(63849);
  layout.filler.assign(100, 'f');
  const std::string file = BuildCryFile(layout);
  ASSERT_EQ(file.size(), kCryReadLimit);
  EXPECT_EQ(Open(file), CryLoadResult::kOk);
  EXPECT_EQ(text_, layout.text);
  // Whatever follows the limit is never read.
  EXPECT_EQ(Open(file + std::string(100000, '\xEE')), CryLoadResult::kOk);
  EXPECT_EQ(text_, layout.text);
  // One more block of filler: the file is read up to the limit, a block
  // short, and the shortened section fails the check.
  layout.filler.assign(108, 'f');
  ASSERT_EQ(BuildCryFile(layout).size(), kCryReadLimit + 8);
  EXPECT_EQ(Open(BuildCryFile(layout)), CryLoadResult::kBadCrc);
}

TEST_F(CryptoFile, UnreadableFilesAreToldApartWithTheirReason) {
  std::filesystem::create_directory(dir_ / "folder.cry");
#ifndef _WIN32
  // A pipe with nobody writing would block the opening forever.
  ASSERT_EQ(mkfifo((dir_ / "pipe.cry").c_str(), 0600), 0);
#endif
  const struct {
    const char* name;
    ReadFailure failure;
    int code;
  } cases[] = {
      {"missing.cry", ReadFailure::kSystem, ENOENT},
      {"folder.cry", ReadFailure::kSystem, EISDIR},
#ifndef _WIN32
      {"pipe.cry", ReadFailure::kNotRegular, 0},
#endif
  };
  for (const auto& c : cases) {
    std::string text = "x";
    ReadError error;
    EXPECT_EQ(LoadCryptoFile(dir_ / c.name, kKey, text, &error), CryLoadResult::kUnreadable) << c.name;
    EXPECT_EQ(text, "") << c.name;
    EXPECT_EQ(error.failure, c.failure) << c.name;
    EXPECT_EQ(error.code, c.code) << c.name;
    EXPECT_FALSE(ReadCryPlainFields(dir_ / c.name)) << c.name;
  }
  EXPECT_EQ(Open(""), CryLoadResult::kBadSignature);  // an empty file is readable: it names no device
}

TEST_F(CryptoFile, HostileFilesGiveAResult) {
  const std::string good = BuildCryFile(Layout(SampleText().substr(0, 300)));
  // Cut anywhere.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string out;
    const CryLoadResult rc = LoadCryptoBytes(std::string_view(good).substr(0, n), kKey, out);
    EXPECT_TRUE(rc == CryLoadResult::kBadSignature || rc == CryLoadResult::kBadSize || rc == CryLoadResult::kBadCrc)
        << n;
    EXPECT_EQ(out, "");
  }
  // Random bytes, with and without a good first line.
  std::mt19937 rng(99);
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(rng() % 300, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    if (n % 2) bytes = W("УОО Орвела 4 IP/GPRS\n") + bytes;
    std::string out;
    const CryLoadResult rc = LoadCryptoBytes(bytes, kKey, out);
    EXPECT_TRUE(rc >= CryLoadResult::kOk && rc <= CryLoadResult::kBadCrc && rc != CryLoadResult::kShortKey) << n;
    if (rc != CryLoadResult::kOk) {
      EXPECT_EQ(out, "");
    }
  }
  // A gigantic sparse file behind a good head: judged on its first 64001
  // bytes, whose section (64001 - 44 bytes) is not a whole number of blocks.
  const std::string path = dir_ / "huge.cry";
  test::WriteBytes(path, good);
  std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
  std::string out;
  EXPECT_EQ(LoadCryptoFile(path, kKey, out), CryLoadResult::kBadSize);
}

TEST_F(CryptoFile, PlainFieldsWithoutDeciphering) {
  CryFileLayout layout = Layout(SampleText());
  layout.signatureLine = W(" уоо орвела 4 ip/gprs ");
  layout.lineBreak = "\r\n\r\n";
  layout.deviceName = W("Объект 12 ");
  layout.identifier = "00AB00CD00EF";
  const std::string file = BuildCryFile(layout);
  const std::string path = dir_ / "list.cry";
  test::WriteBytes(path, file);

  const auto fields = ReadCryPlainFields(path);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->deviceName, layout.deviceName);
  EXPECT_EQ(fields->identifier, layout.identifier);
  const std::size_t headSize = layout.signatureLine.size() + layout.lineBreak.size() + 22;
  EXPECT_EQ(fields->bytesAfter, kCryHeadBytes - headSize);  // the rest of the file is not read
  EXPECT_EQ(ReadCryPlainFields(path, file.size() + 10)->bytesAfter, file.size() - headSize);

  EXPECT_FALSE(CryPlainFields(std::string_view(file).substr(0, headSize - 1)));  // 21 bytes only
  EXPECT_EQ(CryPlainFields(std::string_view(file).substr(0, headSize))->bytesAfter, 0u);
  EXPECT_FALSE(
      CryPlainFields("ANOTHER DEVICE\r\nDEVICE0001"
                     "0123456789AB........"));
  EXPECT_FALSE(ReadCryPlainFields(dir_ / "missing.cry"));
}

}  // namespace
}  // namespace orv
