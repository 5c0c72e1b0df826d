// orvcfg-cli diff as a user runs it: lines or JSON on standard output, exit
// status 0 for equal and 1 for different configurations, the loading step's
// codes for input it cannot read.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/CryWriter.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using test::RunCliLine;
using test::ShellQuoted;

std::string FullPath() { return std::string(ORV_FIXTURES_DIR) + "/full.ini"; }

TEST(DiffCli, EqualConfigurationsGiveNothingAndExitZero) {
  test::TempFolder dir;
  const std::string full = test::ReadBytes(FullPath());
  // The same configuration written by hand: comments, blanks, other order.
  test::WriteBytes(dir / "messy.ini", "; copy\r\n" + full.substr(full.size() / 2) + "\r\n" +
                                          full.substr(0, full.size() / 2) + "\r\n  XO - 60 ; again\r\n");
  for (const std::string& other : {FullPath(), dir / "messy.ini"}) {
    SCOPED_TRACE(other);
    test::CliRun r = RunCliLine("diff " + ShellQuoted(FullPath()) + " " + ShellQuoted(other));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");
    r = RunCliLine("diff --json " + ShellQuoted(other) + " " + ShellQuoted(FullPath()));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::array());
  }
  // A file and its own normalize output.
  const test::CliRun n = RunCliLine("normalize " + ShellQuoted(dir / "messy.ini"));
  ASSERT_EQ(n.exit, 0);
  test::WriteBytes(dir / "normal.ini", n.out);
  EXPECT_EQ(RunCliLine("diff " + ShellQuoted(dir / "messy.ini") + " " + ShellQuoted(dir / "normal.ini")).exit, 0);
}

TEST(DiffCli, DifferencesAsLinesAndAsJson) {
  test::TempFolder dir;
  test::WriteBytes(dir / "b.ini", test::ReadBytes(FullPath()) + "xo-120\r\n" + Utf8ToCp1251("oa-Склад-4\r\n"));
  const std::string files = ShellQuoted(FullPath()) + " " + ShellQuoted(dir / "b.ini");
  test::CliRun r = RunCliLine("diff " + files);
  EXPECT_EQ(r.exit, 1) << r.err;
  EXPECT_EQ(r.out,
            "oa\tНаименование прибора\tСклад_3\tСклад-4\tSMS\tПсевдоним\n"
            "xo\tЗадержка на выход\t60\t120\tШлейфы\tЗадержка на выход\n");
  EXPECT_EQ(r.err, "");

  r = RunCliLine("diff " + files + " --json");
  EXPECT_EQ(r.exit, 1) << r.err;
  // The JSON form's paths, names and values.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"path": "items.oa", "item": "oa", "description": "Наименование прибора", "fields": ["name"],
     "old": {"name": "Склад_3"}, "new": {"name": "Склад-4"}, "page": "SMS", "caption": "Псевдоним"},
    {"path": "items.xo", "item": "xo", "description": "Задержка на выход", "fields": ["delay"],
     "old": {"delay": 60}, "new": {"delay": 120}, "page": "Шлейфы", "caption": "Задержка на выход"}])");
  EXPECT_EQ(nlohmann::json::parse(r.out), expected);
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out).dump(2) + "\n", r.out);

  // Elements by number, addresses with the window's dots, only the fields that differ named.
  test::WriteBytes(dir / "c.ini", test::ReadBytes(FullPath()) + "gs2-internet,example,org.10002\r\nsn3-1.+79991015838\r\n");
  r = RunCliLine("diff " + ShellQuoted(FullPath()) + " " + ShellQuoted(dir / "c.ini") + " --json");
  EXPECT_EQ(r.exit, 1) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  ASSERT_EQ(doc.size(), 2u) << r.out;
  EXPECT_EQ(doc[0]["path"], "items.sn.3");
  EXPECT_EQ(doc[0]["element"], 3);
  EXPECT_EQ(doc[0]["fields"], nlohmann::json::parse(R"(["type"])"));
  EXPECT_EQ(doc[0]["new"], nlohmann::json::parse(R"({"type": 1, "phone": "+79991015838"})"));
  EXPECT_EQ(doc[1]["path"], "items.gs.2");
  EXPECT_EQ(doc[1]["fields"], nlohmann::json::parse(R"(["address"])"));
  EXPECT_EQ(doc[1]["new"]["address"], "internet.example.org");
}

// The page and the captions of the fields showing the values that differ,
// from the table of fields; nothing for an element no page shows.
TEST(DiffCli, DifferencesNameTheirPageAndFields) {
  struct Case {
    const char* line;  // added to the full sample (UTF-8)
    const char* page;
    const char* caption;
  };
  const Case cases[] = {
      {"gs2-internet,example,org.10002", "GPRS", "Имя сервера №2"},  // a name stays a name
      {"gs2-10,0,0,5.10002", "GPRS", "IP-адрес сервера №2"},        // a name becomes an IP address
      {"gs8-pult,example,net.1234", "LAN", "UDP-порт сервера №2"},  // only the port differs
      {"gs8-10,0,0,1.1234", "LAN", "IP-адрес сервера №2 / UDP-порт сервера №2"},
      {"cb2-48.*111#", "Общие", "Код запроса баланса SIM-карты №2"},
      {"cb2-5.*102#", "Общие", "Период опроса баланса SIM-карты №2"},
      {"zn2-1,2", "Шлейфы", "Шлейфы раздела 2"},
      {"la2-X", "Шлейфы", "Псевдоним"},
      {"ua7-!Петров.", "Ключи", "Пользователь / Код управления"},
      {"rf-1", "", ""},
  };
  test::TempFolder dir;
  const std::string full = test::ReadBytes(FullPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::WriteBytes(dir / "b.ini", full + Utf8ToCp1251(c.line) + "\r\n");
    const std::string files = ShellQuoted(FullPath()) + " " + ShellQuoted(dir / "b.ini");
    test::CliRun r = RunCliLine("diff " + files);
    ASSERT_EQ(r.exit, 1) << r.err;
    const std::string tail = std::string("\t") + c.page + "\t" + c.caption + "\n";
    ASSERT_GT(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\t'), 5) << r.out;

    r = RunCliLine("diff --json " + files);
    ASSERT_EQ(r.exit, 1) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc.size(), 1u);
    if (*c.page == '\0') {
      EXPECT_FALSE(doc[0].contains("page"));
      EXPECT_FALSE(doc[0].contains("caption"));
    } else {
      EXPECT_EQ(doc[0]["page"], c.page);
      EXPECT_EQ(doc[0]["caption"], c.caption);
    }
  }
}

TEST(DiffCli, EncipheredInputsAreReadWithTheirKeysAndTheKeyFixUp) {
  test::TempFolder dir;
  // A configuration without a file key: loading it with the key that opened
  // it fills the key in, as the window does.
  const std::string plain = "xo-100\r\n";
  test::WriteBytes(dir / "a.cry", test::BuildCryFile(test::LayoutFor(plain, "first")));
  test::WriteBytes(dir / "b.cry", test::BuildCryFile(test::LayoutFor(plain, "second")));
  test::WriteBytes(dir / "keyed.ini", plain + "ks1-first\r\nks2-first\r\n");
  const std::string a = ShellQuoted(dir / "a.cry"), b = ShellQuoted(dir / "b.cry");

  EXPECT_EQ(RunCliLine("diff " + a + " " + ShellQuoted(dir / "keyed.ini") + " --key first").exit, 0);
  test::CliRun r = RunCliLine("diff " + a + " " + b + " --key first --key-b second");
  EXPECT_EQ(r.exit, 1) << r.err;
  EXPECT_EQ(r.out,
            "ks1\tключ шифрования файла\tfirst\tsecond\tОбщие\tКлюч шифрования файла\n"
            "ks2\tключ шифрования файла\tfirst\tsecond\tОбщие\t\"Старый\" ключ (для смены ключа)\n");
  // Without --key-b the second file is tried with the first one's key.
  EXPECT_EQ(RunCliLine("diff " + a + " " + a + " --key first").exit, 0);
  EXPECT_EQ(RunCliLine("diff " + a + " " + b + " --key first").exit, 5);
}

TEST(DiffCli, UnreadableInputAndWrongUsage) {
  test::TempFolder dir;
  test::WriteBytes(dir / "a.cry", test::BuildCryFile(test::LayoutFor("xo-100\r\n", "first")));
  const std::string full = ShellQuoted(FullPath());
  struct Case {
    std::string args;
    int status;
  };
  const Case cases[] = {
      {"diff " + full, 2},
      {"diff", 2},
      {"diff " + full + " " + full + " " + full, 2},
      {"diff " + full + " " + full + " --key", 2},
      {"diff " + full + " " + full + " --bogus", 2},
      {"diff " + full + " " + ShellQuoted(dir / "missing.ini"), 2},
      {"diff " + ShellQuoted(dir / "missing.ini") + " " + full, 2},
      {"diff " + full + " " + ShellQuoted(dir / "a.cry"), 6},
      {"diff " + full + " " + ShellQuoted(dir / "a.cry") + " --key-b wrong", 5},
      {"diff " + ShellQuoted(dir / "missing.cry") + " " + full + " --key x", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const test::CliRun r = RunCliLine(c.args);
    EXPECT_EQ(r.exit, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

}  // namespace
}  // namespace orv
