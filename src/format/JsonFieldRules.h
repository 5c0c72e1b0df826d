#pragma once
// The rules of the window's fields (editor/rules/FieldTable.h) as the JSON
// Schema carries them: a text's length limit and the characters its key-press
// filter admits. The import refuses what check's field-rule findings report
// (editor/rules/FieldRules.h), so the tool never writes what the window
// cannot show. Fields whose page checks their values
// themselves (numbers in range, the fixed hex forms, addresses) add no rule.

#include <string>
#include <string_view>

#include "model/ItemFields.h"

namespace orv {

struct TextRule {
  int MaxLength = 0;            // 0: none
  std::string_view Pattern;     // a regular expression for the schema; empty: none
};

// The rule the schema gives field `f` of item `row`: the loosest of the
// window's fields that show it, or none when one of them has none.
TextRule SchemaTextRule(int row, const ItemField& f);

}  // namespace orv
