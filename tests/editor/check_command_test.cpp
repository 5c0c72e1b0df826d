// orvcfg-cli check over real files: output lines, exit status, unreadable input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/Cp1251.h"
#include "support/CliRun.h"

namespace {

namespace fs = std::filesystem;

using orv::test::CliRun;
using orv::test::RunCli;

// Runs the check command through RunCli on files the fixture writes, and asserts both the exit
// status and the exact stdout. SetUp creates a folder named after the process id and TearDown
// removes it with everything in it. Write converts UTF-8 text to CP1251 bytes, writes it under
// that folder and returns the path. A file with findings gives status 1 and one tab-separated line
// per finding (page, control, message, recommendation). A passing file gives status 0 and no
// output, and a missing file or argument gives status 2.
class CheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from sharing or
    // removing each other's folder.
    dir_ = fs::temp_directory_path() / ("orv_check_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& utf8) {
    const fs::path p = dir_ / name;
    // Binary mode writes the "\r\n" line ends exactly as given, and the text is converted so the
    // file holds CP1251 bytes.
    std::ofstream(p, std::ios::binary) << orv::Utf8ToCp1251(utf8);
    return p.string();
  }
  fs::path dir_;
};

TEST_F(CheckCommand, PrintsOneTabSeparatedLinePerFailureInCheckAllOrder) {
  // The reader keeps out-of-range numbers out of a file, so a file can only
  // break the text rules: a short password, a period without a code, no key.
  const std::string file = Write("bad.ini", "!!-12\r\ncb2-5\r\n");
  const CliRun r = RunCli({"check", file});
  EXPECT_EQ(r.exit, 1);
  // The lines follow the order of the checks, not of the file: the balance line comes first
  // although the password line comes first in the file.
  EXPECT_EQ(r.out,
            "Общие\tE_Common_BalancePhone2\tНе заданы команды для выполнения контроля баланса\tПри установленном "
            "ненулевом периоде контроля баланса должна быть задана команды, соответсвтующая GSM-оператору, "
            "предоставившему SIM-карту\n"
            "Общие\tE_Common_Password\tПароль удаленного управления должен иметь длину 5 символов\tВведите 5 "
            "символов пароля управления\n"
            "Общие\tE_Common_KEY\tНе задан ключ шифрования файла конфигурации\tДля защиты информации в приборе "
            "следует задать ключ шифрования\n");
}

TEST_F(CheckCommand, ValidFileGivesNoOutputAndStatusZero) {
  // One line each supplies what the first test lacks: a key, a five-character password, and a
  // balance period with its request code.
  const std::string file = Write("good.ini", "ks1-secret\r\n!!-12345\r\ncb1-5.*100#\r\n");
  const CliRun r = RunCli({"check", file});
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out, "");
}

TEST_F(CheckCommand, HandEditedIdentifierAndKeyAreReported) {
  // Key and password are as in the passing file, so the only findings can come from the gi and gk2
  // values.
  const std::string file = Write("edited.ini",
                                 "ks1-secret\r\n!!-12345\r\ngi-0001000000020000000000030000004D00050000006F\r\n"
                                 "gk2-102A00000B00000\r\n");
  const CliRun r = RunCli({"check", file});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out,
            "IP/UDP\tE_PK4_Ident\tНедопустимое значение идентификатора прибора.\tИдентификатор должен состоять "
            "из 12 шестнадцатеричных цифр (0..9, A..F)\n"
            "IP/UDP\tE_PK4_Key2\tНедопустимое значение второй части ключа шифрации.\tКаждая часть ключа "
            "шифрации должна состоять из 16 шестнадцатеричных цифр (0..9, A..F)\n");
}

TEST_F(CheckCommand, UnreadableFileAndWrongUsageGiveStatusTwo) {
  // A file that cannot be read gives 2, which differs from the 1 of a file with findings.
  EXPECT_EQ(RunCli({"check", (dir_ / "missing.ini").string()}).exit, 2);
  // No file argument is a usage error with the same status.
  EXPECT_EQ(RunCli({"check"}).exit, 2);
}

}  // namespace
