// Number-set texts read into the marks of a check list, and the texts written
// from partition sets; the two must agree on every set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/rules/NumberSet.h"
#include "model/T_Command_DEVICE.h"

namespace orv::rules {
namespace {

struct MarksCase {
  const char* text;
  int items;
  std::vector<bool> marks;
};

TEST(NumberSetMarks, ReadsElementsRangesAndStops) {
  const MarksCase cases[] = {
      {"1,3-4", 4, {true, false, true, true}},
      {"3-2", 4, {false, false, false, false}},
      {"5", 4, {false, false, false, false}},
      {"2", 4, {false, true, false, false}},
      {"", 4, {false, false, false, false}},
      {"1-4", 4, {true, true, true, true}},
      {"3-9", 4, {false, false, true, true}},    // only the items that exist
      {"1,,3", 4, {true, false, false, false}},  // reading stops at the empty element
      {"x,2", 4, {false, true, false, false}},   // a non-number is passed over
      {"0,4", 4, {false, false, false, true}},
      {"7", 1, {true}},  // a single item is marked by any text
      {"", 1, {false}},
      {"5,250", 250, {}},
  };
  for (const MarksCase& c : cases) {
    const std::vector<bool> got = NumberSetMarks(c.text, c.items);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(c.items)) << c.text;
    if (c.marks.empty()) {
      for (int i = 0; i < c.items; ++i) EXPECT_EQ(got[i], i + 1 == 5 || i + 1 == 250) << c.text << " item " << i + 1;
    } else {
      EXPECT_EQ(got, c.marks) << c.text;
    }
  }
}

TEST(NumberSetMarks, ReadsBackEveryPartitionSetText) {
  for (unsigned bits = 0; bits < 16; ++bits) {
    const PartitionSet set = static_cast<PartitionSet>(bits << 1);
    const std::vector<bool> marks = NumberSetMarks(PartitionSetText(set), kPartitions);
    for (int p = 1; p <= kPartitions; ++p) EXPECT_EQ(marks[p - 1], (set & (1u << p)) != 0) << PartitionSetText(set);
  }
}

}  // namespace
}  // namespace orv::rules
