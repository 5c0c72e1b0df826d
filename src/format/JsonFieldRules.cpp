#include "format/JsonFieldRules.h"

#include <array>
#include <vector>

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
    const InputClass cls = field.Filter;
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
  // The window's fields that rule each text value, found once.
  static const auto kRuling = [] {
    std::array<std::array<std::vector<const rules::Field*>, 2>, kCommandCount> ruling;
    for (const rules::Field& field : rules::Fields()) {
      const bool limits = field.MaxLength > 0 || field.Filter != InputClass::None;
      if (field.CheckedByPage || !limits || field.Item < 0 || field.Item >= kCommandCount) continue;
      if (field.Value == RecordField::Text1) ruling[field.Item][0].push_back(&field);
      if (field.Value == RecordField::Text2) ruling[field.Item][1].push_back(&field);
    }
    return ruling;
  }();
  for (const rules::Field* field : kRuling[row][f.Slot - 1]) {
    if (element < field->ElementLow || element > field->ElementHigh) continue;
    auto caption = [&] { return "\"" + rules::Caption(*field, element) + "\""; };
    if (field->MaxLength > 0 && static_cast<int>(text.size()) > field->MaxLength)
      return std::to_string(text.size()) + " characters are more than the " + std::to_string(field->MaxLength) +
             " of the field " + caption() + (mark ? " (with the key type's mark)" : "");
    const InputClass cls = field->Filter;
    if (cls == InputClass::None) continue;
    const std::string_view checked = mark ? text.substr(1) : text;
    for (char c : checked)
      if (!rules::ByteInClass(cls, static_cast<unsigned char>(c)))
        return QuotedForMessage(Cp1251ToUtf8(std::string(1, c))) + " cannot be in the field " + caption() +
               ", which takes " + std::string(rules::FilterDescription(field->Filter));
  }
  return {};
}

}  // namespace orv
