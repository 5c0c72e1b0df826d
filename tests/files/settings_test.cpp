/*
 * Checks that LoadSettings fills every value from its default when the store holds nothing, and
 * replaces each out-of-range mask kind with that element's own default. It also checks that
 * SaveSettings writes all fourteen values in one fixed order. MapStore stands in for the store:
 * reads come from its values map, and every write also appends the name to order.
 */
#include "files/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

namespace orv {
namespace {

// A store double that records what was written, and in which order.
class MapStore : public SettingsStore {
 public:
  // Booleans are held as the int 0 or 1, so each name maps either to an int or to a string.
  std::map<std::string, std::variant<int, std::string>> values;
  // Holds one entry per write, repeats included, so the test can compare the exact sequence
  // SaveSettings used.
  std::vector<std::string> order;

  bool Exists(const std::string& name) const override { return values.count(name) != 0; }
  // Throws if the name is absent (at) or holds a string (std::get); LoadSettings is expected to
  // ask Exists first.
  bool ReadBool(const std::string& name) const override { return std::get<int>(values.at(name)) != 0; }
  int ReadInt(const std::string& name) const override { return std::get<int>(values.at(name)); }
  std::string ReadString(const std::string& name) const override { return std::get<std::string>(values.at(name)); }
  void WriteBool(const std::string& name, bool v) override { Put(name, v ? 1 : 0); }
  void WriteInt(const std::string& name, int v) override { Put(name, v); }
  void WriteString(const std::string& name, const std::string& v) override { Put(name, v); }
  bool Flush() override { return true; }

 private:
  void Put(const std::string& name, std::variant<int, std::string> v) {
    values[name] = std::move(v);
    order.push_back(name);
  }
};

TEST(LoadSettings, AnEmptyStoreGivesTheDefaults) {
  const Settings s = LoadSettings(MapStore{});
  EXPECT_FALSE(s.HideHint);
  EXPECT_EQ(s.PortTM, 0);
  EXPECT_EQ(s.ListPathSave, "");
  EXPECT_FALSE(s.ListModeOpenSave);
  EXPECT_TRUE(s.MaskMode);
  EXPECT_EQ(s.MaskPref, "KTR7");
  EXPECT_EQ(s.MaskDelim1, "_");
  EXPECT_EQ(s.MaskDelim2, "_");
  EXPECT_EQ(s.MaskDelim3, "_");
  EXPECT_EQ(s.MaskSuff, "");
  EXPECT_EQ(s.MaskIdent, (std::array<int, 4>{1, 2, 3, 4}));
}

// A stored kind inside the accepted range, 0 and 4 included, is kept. Any other value falls back
// to the default for its position, which is 1, 2, 3 or 4; the other three elements are not
// affected.
TEST(LoadSettings, MaskKindsOutsideTheRangeGiveEachElementsDefault) {
  struct Case {
    int stored[4];
    std::array<int, 4> expected;
  };
  for (const Case& c :
       {Case{{0, 4, 4, 0}, {0, 4, 4, 0}}, Case{{7, 7, 7, 7}, {1, 2, 3, 4}}, Case{{-1, 5, 0, 100}, {1, 2, 0, 4}}}) {
    MapStore store;
    // Keys are numbered from 1, so c.stored[0] goes to MaskIdent1.
    for (int i = 0; i < 4; ++i) store.values["MaskIdent" + std::to_string(i + 1)] = c.stored[i];
    EXPECT_EQ(LoadSettings(store).MaskIdent, c.expected);
  }
}

TEST(SaveSettings, WritesEveryValueInTheFixedOrderAndAStoredSevenComesBackAsTwo) {
  MapStore store;
  // Seven lies outside the accepted range, so it loads as MaskIdent2's default 2, and 2 is what
  // gets saved.
  store.values["MaskIdent2"] = 7;
  // A stored text passes through the load and save unchanged.
  store.values["MaskPref"] = std::string("AB");
  SaveSettings(store, LoadSettings(store));
  EXPECT_EQ(store.order, (std::vector<std::string>{"HideHint", "PortTM", "ListPathSave", "ListModeOpenSave", "MaskMode",
                                                   "MaskPref", "MaskDelim1", "MaskDelim2", "MaskDelim3", "MaskSuff",
                                                   "MaskIdent1", "MaskIdent2", "MaskIdent3", "MaskIdent4"}));
  EXPECT_EQ(std::get<int>(store.values["MaskIdent2"]), 2);
  EXPECT_EQ(std::get<std::string>(store.values["MaskPref"]), "AB");
}

}  // namespace
}  // namespace orv
