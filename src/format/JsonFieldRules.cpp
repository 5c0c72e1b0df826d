#include "format/JsonFieldRules.h"

#include "editor/rules/FieldTable.h"
#include "format/JsonReader.h"
#include "model/CommandTable.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

using rules::InputClass;
using rules::RecordField;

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

// The filters that define a value's form (a phone, digits, hex digits) are
// rules of the value; the letter classes of names and keys only make typing
// easier, and a name with a sign they leave out ("Склад-3") is shown and saved
// whole by the window, so the form takes it too.
InputClass FormFilter(InputClass cls) {
  return cls == InputClass::Text || cls == InputClass::TextWithSpace ? InputClass::None : cls;
}

bool IsText(const ItemField& f) { return f.Form != FieldForm::Number && f.Form != FieldForm::List && f.Form != FieldForm::KeyType; }

}  // namespace

TextRule SchemaTextRule(int row, const ItemField& f) {
  if (!IsText(f)) return {};
  const RecordField value = ValueOf(f);
  TextRule rule;
  bool any = false, limitless = false, filterless = false, filterSet = false;
  InputClass filter = InputClass::None;
  for (const rules::Field& field : rules::Fields()) {
    if (field.Item != row || field.Value != value || field.CheckedByPage) continue;
    any = true;
    if (field.MaxLength == 0) limitless = true;
    rule.MaxLength = std::max(rule.MaxLength, field.MaxLength);
    const InputClass cls = FormFilter(field.Filter);
    if (cls == InputClass::None || (filterSet && cls != filter)) filterless = true;
    filter = cls;
    filterSet = true;
  }
  if (!any) return {};
  if (limitless) rule.MaxLength = 0;
  if (!filterless) rule.Pattern = FilterPattern(filter);
  return rule;
}

std::string TextRuleProblem(int row, int element, const ItemField& f, std::string_view text, bool mark) {
  if (!IsText(f)) return {};
  for (const rules::Field& field : rules::Fields()) {
    if (!field.Shows(row, element, ValueOf(f)) || field.CheckedByPage) continue;
    const std::string caption = "\"" + rules::Caption(field, element) + "\"";
    if (field.MaxLength > 0 && static_cast<int>(text.size()) > field.MaxLength)
      return std::to_string(text.size()) + " characters are more than the " + std::to_string(field.MaxLength) +
             " of the field " + caption + (mark ? " (with the key type's mark)" : "");
    const std::string_view checked = mark ? text.substr(1) : text;
    for (char c : checked)
      if (!rules::ByteInClass(FormFilter(field.Filter), static_cast<unsigned char>(c)))
        return QuotedForMessage(Cp1251ToUtf8(std::string(1, c))) + " cannot be in the field " + caption + ", which takes " +
               std::string(rules::FilterDescription(field.Filter));
  }
  return {};
}

}  // namespace orv
