/*
 * Works out the length limit and character pattern the JSON Schema gives one text field of one
 * item, from the window's field table. ValueOf maps the item field's form and slot to the record
 * field the table uses. SchemaTextRule scans the table entries for that item and record field,
 * skipping those their page checks. It merges them into the loosest rule: the largest limit, no
 * limit if any entry has none, and a pattern only when all entries share one filter other than
 * None.
 */
#include "format/JsonFieldRules.h"


#include "editor/rules/FieldTable.h"
#include "model/CommandTable.h"

namespace orv {
namespace {

using rules::InputClass;
using rules::RecordField;

// List ignores the slot; for numbers and texts, slot 1 picks the first record field and any other
// slot the second.
RecordField ValueOf(const ItemField& f) {
  if (f.Form == FieldForm::List) return RecordField::List;
  if (f.Form == FieldForm::Number) return f.Slot == 1 ? RecordField::Number1 : RecordField::Number2;
  return f.Slot == 1 ? RecordField::Text1 : RecordField::Text2;
}

// The characters a filter admits, as a regular expression over the JSON
// text's characters (code page 1251 bytes 0x41..0xFF are all of its letters
// and signs above "@").
std::string_view FilterPattern(InputClass cls) {
  switch (cls) {
    case InputClass::None:
      return {};
    case InputClass::TextWithSpace:
      return "^[ 0-9A-z\\u0410-\\u044F]*$";
    case InputClass::Text:
      return "^[^\\u0000-\\u002F:-@]*$";
    case InputClass::Phone:
      return "^[0-9#*+]*$";
    case InputClass::Digits:
      return "^[0-9]*$";
    case InputClass::Hex:
      return "^[0-9A-Fa-f]*$";
    case InputClass::HexStar:
      return "^[0-9A-Fa-f*]*$";
  }
  return {};
}

// KeyType fields, like numbers and lists, get no text rule.
bool IsText(const ItemField& f) { return f.Form != FieldForm::Number && f.Form != FieldForm::List && f.Form != FieldForm::KeyType; }

}  // namespace

TextRule SchemaTextRule(int row, const ItemField& f) {
  if (!IsText(f)) return {};
  const RecordField value = ValueOf(f);
  TextRule rule;
  // Example: entries filtered Digits then Hex set filterless at the second entry, so no pattern;
  // Digits twice keeps the digits pattern.
  bool any = false, limitless = false, filterless = false, filterSet = false;
  InputClass filter = InputClass::None;
  for (const rules::Field& field : rules::Fields()) {
    if (field.Item != row || field.Value != value || field.CheckedByPage) continue;
    any = true;
    // A zero limit means none, so one such entry removes the limit for the whole rule, overriding
    // the maximum at the end.
    if (field.MaxLength == 0) limitless = true;
    rule.MaxLength = std::max(rule.MaxLength, field.MaxLength);
    const InputClass cls = field.Filter;
    if (cls == InputClass::None || (filterSet && cls != filter)) filterless = true;
    filter = cls;
    filterSet = true;
  }
  // An item no table entry shows gets the empty rule: no limit and no pattern.
  if (!any) return {};
  if (limitless) rule.MaxLength = 0;
  if (!filterless) rule.Pattern = FilterPattern(filter);
  return rule;
}

}  // namespace orv
