// orvcfg-cli over enciphered files: decrypt's exact bytes, normalize and
// every exit code with its message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::CliRun;
using test::RunCli;

// gtest builds a new fixture for each TEST_F, so each test gets its own dir_ and the file names
// may repeat across tests.
class CryptoCli : public ::testing::Test {
 protected:
  // An enciphered file with the text under the typed key (cp1251).
  std::string Make(const std::string& name, const std::string& text, const std::string& typedKey,
                   const std::string& signature = "") {
    test::CryFileLayout layout = test::LayoutFor(text, typedKey, 30, '\x11');
    layout.signatureLine = signature;
    const std::string path = dir_ / name;
    test::WriteBytes(path, test::BuildCryFile(layout));
    // The path is returned so that a test can put Make straight into RunCli's argument list.
    return path;
  }

  test::TempFolder dir_;
};

// The exact standard error expected for a file whose signature line differs: 41 blanks before the
// quoted name, then a second line, each line ending in a single LF.
const std::string kSignatureError = "Ошибка контрольной сигнатуры файла конфигурации - файл не относится к устройству" +
                                    std::string(41, ' ') + "\"УОО ОРВЕЛА 4 IP/GPRS   \"\nПроверьте источник файла\n";
// The exact standard error expected, with exit 4, when the enciphered section has the wrong size.
const std::string kSizeError = "Ошибка размера файла конфигурации - файл не верный \nПроверьте источник файла\n";

TEST_F(CryptoCli, DecryptWritesTheStoredTextExactly) {
  // cp1251 letters, CR LF and a missing final line break all come out as stored.
  const std::string text = W("; Конфигурация\r\noa-Объект\r\nsn1-89001112233.1\r\n\r\nxx");
  // The key is passed with blanks around it, which are trimmed before use.
  const CliRun run = RunCli({"decrypt", Make("a.cry", text, "secret"), "--key", "  secret "});
  EXPECT_EQ(run.exit, 0) << run.err;
  // Standard output is the stored text byte for byte, including the empty line and the missing
  // final line break.
  EXPECT_EQ(run.out, text);
  EXPECT_EQ(run.err, "");
}

TEST_F(CryptoCli, CyrillicKeyIsUsedAsItsCp1251Bytes) {
  // The file is made with W of the phrase while the command line gets the phrase as typed, so
  // decrypt must turn the typed letters into the same bytes.
  const std::string path = Make("b.cry", "oa-NAME\r\n", W("Ключ Доступа"));
  EXPECT_EQ(RunCli({"decrypt", path, "--key", "Ключ Доступа"}).out, "oa-NAME\r\n");
  // Lower-case letters are different bytes, so the key fails with exit 5; letter case is not
  // folded.
  EXPECT_EQ(RunCli({"decrypt", path, "--key", "ключ доступа"}).exit, 5);
}

TEST_F(CryptoCli, NormalizeReadsEncipheredInputLikePlainInput) {
  const std::string text = test::ReadBytes(ORV_FIXTURES_DIR "/full.ini");
  T_Command_DEVICE device;
  LoadConfigurationText(device, text);
  const std::string expected = ConfigurationBytes(device);
  // Each case spelling of the .cry suffix sends the file through deciphering.
  for (const char* name : {"full.cry", "FULL.CRY", "full.Cry"}) {
    const CliRun run = RunCli({"normalize", Make(name, text, "k"), "--key", "k"});
    EXPECT_EQ(run.exit, 0) << name << run.err;
    EXPECT_EQ(run.out, expected) << name;
  }
  // A plain file ignores the key; a .cry is never read as plain text.
  const std::string plain = dir_ / "full.ini";
  test::WriteBytes(plain, text);
  EXPECT_EQ(RunCli({"normalize", plain, "--key", "k"}).out, expected);
  // A .cry holding no text still fails with exit 5 under the wrong key, because the file name, not
  // the content, decides that the file is deciphered.
  EXPECT_EQ(RunCli({"normalize", Make("plain.cry", "", "k"), "--key", "wrong"}).exit, 5);
}

TEST_F(CryptoCli, CheckReadsEncipheredInputLikePlainInput) {
  std::string text = test::ReadBytes(ORV_FIXTURES_DIR "/full.ini");
  const std::size_t password = text.find("\r\n!!-12345");
  ASSERT_NE(password, std::string::npos);
  // The replacement is as long as the 10 bytes it replaces, so only the password's value changes.
  text.replace(password, 10, "\r\n!!-123  ");  // too short: one check fails
  const std::string plain = dir_ / "full.ini";
  test::WriteBytes(plain, text);
  const CliRun fromPlain = RunCli({"check", plain});
  const CliRun fromCry = RunCli({"check", Make("full.cry", text, "k"), "--key", "k"});
  EXPECT_EQ(fromPlain.exit, 1);
  EXPECT_EQ(fromCry.exit, fromPlain.exit);
  EXPECT_EQ(fromCry.out, fromPlain.out);
  // Reuses the full.cry written above; the key differs only in case, so reading fails with exit 5
  // before any check.
  EXPECT_EQ(RunCli({"check", dir_ / "full.cry", "--key", "K"}).exit, 5);
}

TEST_F(CryptoCli, FailuresGiveTheirExitCodeAndMessage) {
  const std::string good = Make("good.cry", "oa-NAME\r\n", "key");
  const std::string other = Make("other.cry", "oa-NAME\r\n", "key", "ANOTHER DEVICE");
  const std::string bad = dir_ / "size.cry";
  // Three extra bytes leave the section short of a whole number of blocks, which gives exit 4.
  test::WriteBytes(bad, test::ReadBytes(good) + "abc");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int exit;
    // With an empty err, the message must be exactly one line ending in its only LF, as tested
    // below.
    std::string err;  // exact, or empty to check only that there is one line
  } cases[] = {
      {"another device", {"decrypt", other, "--key", "key"}, 3, kSignatureError},
      {"missing file",
       {"decrypt", dir_ / "none.cry", "--key", "key"},
       3,
       "orvcfg-cli: cannot read " + (dir_ / "none.cry") + ": No such file or directory\n"},
      {"section size", {"decrypt", bad, "--key", "key"}, 4, kSizeError},
      {"section size, normalize", {"normalize", bad, "--key", "key"}, 4, kSizeError},
      {"wrong key", {"decrypt", good, "--key", "kez"}, 5, "(текущий ключ не верный)\n"},
      {"wrong key, normalize", {"normalize", good, "--key", "KEY"}, 5, "(текущий ключ не верный)\n"},
      {"blank key", {"decrypt", good, "--key", " \t "}, 6, ""},
      {"no key", {"decrypt", good}, 6, ""},
      {"no key, normalize", {"normalize", good}, 6, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit, c.exit) << c.name;
    // Every failure leaves standard output empty.
    EXPECT_EQ(run.out, "") << c.name;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err) << c.name;
    } else {
      EXPECT_FALSE(run.err.empty()) << c.name;
      // The first LF being the last byte proves the message is a single line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name;
    }
  }
}

TEST_F(CryptoCli, WrongUsage) {
  const std::string good = Make("good.cry", "oa-NAME\r\n", "key");
  // Six forms: no file, no file before --key, --key without a value, an extra argument, --key
  // given twice, and a key with a character outside cp1251.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"decrypt"},
                                             {"decrypt", "--key", "key"},
                                             {"decrypt", good, "--key"},
                                             {"decrypt", good, "extra", "--key", "k"},
                                             {"decrypt", good, "--key", "a", "--key", "b"},
                                             {"decrypt", good, "--key", "ключ✓"}}) {
    const CliRun run = RunCli(args);
    // All of these must give 2, never the key exits 5 or 6, and the argument count identifies the
    // failing case.
    EXPECT_EQ(run.exit, 2) << args.size();
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace orv
