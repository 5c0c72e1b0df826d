// The rules of the table of fields over whole configurations: a value longer
// than its field, a character its field's filter refuses, a list position out
// of range is reported by orvcfg-cli check and refused by set, naming the
// field and the rule; a value within them adds nothing.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "editor/rules/AllRules.h"
#include "editor/rules/FieldRules.h"
#include "editor/rules/FieldTable.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/CommandTable.h"
#include "model/Cp1251.h"
#include "support/CliRun.h"
#include "support/Devices.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

#ifndef _WIN32
using test::RunCliLine;
using test::ShellQuoted;
#endif

// A configuration that passes every check, and the same with some lines added (UTF-8).
const char* const kPassing = "ks1-secret\r\n!!-12345\r\n";

struct Case {
  const char* lines;      // config.ini lines added to kPassing, UTF-8
  const char* line;       // the finding's line of check: page, control, message, recommendation (UTF-8)
};

// Each case breaks one field rule; its finding is the only field finding.
[[maybe_unused]] const Case kCases[] = {
    {"ks1-Ключ№1«x»",
     "Общие\tE_Common_KEY\tЗначение поля «Ключ шифрования файла» содержит недопустимый символ \"№\" (позиция "
     "5).\tДопустимые символы: пробел, цифры, латинские и русские буквы."},
    {"ks2-Old_key#2-ё",
     "Общие\tE_Common_KEYOld\tЗначение поля «\"Старый\" ключ (для смены ключа)» содержит недопустимый символ \"#\" "
     "(позиция 8).\tДопустимые символы: пробел, цифры, латинские и русские буквы."},
    {"ks1-0123456789012345678901234567890123456789",
     "Общие\tE_Common_KEY\tЗначение поля «Ключ шифрования файла» длиннее допустимого: 40 знаков при наибольшей "
     "длине 32.\tЗначение может содержать не более 32 знаков."},
    {"ph2-+7999123456789012345678",
     "Общие\tE_Common_PhoneNumber2\tЗначение поля «Номер телефона SIM-карты №2» длиннее допустимого: 23 знаков при "
     "наибольшей длине 16.\tЗначение может содержать не более 16 знаков."},
    {"cb1-0.*100#A",
     "Общие\tE_Common_BalancePhone1\tЗначение поля «Код запроса баланса SIM-карты №1» содержит недопустимый символ "
     "\"A\" (позиция 6).\tДопустимые символы: цифры и знаки \"#\", \"*\", \"+\"."},
    {"sc-public_community_x",
     "Индикация\tE_SNMP_community\tЗначение поля «Сообщество» длиннее допустимого: 18 знаков при наибольшей длине "
     "16.\tЗначение может содержать не более 16 знаков."},
    {"la3-Склад номер 3",
     "Шлейфы\tSG_Shleifs\tЗначение поля «Псевдоним» (строка 3) длиннее допустимого: 13 знаков при наибольшей длине "
     "10.\tЗначение может содержать не более 10 знаков."},
    {"zn2-9",
     "Шлейфы\tSG_Shleifs\tПоле «Шлейфы раздела 2» содержит недопустимое значение 9.\tДопустимые значения: 1..4."},
    {"rz1-1,5",
     "Реле\tSG_Reles\tПоле «Разделы» (строка 1) содержит недопустимое значение 5.\tДопустимые значения: 1..4."},
    {"ua7-Иван Петров.000000000000",
     "Ключи\tSG_Keys\tЗначение поля «Пользователь» (строка 7) длиннее допустимого: 11 знаков при наибольшей длине "
     "10.\tЗначение может содержать не более 10 знаков."},
    {"ua8-Ив.0000000000AB", ""},
    {"uz250-1,9",
     "Ключи\tSG_Keys\tПоле «Разделы» (строка 250) содержит недопустимое значение 9.\tДопустимые значения: 1..4."},
    {"oa-Склад 5",
     "SMS\tE_SMS_Name\tЗначение поля «Псевдоним» содержит недопустимый символ \" \" (позиция 6).\tДопустимые "
     "символы: цифры, буквы и знаки с кодами от 41h до FFh, без пробела."},
    {"sn4-1.+7999ABC",
     "SMS\tSG_SMS\tЗначение поля «Номер телефона» (строка 4) содержит недопустимый символ \"A\" (позиция 6).\t"
     "Допустимые символы: цифры и знаки \"#\", \"*\", \"+\"."},
    {"su2-251.+79991234567",
     "SMS-К\tSG_SMSK\tПоле «Набор ключей» (строка 2) содержит недопустимое значение 251.\tДопустимые "
     "значения: 1..250."},
    {"dn9-1.12345678901234567",
     "GSM-дозвон\tSG_GSM\tЗначение поля «Номер телефона» (строка 9) длиннее допустимого: 17 знаков при наибольшей длине "
     "16.\tЗначение может содержать не более 16 знаков."},
    {"ga2-internet,operator,example,ru",
     "GPRS\tE_GPRS_APN2\tЗначение поля «APN-сервер SIM-карты №2» длиннее допустимого: 28 знаков при наибольшей "
     "длине 20.\tЗначение может содержать не более 20 знаков."},
    {"ws-0123456789012345678901234567890123",
     "LAN\tE_LAN_WiFi_Name\tЗначение поля «SSID» длиннее допустимого: 34 знаков при наибольшей длине 32."
     "\tЗначение может содержать не более 32 знаков."},
};

std::string PageCaptionUtf8(rules::PageId page) { return Cp1251ToUtf8(rules::PageCaption(page)); }

// The lines of check's output that come from field rules (their message starts so).
[[maybe_unused]] std::string FieldLines(const std::string& out) {
  std::string kept;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (line.find("\tЗначение поля «") != std::string::npos || line.find("\tПоле «") != std::string::npos)
      kept += line + "\n";
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return kept;
}

#ifndef _WIN32  // runs orvcfg-cli as a child (tests/support/CliRun)
TEST(FieldRules, CheckReportsEachBrokenFieldRuleAndSetRefusesIt) {
  test::TempFolder dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines);
    const std::string file = dir / "config.ini";
    test::WriteBytes(file, Utf8ToCp1251(std::string(kPassing) + c.lines + "\r\n"));
    const test::CliRun check = RunCliLine("check " + ShellQuoted(file));
    const std::string expected = *c.line ? std::string(c.line) + "\n" : "";
    EXPECT_EQ(FieldLines(check.out), expected);
    if (!*c.line) continue;
    EXPECT_EQ(check.exit, 1);

    // set refuses to create the value, printing the same finding, and writes nothing.
    test::WriteBytes(file, Utf8ToCp1251(kPassing));
    const test::CliRun set = RunCliLine("set " + ShellQuoted(file) + " " + ShellQuoted(c.lines));
    EXPECT_EQ(set.exit, 1);
    EXPECT_EQ(FieldLines(set.out), expected);
    EXPECT_EQ(test::ReadBytes(file), Utf8ToCp1251(kPassing));
  }
}

#endif

TEST(FieldRules, ValuesAtTheirLimitsPassAndThePassingFileStaysClean) {
  // Each value is as long as its field allows, of characters its filter admits.
  const std::string lines = std::string(kPassing) +
                            "ks1-Ключ key 0123456789 abcdefghijkl\r\n"  // 32
                            "ks2-ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\r\n"
                            "ph1-+#*0123456789012\r\n"
                            "la1-Шлейф_1234\r\n"
                            "zn1-1,2,3,4\r\n"
                            "ua1-!Директор1.0000000000AB\r\n"  // a mode mark and nine letters
                            "uz250-1,2,3,4\r\n"
                            "su9-1,250.+79990001122\r\n"
                            "sc-" + std::string(16, 'c') + "\r\n"
                            "ws-" + std::string(32, 'w') + "\r\n";
  T_Command_DEVICE d = test::FactoryDevice();
  LoadConfigurationText(d, Utf8ToCp1251(lines));
  const std::vector<rules::Failure> findings = rules::FieldRuleFindings(d);
  for (const rules::Failure& f : findings) ADD_FAILURE() << Cp1251ToUtf8(f.Message);
  EXPECT_TRUE(rules::FailingSubChecksOfAllPages(d).empty());
}

TEST(FieldRules, FindingsNameTheirFieldAndComeFirstInTheirPage) {
  T_Command_DEVICE d = test::PassingDevice();
  d.Set_pw("12345678");  // too long
  d.Set_cb1(1, 5);       // a balance period without a request code: the page's own rule
  d.Set_sn2(3, "12;");   // not from a file: the ";" would end the value
  const std::vector<rules::Failure> fields = rules::FieldRuleFindings(d);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].Check.Control, "SG_SMS");
  EXPECT_EQ(fields[0].Check.Row, 3);
  EXPECT_EQ(fields[0].Check.Column, 1);
  EXPECT_EQ(fields[1].Check.Control, "E_Common_Password");
  EXPECT_EQ(fields[1].Check.Row, -1);
  // In the Common page's list the field's finding comes before the page's own rule.
  std::vector<std::string> common;
  for (const rules::Failure& f : rules::FailingSubChecksOfAllPages(d))
    if (f.Check.Page == rules::PageId::Common) common.push_back(f.Check.Control);
  EXPECT_EQ(common, (std::vector<std::string>{"E_Common_Password", "E_Common_BalancePhone1"}));
}

TEST(FieldTable, RowsAreConsistentWithTheCommandTable) {
  std::set<std::pair<std::string, int>> controls;  // (control, column) once per page
  for (const rules::Field& f : rules::Fields()) {
    SCOPED_TRACE(std::string(f.Control));
    const CommandRow& row = CommandAt(f.Item);
    EXPECT_LE(row.IndexLow, f.ElementLow);
    EXPECT_LE(f.ElementLow, f.ElementHigh);
    EXPECT_LE(f.ElementHigh, row.IndexHigh);
    const ValueKind kind = f.Value == rules::RecordField::Number2 || f.Value == rules::RecordField::Text2
                               ? row.Kind2
                               : row.Kind1;
    switch (f.Value) {
      case rules::RecordField::Number1:
      case rules::RecordField::Number2: EXPECT_EQ(kind, ValueKind::Number); break;
      case rules::RecordField::Text1:
      case rules::RecordField::Text2: EXPECT_TRUE(kind == ValueKind::String || kind == ValueKind::Text); break;
      case rules::RecordField::List: EXPECT_EQ(kind, ValueKind::List); break;
    }
    for (int e = f.ElementLow; e <= f.ElementHigh; ++e) {
      // A server's address has two fields (its IP form and its name): FieldOf gives the first.
      const rules::Field* found = rules::FieldOf(f.Item, e, f.Value);
      ASSERT_NE(found, nullptr);
      EXPECT_TRUE(found == &f || found->Control.ends_with("_IP_Server"));
      if (!f.IsGrid()) {
        EXPECT_EQ(rules::FieldOfControl(f.Page, rules::ControlName(f, e)), &f);
        EXPECT_TRUE(controls.insert({PageCaptionUtf8(f.Page) + rules::ControlName(f, e), -1}).second);
      }
    }
    if (f.IsGrid()) {
      EXPECT_TRUE(controls.insert({PageCaptionUtf8(f.Page) + std::string(f.Control), f.Column}).second);
    }
    EXPECT_EQ(rules::Caption(f, f.ElementLow).find("{n}"), std::string::npos);
  }
}

// Every sub-check of every page names a control of a field of the table on
// its own page; a grid cell it points at is a column of that grid.
TEST(FieldTable, EveryCheckTargetIsAFieldOfItsPage) {
  int checked = 0;
  for (rules::PageId page : rules::kCheckOrder) {
    for (const rules::SubChecks* list : rules::ChecksOfPage(page)) {
      for (const rules::SubCheck& c : *list) {
        SCOPED_TRACE(PageCaptionUtf8(page) + " " + std::to_string(c.Number) + " " + c.Control);
        EXPECT_EQ(c.Page, page);
        const rules::Field* field = rules::FieldOfControl(page, c.Control);
        ASSERT_NE(field, nullptr);
        if (!field->IsGrid()) {
          EXPECT_EQ(c.Row, -1);
          EXPECT_EQ(c.Column, -1);
        } else {
          // A cell of a column of that grid; no row only for a column whose elements have none.
          const rules::Field* column = nullptr;
          for (const rules::Field& f : rules::Fields())
            if (f.Page == page && f.Control == field->Control && f.Column == c.Column) column = &f;
          ASSERT_NE(column, nullptr) << "column " << c.Column;
          if (column->RowPerElement) {
            EXPECT_GE(c.Row, 1);
            EXPECT_LE(c.Row, column->ElementHigh - column->ElementLow + 1);
          } else {
            EXPECT_EQ(c.Row, -1);
          }
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 500);  // the keys alone give 500
}

TEST(FieldTable, ControlOfNamesTheFieldOnItsPageOnly) {
  using rules::PageId;
  using rules::RecordField;
  struct Target {
    PageId page;
    int item, element;
    RecordField value;
    const char* control;  // nullptr: no field of that page shows it
  };
  const Target kTargets[] = {
      {PageId::GPRS, CMD_gs, 4, RecordField::Text1, "E_GPRS_IP_Server4"},
      {PageId::GPRS, CMD_gs, 6, RecordField::Number2, "E_GPRS_Port6"},
      {PageId::LAN, CMD_gs, 8, RecordField::Text1, "E_LAN_IP_Server2"},
      {PageId::LAN, CMD_gs, 9, RecordField::Number2, "E_LAN_Port3"},
      {PageId::Common, CMD_cb, 2, RecordField::Text2, "E_Common_BalancePhone2"},
      {PageId::PK4, CMD_gk, 3, RecordField::Text1, "E_PK4_Key3"},
      {PageId::Keys, CMD_uz, 250, RecordField::List, "SG_Keys"},
      {PageId::GPRS, CMD_gs, 7, RecordField::Text1, nullptr},   // a LAN server
      {PageId::LAN, CMD_gs, 1, RecordField::Number2, nullptr},  // a GPRS server
      {PageId::PK4, CMD_gk, 5, RecordField::Text1, nullptr},    // no fifth part
      {PageId::Common, CMD_pw, 0, RecordField::Number1, nullptr},
  };
  for (const Target& t : kTargets) {
    SCOPED_TRACE(std::to_string(t.item) + ":" + std::to_string(t.element));
    if (t.control == nullptr)
      EXPECT_THROW(rules::ControlOf(t.page, t.item, t.element, t.value), std::logic_error);
    else
      EXPECT_EQ(rules::ControlOf(t.page, t.item, t.element, t.value), t.control);
  }
}

// Every element of every item is shown by a field of some page, but the
// version, the read permission and the radio channel's two items, which no
// page shows: the device-changes window names the page of each from the table.
TEST(FieldTable, EveryItemAPageShowsHasAField) {
  const std::set<int> shownNowhere = {CMD_NONE, CMD_Orvella, CMD_fe, CMD_rf, CMD_rd};
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    if (r.Code.empty() || shownNowhere.count(row)) continue;
    for (int e = r.IndexLow; e <= r.IndexHigh; ++e) {
      SCOPED_TRACE(std::string(r.Code) + std::to_string(e));
      const rules::Field* f = rules::FieldOfElement(row, e);
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(f->Shows(row, e, f->Value));
    }
  }
  for (int row : shownNowhere) EXPECT_EQ(rules::FieldOfElement(row, CommandAt(row).IndexLow), nullptr);
}

}  // namespace
}  // namespace orv
