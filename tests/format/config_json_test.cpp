// The JSON form of a configuration: export then import gives exactly the
// writer's bytes; a document config.ini cannot hold as it is is refused with
// a reason naming the place.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "format/ConfigJson.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "editor/rules/FieldRules.h"
#include "model/Cp1251.h"
#include "support/RandomConfig.h"

namespace orv {
namespace {

// Opens the fixture in binary mode so line ends reach the reader byte for byte and can be compared
// with the writer's output.
std::string FullText() {
  std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// EXPECT_TRUE does not stop the test, so a refused import still returns the bytes of whatever was
// read, and the caller's comparison then fails as well.
std::string ImportBytes(const std::string& json) {
  T_Command_DEVICE d;
  std::string error;
  EXPECT_TRUE(ReadConfigurationJson(json, d, error)) << error;
  return ConfigurationBytes(d);
}

// The fixture, read and then exported, must import back to exactly the fixture's own bytes.
TEST(ConfigJson, TheFullSampleRoundTripsByteForByte) {
  T_Command_DEVICE full;
  LoadConfigurationText(full, FullText());
  const std::string json = ConfigurationJson(full);
  EXPECT_EQ(ImportBytes(json), ConfigurationBytes(full));
  EXPECT_EQ(ImportBytes(json), FullText());
  // The export must be exactly what nlohmann's dump with two-space indent gives, plus one final
  // newline.
  EXPECT_EQ(nlohmann::ordered_json::parse(json).dump(2) + "\n", json);

  // Items by code in table order, elements by number, fields by meaning;
  // addresses and access points with the dots the window shows.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json);
  // The document's own members identify the format and its version; version 2 is the only one the
  // import accepts.
  EXPECT_EQ(doc["format"], "orvcfg-configuration");
  EXPECT_EQ(doc["version"], 2);
  EXPECT_EQ(doc["items"].begin().key(), "Orvella");
  EXPECT_EQ(doc["items"]["Orvella"]["version"], "Config KTR7 soft v.3.0");
  EXPECT_EQ(doc["items"]["cm"], (nlohmann::ordered_json{{"mode", 2}, {"returnDelay", 30}}));
  // An item that has no fields still appears, as an empty object.
  EXPECT_EQ(doc["items"]["fe"], nlohmann::ordered_json::object());
  EXPECT_EQ(doc["items"]["ks"]["1"]["key"], "Ключ2026");
  EXPECT_EQ(doc["items"]["sn"]["2"], (nlohmann::ordered_json{{"type", 2}, {"phone", "+79991007919"}}));
  EXPECT_EQ(doc["items"]["su"]["1"]["keys"], (nlohmann::ordered_json{31, 82, 129, 132, 244}));
  EXPECT_EQ(doc["items"]["ph"]["1"].begin().key(), "phone");
  // Lists hold only the positions in use: the fixture's "rz" gives [1, 2], with no empty entries.
  EXPECT_EQ(doc["items"]["rz"], (nlohmann::ordered_json{{"partitions", {1, 2}}}));
  EXPECT_EQ(doc["items"]["zn"]["2"], (nlohmann::ordered_json{{"loops", {3}}}));
  // Array items are keyed by element number as text, starting at "1", and all 250 key elements are
  // present.
  EXPECT_EQ(doc["items"]["ua"].size(), 250u);
  EXPECT_EQ(doc["items"]["ua"]["2"]["code"], "BBED2CF3DFC8");
  // The address keeps its leading zeros and its dots; the port is a separate number.
  EXPECT_EQ(doc["items"]["gs"]["1"], (nlohmann::ordered_json{{"address", "195.016.045.010"}, {"port", 10001}}));
  EXPECT_EQ(doc["items"]["ga"]["1"]["apn"], "internet.mts.ru");
  EXPECT_EQ(doc["items"]["ip"]["3"]["address"], "255.255.255.000");
}

// Each seed gives a different random configuration. All 200 must survive export and import without
// a single byte changing.
TEST(ConfigJson, RandomConfigurationsRoundTripByteForByte) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // The generator is asked to stay within the field rules, so the import has no grounds to
    // refuse.
    const T_Command_DEVICE original = test::RandomConfig(seed).WithinFieldRules().Make();
    const std::string json = ConfigurationJson(original);
    ASSERT_EQ(ImportBytes(json), ConfigurationBytes(original)) << "seed " << seed;
    // The document is valid UTF-8 JSON whatever bytes the texts hold, laid
    // out exactly as the library lays out the same document.
    ASSERT_TRUE(nlohmann::json::accept(json)) << "seed " << seed;
    ASSERT_TRUE(nlohmann::ordered_json::parse(json).dump(2) + "\n" == json) << "seed " << seed;
  }
}

// Whatever check finds against the window's field rules, import refuses,
// naming the value's JSON path; what it does not find, the export of a
// configuration within the rules, import takes.
TEST(ConfigJson, ImportRefusesEveryFieldRuleFindingOfCheck) {
  // Counts the seeds whose configuration the rule check finds fault with; only those seeds are
  // tested below.
  int refused = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // Without WithinFieldRules the random texts may break the window's rules.
    const T_Command_DEVICE original = test::RandomConfig(seed).Make();
    const std::vector<rules::Failure> findings = rules::FieldRuleFindings(original);
    T_Command_DEVICE d;
    std::string error;
    const bool taken = ReadConfigurationJson(ConfigurationJson(original), d, error);
    // A seed with no findings is passed over here, so what import does with its document is not
    // checked in this test.
    if (findings.empty()) continue;
    ++refused;
    EXPECT_FALSE(taken) << "seed " << seed;
    // rfind with position 0 is a prefix test: the error must begin with the JSON path under
    // "items.".
    EXPECT_EQ(error.rfind("items.", 0), 0u) << error;
  }
  // More than half of the 60 seeds must be refused, so the check is not met vacuously.
  EXPECT_GT(refused, 30);  // random texts break the rules often
}

// Every byte from 1 to 255 must reach a text and come back, except for the six left out of the
// loop below.
TEST(ConfigJson, EveryByteOfATextSurvives) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  std::string all;
  // Byte 0 and the six excluded characters are left out of the text.
  for (int b = 1; b < 256; ++b)
    if (b != '.' && b != ';' && b != '$' && b != '\r' && b != '\n' && b != ' ') all += static_cast<char>(b);
  // A server's name, shown with "." for its ",", and the version text, which
  // no field of the window limits.
  d.ElementAt(CMD_gs, 0).SetText(1, all);
  // One "." is inserted at offset 100, so the version text is one byte longer than all.
  d.ElementAt(CMD_Orvella, 0).SetText(1, all.substr(0, 100) + "." + all.substr(100));
  T_Command_DEVICE back;
  std::string error;
  ASSERT_TRUE(ReadConfigurationJson(ConfigurationJson(d), back, error)) << error;
  // The server name comes back as the same bytes, "," included, even though the window shows its
  // "," as ".".
  EXPECT_EQ(back.ElementAt(CMD_gs, 0).Text(1), all);
  EXPECT_EQ(ConfigurationBytes(back), ConfigurationBytes(d));
  // Byte 0x98 is exported as the character U+0098, written in UTF-8. The
  // TextsAreReadAsJsonDefinesThem test below reads U+0098 back as that same byte.
  EXPECT_NE(ConfigurationJson(d).find("\xC2\x98"), std::string::npos);  // U+0098
  EXPECT_EQ(nlohmann::ordered_json::parse(ConfigurationJson(d)).dump(2) + "\n", ConfigurationJson(d));
}

// Items, elements and fields not named in the document keep their factory values, so the import
// must equal the defaults with only the four named changes applied.
TEST(ConfigJson, APartialDocumentKeepsFactoryValuesElsewhere) {
  T_Command_DEVICE d;
  std::string error;
  ASSERT_TRUE(ReadConfigurationJson(R"({"items": {"xo": {"delay": 120}, "ua": {"7": {"name": "Guard"}},
                                        "zn": {"2": {"loops": [3]}}, "ga": {"2": {"apn": "internet.mts.ru"}}}})",
                                    d, error))
      << error;
  T_Command_DEVICE expected;
  expected.ResetToDefaults();
  // Fields are set through the model's own setters, so the comparison is made against the writer's
  // bytes rather than against JSON.
  expected.Set_xo(120);
  expected.SetKeyName(7, "Guard");
  // JSON element "2" is index 1 here. Its factory list is cleared first and then holds only 3, at
  // position 1, giving one entry in use.
  expected.ElementAt(CMD_zn, 1).ClearList();
  expected.ElementAt(CMD_zn, 1).SetListAt(1, 3);
  // The access point is stored with "," where the JSON shows ".": "internet.mts.ru" is stored as
  // "internet,mts,ru".
  expected.Set_ga(2, "internet,mts,ru");
  EXPECT_EQ(ConfigurationBytes(d), ConfigurationBytes(expected));
  // Compares the count of list entries in use, since bytes alone might not tell empty positions
  // apart.
  EXPECT_EQ(d.ElementAt(CMD_zn, 1).ListCount(), 1);
}

// Every refusal names the JSON path, says what is wrong in the tool's own
// words and, for a value, where it stands (line and column).
TEST(ConfigJson, DocumentsThatCannotBeHeldAreRefusedNamingThePlace) {
  // reasonPart is a substring of the expected error, so long messages can be matched by their
  // beginning.
  struct Case {
    std::string json;
    const char* reasonPart;
  };
  const Case cases[] = {
      // Not strict JSON.
      {"", "the document: the document ends where a value is expected (line 1, column 1)"},
      {"{\"items\": {", "items: not valid JSON: a member's name in double quotes is expected, found the end"},
      {"{\"items\": {}} x", "not valid JSON: \"x\" after the end of the document (line 1, column 15)"},
      {"{\"items\": {},}", "not valid JSON: a member's name in double quotes is expected, found \"}\""},
      {"{\"items\": {\"zn\": {\"1\": {\"loops\": [1,]}}}}", "items.zn.1.loops[1]: not valid JSON: \"]\" where a value"},
      {"{\"items\": {\"xo\": {\"delay\": 012}}}", "items.xo.delay: not valid JSON: a number may not start with 0"},
      {"{\"items\": {\"xo\": {\"delay\": tru}}}", "items.xo.delay: not valid JSON: \"t\" starts no value"},
      {"{'items': {}}", "the document: not valid JSON: a member's name in double quotes is expected, found \"'\""},
      {"{\"items\": {\"oa\": {\"name\": \"a\tb\"}}}", "items.oa.name: not valid JSON: the control character U+0009"},
      {"{\"items\": {\"oa\": {\"name\": \"\\x\"}}}", "items.oa.name: not valid JSON: \\x is no escape"},
      {"{\"items\": {\"oa\": {\"name\": \"\\ud800\"}}}", "items.oa.name: the escape U+D800 is a high surrogate without"},
      {"{\"items\": {\"oa\": {\"name\": \"\\udc00\"}}}", "items.oa.name: the escape U+DC00 is a lone low surrogate"},
      {"{\"items\": {\"oa\": {\"name\": \"\xC0\xAF\"}}}", "items.oa.name: the text is not valid UTF-8"},
      {"{\"items\": {\"oa\": {\"name\": \"\xED\xA0\x80\"}}}", "items.oa.name: the text is not valid UTF-8"},
      {"{\"items\": {\"oa\": {\"name\": \"abc", "items.oa.name: not valid JSON: the text is not closed"},
      // A NUL byte, inside a text or between values: the document does not end there.
      {std::string("{\"items\": {\"oa\": {\"name\": \"a\0b\"}}}", 34), "the document holds a NUL byte"},
      {std::string("{\"items\": {}}\0{\"x\": 1}", 22), "the document holds a NUL byte, which JSON text cannot hold (in a string it is written \\u0000) (line 1, column 14)"},
      // Names given twice: none of them is taken.
      {R"({"items": {}, "items": {}})", "items: the name is given twice in the same object"},
      {R"({"version": 2, "version": 2, "items": {}})", "version: the name is given twice"},
      {R"({"items": {"xo": {"delay": 60}, "xo": {"delay": 70}}})", "items.xo: the item is given twice"},
      {R"({"items": {"sn": {"3": {}, "3": {}}}})", "items.sn.3: the element is given twice"},
      {R"({"items": {"sn": {"3": {"phone": "1", "phone": "2"}}}})", "items.sn.3.phone: the field is given twice"},
      // The document's own members.
      {"[]", "the document: an object with \"format\", \"version\" and \"items\" is expected, found an array (line 1, column 1)"},
      {"{}", "the document: \"items\" is missing"},
      {R"({"items": {}, "extra": 1})", "extra: the document has no member of this name"},
      {R"({"format": "other", "items": {}})", "format: \"orvcfg-configuration\" is expected, found \"other\""},
      {R"({"version": 1, "items": {}})", "version: version 1 (fields named Number1, Text2 ...) is no longer read"},
      {R"({"version": 3, "items": {}})", "version: version 2 is expected, found 3"},
      {R"({"version": "2", "items": {}})", "version: a whole number is expected, found a text"},
      // Names and kinds.
      {R"({"items": {"qq": {}}})", "items.qq: no item has this code"},
      {R"({"items": {"xo": {"Number1": 90}}})", "items.xo.Number1: the item has no field of this name: its fields are \"delay\""},
      {R"({"items": {"fe": {"x": 1}}})", "items.fe.x: the item has no field of this name: the item has no fields"},
      {R"({"items": {"xo": {"delay": "5"}}})", "items.xo.delay: a whole number is expected, found a text"},
      {R"({"items": {"xo": {"delay": 1.5}}})", "items.xo.delay: a whole number is expected, found 1.5"},
      {R"({"items": {"xo": {"delay": 1e2}}})", "items.xo.delay: a whole number is expected, found 1e2"},
      {R"({"items": {"xo": {"delay": 12345678901234567890}}})", "items.xo.delay: the number 12345678901234567890 is too large"},
      {R"({"items": {"xo": 5}})", "items.xo: an object of fields (its fields are \"delay\") is expected, found a number"},
      {R"({"items": {"sn": {"10": {"type": 1}}}})", "items.sn.10: no such element: elements are numbered 1 to 9"},
      {R"({"items": {"sn": {"03": {}}}})", "items.sn.03: no such element"},
      {R"({"items": {"sn": {"x": {}}}})", "items.sn.x: no such element"},
      {R"({"items": {"sn": [1]}})", "items.sn: an object keyed by element number is expected, found an array"},
      {R"({"items": {"ua": {"1": {"name": null}}}})", "items.ua.1.name: a text is expected, found null"},
      {R"({"items": {"oa": {"name": "中"}}})", "items.oa.name: the text holds \"中\", a character that code page 1251 lacks"},
      {R"({"items": {"a.b": {}}})", "items[\"a.b\"]: no item has this code"},
      {R"({"items": {"a\nb": {}}})", "items[\"a\\nb\"]: no item has this code"},
      {R"({"format": "x\ty", "items": {}})", "format: \"orvcfg-configuration\" is expected, found \"x\\ty\""},
      {R"({"items": {"sn": {"1": {"phone": "1\u0001"}}}})", "items.sn.1.phone: \"\\u0001\" cannot be in a phone number"},
      // Beyond the rules of the field that shows the value.
      {R"({"items": {"xo": {"delay": 500}}})", "items.xo.delay: 500 is out of range: 1 to 180"},
      {R"({"items": {"cm": {"returnDelay": 0}}})", "items.cm.returnDelay: 0 is out of range: 1 to 120"},
      {R"({"items": {"rz": {"partitions": [1, 9]}}})", "items.rz.partitions[1]: 9 is out of range: 1 to 4"},
      {R"({"items": {"uz": {"5": {"partitions": [0]}}}})", "items.uz.5.partitions[0]: 0 is out of range: 1 to 4"},
      {R"({"items": {"su": {"2": {"keys": [1, 251]}}}})", "items.su.2.keys[1]: 251 is out of range: 1 to 250"},
      {R"({"items": {"zn": {"1": {"loops": [1, 2, 3, 4, 1, 2]}}}})", "items.zn.1.loops[4]: 1 is in the list twice"},
      {R"({"items": {"su": {"1": {"keys": [1, 2, 3, 4, 5, 6]}}}})", "items.su.1.keys[5]: a list holds at most five values"},
      {R"({"items": {"zn": {"1": {"loops": 3}}}})", "items.zn.1.loops: an array of at most five whole numbers is expected, found a number"},
      {R"({"items": {"sn": {"1": {"phone": "+7999ABC"}}}})", "items.sn.1.phone: \"A\" cannot be in a phone number"},
      {R"({"items": {"ph": {"2": {"phone": "8 999"}}}})", "items.ph.2.phone: \" \" cannot be in a phone number"},
      {R"({"items": {"ua": {"3": {"code": "abcdefabcdef"}}}})", "items.ua.3.code: a key code is twelve characters"},
      {R"({"items": {"ua": {"3": {"code": "0123"}}}})", "items.ua.3.code: a key code is twelve characters"},
      {R"({"items": {"ua": {"3": {"type": 3}}}})", "items.ua.3.type: 3 is out of range: 0 to 2"},
      {R"({"items": {"ua": {"3": {"name": "!Boss"}}}})", "items.ua.3.name: the name \"!Boss\" starts with a key type's mark"},
      {R"({"items": {"ga": {"1": {"apn": "internet,mts"}}}})", "items.ga.1.apn: the text holds \",\", which this field cannot hold"},
      {R"({"items": {"oa": {"name": "a.b"}}})", "items.oa.name: the text holds \".\", which ends the value in config.ini"},
      {R"({"items": {"ws": {"ssid": "a\nb"}}})", "items.ws.ssid: the text holds \"\\n\", a line break"},
      // Beyond the length limit of the window's field, or its form's filter.
      {R"({"items": {"!!": {"password": "123456"}}})", "items.!!.password: Значение поля «Пароль удаленного управления» длиннее допустимого: 6 знаков при наибольшей длине 5. Значение может содержать не более 5 знаков."},
      {R"({"items": {"ks": {"1": {"key": "0123456789012345678901234567890123456789"}}}})", "items.ks.1.key: Значение поля «Ключ шифрования файла» длиннее допустимого: 40 знаков"},
      {R"({"items": {"ph": {"1": {"phone": "+7999123456789012"}}}})", "items.ph.1.phone: Значение поля «Номер телефона SIM-карты №1» длиннее допустимого: 17 знаков"},
      {R"({"items": {"ga": {"2": {"apn": "internet.example.org.ru"}}}})", "items.ga.2.apn: Значение поля «APN-сервер SIM-карты №2» длиннее допустимого: 23 знаков"},
      {R"({"items": {"ua": {"5": {"type": 1, "name": "TenLetters"}}}})", "items.ua.5.name: Значение поля «Пользователь» (строка 5) длиннее допустимого: 11 знаков"},
      // Values config.ini ties together.
      {R"({"items": {"dn": {"4": {"type": 0, "phone": "123"}}}})", "items.dn.4: type 0 leaves no phone: config.ini drops it"},
      {R"({"items": {"dn": {"4": {"phone": "123"}}}})", "items.dn.4: type 0 leaves no phone"},
      {R"({"items": {"sn": {"4": {"type": 2}}}})", "items.sn.4: type 2 needs a phone: config.ini keeps it only beside one"},
      {R"({"items": {"cb": {"1": {"period": 5, "request": ""}}}})", "items.cb.1: period 5 needs a request"},
      // Values the file would give back changed.
      {R"({"items": {"Orvella": {"version": ""}}})", "items.Orvella.version: \"\" cannot be written to config.ini as it is"},
      {R"({"items": {"Orvella": {"version": " padded "}}})", "items.Orvella.version: \" padded \" cannot be written to config.ini as it is: it would read back as \"padded\""},
      {R"({"items": {"oa": {"name": "Склад 5"}}})", "items.oa.name: Значение поля «Псевдоним» содержит недопустимый символ \" \" (позиция 6). Допустимые символы: цифры, буквы"},
  };
  // For every case the import must return false. The error must contain the expected reason, carry
  // no trace of the JSON library's own exception text, and stay on a single line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    T_Command_DEVICE d;
    std::string error;
    EXPECT_FALSE(ReadConfigurationJson(c.json, d, error));
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A key's name and type make one stored text, in either order; a type given
// alone marks the factory key's empty name.
TEST(ConfigJson, AKeysTypeAndNameCombine) {
  // stored is the key element's text exactly as the model holds it, type mark included.
  struct Case {
    const char* element;
    const char* stored;
  };
  // A type of 1 prefixes "!" and 2 prefixes "*". A type of 0, or no type given, adds no mark, and
  // the order of the two fields in the object does not matter.
  const Case cases[] = {
      {R"({"type": 1, "name": "Boss"})", "!Boss"},
      {R"({"name": "Night", "type": 2})", "*Night"},
      {R"({"type": 2})", "*"},
      {R"({"name": "Anna"})", "Anna"},
      {R"({"type": 0, "name": "Anna"})", "Anna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    T_Command_DEVICE d;
    std::string error;
    // The case's fields are wrapped as element "4" of "ua", which is index 3 in ElementAt.
    ASSERT_TRUE(ReadConfigurationJson(std::string(R"({"items": {"ua": {"4": )") + c.element + "}}}", d, error))
        << error;
    const std::string stored = c.stored;
    EXPECT_EQ(d.ElementAt(CMD_ua, 3).Text(1), stored);
    // Back out as it came in.
    const auto doc = nlohmann::ordered_json::parse(ConfigurationJson(d));
    T_Command_DEVICE again;
    ASSERT_TRUE(ReadConfigurationJson(ConfigurationJson(d), again, error)) << error;
    EXPECT_EQ(again.ElementAt(CMD_ua, 3).Text(1), stored);
    // The exported type is derived from the stored mark: "!Boss" gives 1, "*" gives 2, and a text
    // with no mark, or an empty one, gives 0.
    EXPECT_EQ(doc["items"]["ua"]["4"]["type"], stored.empty() ? 0 : stored[0] == '!' ? 1 : stored[0] == '*' ? 2 : 0);
  }
}

// Escapes and characters outside the basic plane are read as JSON defines
// them; a BOM before the document is passed over.
TEST(ConfigJson, TextsAreReadAsJsonDefinesThem) {
  // stored is the cp1251 text expected in the version field after the import.
  struct Case {
    std::string json;
    std::string stored;  // cp1251
  };
  const Case cases[] = {
      {R"({"items": {"Orvella": {"version": "\u0410\u0431\u0432 \"q\" \\ \/ \t"}}})", Utf8ToCp1251("Абв \"q\" \\ / \t")},
      {"\xEF\xBB\xBF{\"items\": {\"Orvella\": {\"version\": \"\xD0\x81\"}}}", Utf8ToCp1251("Ё")},
      {R"({"items": {"Orvella": {"version": "a\u0000b"}}})", std::string("a\0b", 3)},
      {R"({"items": {"Orvella": {"version": "\u0098"}}})", "\x98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    T_Command_DEVICE d;
    std::string error;
    ASSERT_TRUE(ReadConfigurationJson(c.json, d, error)) << error;
    EXPECT_EQ(d.ElementAt(CMD_Orvella, 0).Text(1), c.stored);
  }
  // A character beyond the basic plane, as a pair of escapes or as UTF-8,
  // is read whole and refused by name.
  for (const std::string& json : {std::string(R"({"items": {"Orvella": {"version": "\ud83d\ude00"}}})"),
                                 std::string("{\"items\": {\"Orvella\": {\"version\": \"\xF0\x9F\x98\x80\"}}}")}) {
    T_Command_DEVICE d;
    std::string error;
    EXPECT_FALSE(ReadConfigurationJson(json, d, error));
    EXPECT_NE(error.find("items.Orvella.version: the text holds \"\xF0\x9F\x98\x80\""), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orv
