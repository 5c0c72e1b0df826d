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
#include "model/Cp1251.h"
#include "support/RandomConfig.h"

namespace orv {
namespace {

std::string FullText() {
  std::ifstream in(std::string(ORV_FIXTURES_DIR) + "/full.ini", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ImportBytes(const std::string& json) {
  T_Command_DEVICE d;
  std::string error;
  EXPECT_TRUE(ReadConfigurationJson(json, d, error)) << error;
  return ConfigurationBytes(d);
}

TEST(ConfigJson, TheFullSampleRoundTripsByteForByte) {
  T_Command_DEVICE full;
  LoadConfigurationText(full, FullText());
  const std::string json = ConfigurationJson(full);
  EXPECT_EQ(ImportBytes(json), ConfigurationBytes(full));
  EXPECT_EQ(ImportBytes(json), FullText());
  EXPECT_EQ(nlohmann::ordered_json::parse(json).dump(2) + "\n", json);

  // Items by code in table order, elements by number, the model's field names.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json);
  EXPECT_EQ(doc["format"], "orvcfg-configuration");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["items"].begin().key(), "Orvella");
  EXPECT_EQ(doc["items"]["Orvella"]["Text1"], "Config KTR7 soft v.3.0");
  EXPECT_EQ(doc["items"]["cm"], (nlohmann::ordered_json{{"Number1", 2}, {"Number2", 30}}));
  EXPECT_EQ(doc["items"]["fe"], nlohmann::ordered_json::object());
  EXPECT_EQ(doc["items"]["ks"]["1"]["Text1"], "Ключ2026");
  EXPECT_EQ(doc["items"]["sn"]["2"], (nlohmann::ordered_json{{"Number1", 2}, {"Text2", "+79991007919"}}));
  EXPECT_EQ(doc["items"]["rz"], (nlohmann::ordered_json{{"List", {1, 2, 0, 0, 0}}, {"ListCount", 2}}));
  EXPECT_EQ(doc["items"]["ua"].size(), 250u);
  EXPECT_EQ(doc["items"]["ua"]["2"]["Text2"], "BBED2CF3DFC8");
  EXPECT_EQ(doc["items"]["gs"]["1"], (nlohmann::ordered_json{{"Text1", "195,016,045,010"}, {"Number2", 10001}}));
}

TEST(ConfigJson, RandomConfigurationsRoundTripByteForByte) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const T_Command_DEVICE original = test::RandomConfig(seed).Make();
    const std::string json = ConfigurationJson(original);
    ASSERT_EQ(ImportBytes(json), ConfigurationBytes(original)) << "seed " << seed;
    // The document is valid UTF-8 JSON whatever bytes the texts hold, laid
    // out exactly as the library lays out the same document.
    ASSERT_TRUE(nlohmann::json::accept(json)) << "seed " << seed;
    ASSERT_TRUE(nlohmann::ordered_json::parse(json).dump(2) + "\n" == json) << "seed " << seed;
  }
}

TEST(ConfigJson, EveryByteOfATextSurvives) {
  T_Command_DEVICE d;
  d.ResetToDefaults();
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != '.' && b != ';' && b != '$' && b != '\r' && b != '\n' && b != ' ') all += static_cast<char>(b);
  d.Set_oa(all);
  d.Set_ws(all.substr(0, 100) + "." + all.substr(100));
  T_Command_DEVICE back;
  std::string error;
  ASSERT_TRUE(ReadConfigurationJson(ConfigurationJson(d), back, error)) << error;
  EXPECT_EQ(back.Get_oa(), all);
  EXPECT_EQ(ConfigurationBytes(back), ConfigurationBytes(d));
  EXPECT_NE(ConfigurationJson(d).find("\xC2\x98"), std::string::npos);  // U+0098
  EXPECT_EQ(nlohmann::ordered_json::parse(ConfigurationJson(d)).dump(2) + "\n", ConfigurationJson(d));
}

TEST(ConfigJson, APartialDocumentKeepsFactoryValuesElsewhere) {
  T_Command_DEVICE d;
  std::string error;
  ASSERT_TRUE(ReadConfigurationJson(R"({"items": {"xo": {"Number1": 120}, "ua": {"7": {"Text1": "Guard"}},
                                        "zn": {"2": {"List": [3]}}}})",
                                    d, error))
      << error;
  T_Command_DEVICE expected;
  expected.ResetToDefaults();
  expected.Set_xo(120);
  expected.SetKeyName(7, "Guard");
  expected.ElementAt(CMD_zn, 1).ClearList();
  expected.ElementAt(CMD_zn, 1).SetListAt(1, 3);
  EXPECT_EQ(ConfigurationBytes(d), ConfigurationBytes(expected));
  EXPECT_EQ(d.ElementAt(CMD_zn, 1).ListCount(), 1);
}

TEST(ConfigJson, DocumentsThatCannotBeHeldAreRefusedNamingThePlace) {
  struct Case {
    const char* json;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"items\": {", "not valid JSON"},
      {"[]", "an object is expected"},
      {"{}", "\"items\" is missing"},
      {R"({"items": {}, "extra": 1})", "extra: "},
      {R"({"format": "other", "items": {}})", "format: "},
      {R"({"version": 2, "items": {}})", "version: "},
      {R"({"items": {"qq": {}}})", "items.qq: no item has this code"},
      {R"({"items": {"xo": {"Text1": "a"}}})", "items.xo.Text1: the item has no such field"},
      {R"({"items": {"xo": {"Number1": "5"}}})", "items.xo.Number1: a whole number"},
      {R"({"items": {"xo": {"Number1": 1.5}}})", "items.xo.Number1: a whole number"},
      {R"({"items": {"xo": {"Number1": 4294967296}}})", "items.xo.Number1: the number is too large"},
      {R"({"items": {"xo": 5}})", "items.xo: an object"},
      {R"({"items": {"sn": {"10": {"Number1": 1}}}})", "items.sn.10: elements are numbered 1 to 9"},
      {R"({"items": {"sn": {"x": {}}}})", "items.sn.x: elements are numbered"},
      {R"({"items": {"sn": [1]}})", "items.sn: an object keyed by element number"},
      {R"({"items": {"zn": {"1": {"List": [1,2,3,4,5,6]}}}})", "items.zn.1.List: an array of at most five"},
      {R"({"items": {"oa": {"Text1": "中"}}})", "items.oa.Text1: the text has a character outside code page 1251"},
      // Values the file would give back changed.
      {R"({"items": {"xo": {"Number1": 500}}})", "items.xo: \"500\" cannot be written to config.ini as it is"},
      {R"({"items": {"oa": {"Text1": "a.b"}}})", "items.oa: \"a.b\" cannot be written"},
      {R"({"items": {"ua": {"3": {"Text2": "abc"}}}})", "it would read back as"},
      {R"({"items": {"Orvella": {"Text1": ""}}})", "items.Orvella: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    T_Command_DEVICE d;
    std::string error;
    EXPECT_FALSE(ReadConfigurationJson(c.json, d, error));
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace orv
