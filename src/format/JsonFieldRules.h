#pragma once
// The rules of the window's fields (editor/rules/FieldTable.h) as the JSON
// form applies them: a text's length limit and the characters its key-press
// filter admits (a key's name: after its type's mark). The import refuses a value beyond the rules of the field that
// shows it, and the schema carries the same rules, so the tool never writes
// what the window cannot show. Fields whose page checks their values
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

// What is wrong with `text` (cp1251; for a key's name, with its mark when
// `mark` is set) in element `element` of item `row` under the rules of the
// fields that show it: empty when nothing is.
std::string TextRuleProblem(int row, int element, const ItemField& f, std::string_view text, bool mark);

}  // namespace orv
