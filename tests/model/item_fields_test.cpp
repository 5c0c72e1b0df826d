// The JSON names of the items' values: every value slot of every item of the
// command table has exactly one named field, of the slot's kind, with the
// table's bounds; names are unique within their item.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/rules/FieldTable.h"
#include "model/CommandTable.h"
#include "model/ItemFields.h"

namespace orv {
namespace {

bool IsTextForm(FieldForm f) {
  return f == FieldForm::Text || f == FieldForm::DottedText || f == FieldForm::Phone || f == FieldForm::KeyName ||
         f == FieldForm::KeyCode;
}

TEST(ItemFields, EveryValueOfEveryItemHasOneNamedFieldOfItsKind) {
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    SCOPED_TRACE(std::string(r.Code.empty() ? "(no code)" : r.Code));
    const ItemFields& fields = FieldsOf(row);
    if (r.Code.empty()) {
      EXPECT_EQ(fields.Count, 0);
      continue;
    }
    std::set<std::string_view> names;
    for (int i = 0; i < fields.Count; ++i) {
      const ItemField& f = fields.Fields[i];
      EXPECT_TRUE(names.insert(f.Name).second) << f.Name << " twice";
      ASSERT_FALSE(f.Name.empty());
      EXPECT_TRUE(f.Name[0] >= 'a' && f.Name[0] <= 'z') << f.Name;
      EXPECT_FALSE(f.Description.empty()) << f.Name;
      EXPECT_EQ(FieldIndex(row, f.Name), i);
    }
    EXPECT_EQ(FieldIndex(row, "Number1"), -1);
    const ValueKind kinds[2] = {r.Kind1, r.Kind2};
    for (int slot = 1; slot <= 2; ++slot) {
      SCOPED_TRACE("value " + std::to_string(slot));
      int holders = 0;
      for (int i = 0; i < fields.Count; ++i) {
        const ItemField& f = fields.Fields[i];
        if (f.Slot != slot || f.Form == FieldForm::KeyType) continue;
        ++holders;
        switch (kinds[slot - 1]) {
          case ValueKind::Number:
            EXPECT_EQ(f.Form, FieldForm::Number) << f.Name;
            EXPECT_EQ(f.Min, std::max(0, slot == 1 ? r.Min1 : r.Min2)) << f.Name;
            EXPECT_EQ(f.Max, slot == 1 ? r.Max1 : r.Max2) << f.Name;
            break;
          case ValueKind::String:
          case ValueKind::Text:
            EXPECT_TRUE(IsTextForm(f.Form)) << f.Name;
            break;
          case ValueKind::List:
            EXPECT_EQ(f.Form, FieldForm::List) << f.Name;
            EXPECT_GE(f.Min, 1) << f.Name;
            break;
          case ValueKind::None:
            ADD_FAILURE() << f.Name << " names a value the item does not have";
        }
      }
      EXPECT_EQ(holders, kinds[slot - 1] == ValueKind::None ? 0 : 1);
      EXPECT_EQ(FieldOfSlot(row, slot) != nullptr, kinds[slot - 1] != ValueKind::None);
    }
    // An item with several elements says what one of them is.
    EXPECT_EQ(fields.Element.empty(), !r.IsArray());
  }
}

TEST(ItemFields, ListsHoldTheNumbersOfWhatTheyName) {
  struct Case {
    int row;
    const char* name;
    int max;
  };
  const Case cases[] = {
      {CMD_rz, "partitions", 4}, {CMD_uz, "partitions", 4}, {CMD_zn, "loops", 4}, {CMD_su, "keys", 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int i = FieldIndex(c.row, c.name);
    ASSERT_GE(i, 0);
    EXPECT_EQ(FieldsOf(c.row).Fields[i].Min, 1);
    EXPECT_EQ(FieldsOf(c.row).Fields[i].Max, c.max);
  }
}

// Every value a field of the window shows has a JSON name of its kind, and a
// list's bounds are the field's.
TEST(ItemFields, EveryFieldOfTheWindowHasAJsonName) {
  for (const rules::Field& field : rules::Fields()) {
    SCOPED_TRACE(std::string(field.Control));
    const int slot = field.Value == rules::RecordField::Number2 || field.Value == rules::RecordField::Text2 ? 2 : 1;
    const ItemField* f = FieldOfSlot(field.Item, slot);
    ASSERT_NE(f, nullptr);
    switch (field.Value) {
      case rules::RecordField::Number1:
      case rules::RecordField::Number2:
        EXPECT_EQ(f->Form, FieldForm::Number) << f->Name;
        EXPECT_EQ(f->Min, std::max(0, rules::RangeLow(field))) << f->Name;  // a file's number has no sign
        EXPECT_EQ(f->Max, rules::RangeHigh(field)) << f->Name;
        break;
      case rules::RecordField::List:
        EXPECT_EQ(f->Form, FieldForm::List) << f->Name;
        EXPECT_EQ(f->Min, rules::RangeLow(field)) << f->Name;
        EXPECT_EQ(f->Max, rules::RangeHigh(field)) << f->Name;
        break;
      default:
        EXPECT_TRUE(IsTextForm(f->Form)) << f->Name;
        // A phone field's filter is the form's own.
        EXPECT_EQ(field.Filter == rules::InputClass::Phone, f->Form == FieldForm::Phone) << f->Name;
    }
  }
}

}  // namespace
}  // namespace orv
