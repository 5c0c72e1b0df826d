// The schema of the JSON form, generated from the tables: valid JSON laid out
// as the export is, one entry per item, and number patterns that match
// exactly the numbers of their range.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "format/ConfigSchema.h"
#include "model/CommandTable.h"
#include "model/ItemFields.h"

namespace orv {
namespace {

// Each pattern is tried against the decimal text of every number from 0 to 1100, so both edges of
// every range, and the numbers just past them, are covered.
TEST(ConfigSchema, NumberRangePatternsMatchExactlyTheirRange) {
  // Ranges are chosen to cross one-, two-, three- and four-digit lengths and to start on digits
  // other than 1.
  const std::pair<int, int> ranges[] = {{1, 2}, {1, 4}, {1, 9}, {1, 250}, {0, 9}, {5, 123}, {10, 99}, {1, 1000}, {37, 642}};
  for (const auto& [low, high] : ranges) {
    const std::string pattern = NumberRangePattern(low, high);
    SCOPED_TRACE(pattern);
    const std::regex re(pattern, std::regex::ECMAScript);
    for (int n = 0; n <= 1100; ++n) {
      // regex_search is used, not regex_match, so a number must match only when it is inside the
      // range; a pattern that matched part of the text would fail here.
      ASSERT_EQ(std::regex_search(std::to_string(n), re), n >= low && n <= high) << n;
      // A leading zero must never match, not even "00" in the range 0 to 9.
      ASSERT_FALSE(std::regex_search("0" + std::to_string(n), re)) << n;
      // Trailing text must never match either, so the pattern has to be anchored at both ends.
      ASSERT_FALSE(std::regex_search(std::to_string(n) + "x", re)) << n;
    }
  }
}

TEST(ConfigSchema, EveryItemAndFieldIsDescribed) {
  // The schema text is generated and then parsed; its layout must match nlohmann's dump with
  // two-space indent plus a final newline.
  const std::string text = ConfigurationSchema();
  const nlohmann::ordered_json schema = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(schema.dump(2) + "\n", text);
  EXPECT_EQ(schema["$schema"], "https://json-schema.org/draft/2020-12/schema");
  EXPECT_EQ(schema["properties"]["version"]["const"], 2);
  const auto& items = schema["properties"]["items"]["properties"];
  int codes = 0;
  // Rows with an empty code have no entry in the JSON form and are skipped; codes counts the rest.
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    if (r.Code.empty()) continue;
    ++codes;
    SCOPED_TRACE(std::string(r.Code));
    ASSERT_TRUE(items.contains(r.Code));
    // For an array item, the schema of each element sits under the item's additionalProperties,
    // because the element keys are numbers.
    const auto& element = r.IsArray() ? items[r.Code]["additionalProperties"] : items[r.Code];
    EXPECT_EQ(element["additionalProperties"], false);
    const ItemFields& fields = FieldsOf(row);
    // The element must describe exactly as many fields as the item's field table holds.
    EXPECT_EQ(element["properties"].size(), fields.Count);
    for (int i = 0; i < fields.Count; ++i) {
      const ItemField& f = fields.Fields[i];
      const auto& field = element["properties"][f.Name];
      if (f.Form == FieldForm::Number) {
        EXPECT_EQ(field["minimum"], f.Min);
        EXPECT_EQ(field["maximum"], f.Max);
      } else if (f.Form == FieldForm::List) {
        EXPECT_EQ(field["items"]["maximum"], f.Max);
        EXPECT_EQ(field["maxItems"], kListPositions);
      } else if (f.Form != FieldForm::KeyType) {
        EXPECT_EQ(field["type"], "string");
      }
    }
  }
  // Together with the loop above, this means the schema holds one entry per coded row and nothing
  // more.
  EXPECT_EQ(items.size(), static_cast<std::size_t>(codes));
}

}  // namespace
}  // namespace orv
