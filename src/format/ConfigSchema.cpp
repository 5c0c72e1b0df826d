#include "format/ConfigSchema.h"

#include <functional>
#include <vector>

#include "format/ConfigDiff.h"
#include "format/ConfigJson.h"
#include "format/JsonFieldRules.h"
#include "format/JsonWriter.h"
#include "model/ItemFields.h"

namespace orv {
namespace {

// The numbers from lo to hi, written with the same number of digits, as
// a regular expression (no anchors).
std::string DigitRange(const std::string& lo, const std::string& hi) {
  auto cls = [](char a, char b) { return a == b ? std::string(1, a) : "[" + std::string(1, a) + "-" + b + "]"; };
  if (lo.size() == 1) return cls(lo[0], hi[0]);
  const std::size_t rest = lo.size() - 1;
  if (lo[0] == hi[0]) return std::string(1, lo[0]) + "(" + DigitRange(lo.substr(1), hi.substr(1)) + ")";
  // lo's first digit with the rest from lo's up, the first digits between
  // with any rest, hi's first digit with the rest up to hi's.
  std::string out = std::string(1, lo[0]) + "(" + DigitRange(lo.substr(1), std::string(rest, '9')) + ")";
  if (hi[0] - lo[0] > 1) {
    out += "|" + cls(static_cast<char>(lo[0] + 1), static_cast<char>(hi[0] - 1));
    for (std::size_t i = 0; i < rest; ++i) out += "[0-9]";
  }
  return out + "|" + std::string(1, hi[0]) + "(" + DigitRange(std::string(rest, '0'), hi.substr(1)) + ")";
}

// A text: the form's own pattern and the window field's rules, when it has any.
void Text(JsonWriter& out, std::string_view description, std::string_view pattern, const TextRule& rule) {
  out.Key("type");
  out.Utf8("string");
  out.Key("pattern");
  out.Utf8(pattern);
  if (rule.MaxLength > 0) {
    out.Key("maxLength");
    out.Number(rule.MaxLength);
  }
  if (!rule.Pattern.empty()) {
    out.Key("allOf");
    out.Open('[');
    out.Item();
    out.Open('{');
    out.Key("pattern");
    out.Utf8(rule.Pattern);
    out.Close('}');
    out.Close(']');
  }
  out.Key("description");
  out.Utf8(description);
}

void Integer(JsonWriter& out, std::int32_t min, std::int32_t max) {
  out.Key("type");
  out.Utf8("integer");
  out.Key("minimum");
  out.Number(min);
  out.Key("maximum");
  out.Number(max);
}

void Field(JsonWriter& out, int row, const ItemField& f) {
  const CommandRow& r = CommandAt(row);
  const ValueKind kind = f.Slot == 1 ? r.Kind1 : r.Kind2;
  const TextRule rule = SchemaTextRule(row, f);
  out.Key(f.Name);
  out.Open('{');
  switch (f.Form) {
    case FieldForm::Number:
    case FieldForm::KeyType:
      Integer(out, f.Min, f.Max);
      out.Key("description");
      out.Utf8(f.Description);
      break;
    case FieldForm::List:
      out.Key("type");
      out.Utf8("array");
      out.Key("maxItems");
      out.Number(kListPositions);
      out.Key("uniqueItems");
      out.Bool(true);
      out.Key("items");
      out.Open('{');
      Integer(out, f.Min, f.Max);
      out.Close('}');
      out.Key("description");
      out.Utf8(f.Description);
      break;
    case FieldForm::Phone:
      Text(out, f.Description, "^[0-9#*+]*$", rule);
      break;
    case FieldForm::KeyCode:
      Text(out, f.Description, "^([0-9A-F*]{12})?$", rule);
      break;
    case FieldForm::DottedText:
      Text(out, f.Description, "^[^\\r\\n,]*$", rule);
      break;
    case FieldForm::Text:
    case FieldForm::KeyName:
      // A value of kind String ends at "."; one of kind Text runs to the line end.
      Text(out, f.Description, kind == ValueKind::String ? "^[^\\r\\n.]*$" : "^[^\\r\\n]*$", rule);
      break;
  }
  out.Close('}');
}

// {"if": {"properties": {IF: {"const": IFVALUE}}}, "then": {"properties": {THEN: {"const": THENVALUE}}}}:
// when IF holds IFVALUE or is absent, THEN must hold THENVALUE when given.
void IfThen(JsonWriter& out, const std::string& ifName, std::string_view ifValue, const std::string& thenName,
            std::string_view thenValue) {
  auto constOf = [&out](const std::string& name, std::string_view value) {
    out.Open('{');
    out.Key("properties");
    out.Open('{');
    out.Key(name);
    out.Open('{');
    out.Key("const");
    out.text += value;
    out.Close('}');
    out.Close('}');
    out.Close('}');
  };
  out.Open('{');
  out.Key("if");
  constOf(ifName, ifValue);
  out.Key("then");
  constOf(thenName, thenValue);
  out.Close('}');
}

// The schema of one element of `row`.
// An object that admits no names but its properties: opens the properties,
// which the caller writes and closes.
void OpenClosedProperties(JsonWriter& out) {
  out.Key("additionalProperties");
  out.Bool(false);
  out.Key("properties");
  out.Open('{');
}

void Element(JsonWriter& out, int row, const std::string& description) {
  const ItemFields& fields = FieldsOf(row);
  out.Open('{');
  out.Key("description");
  out.Utf8(description);
  out.Key("type");
  out.Utf8("object");
  OpenClosedProperties(out);
  for (int i = 0; i < fields.Count; ++i) Field(out, row, fields.Fields[i]);
  out.Close('}');
  // Conditions between the fields of one element. A field left out holds
  // its factory value (0, or an empty text) on import, which the conditions
  // assume when it is absent.
  std::vector<std::function<void()>> conditions;
  if (NumberOnlyWithText(row)) {
    const std::string number(FieldOfSlot(row, 1)->Name), text(FieldOfSlot(row, 2)->Name);
    // An empty text keeps only the number 0.
    conditions.push_back([&out, number, text] { IfThen(out, text, "\"\"", number, "0"); });
    // dn: the number 0 keeps no text.
    if (ZeroNumberDropsText(row))
      conditions.push_back([&out, number, text] { IfThen(out, number, "0", text, "\"\""); });
  }
  if (FieldIndex(row, "type") >= 0 && FieldsOf(row).Fields[FieldIndex(row, "type")].Form == FieldForm::KeyType) {
    // A name starting with a type's mark belongs to a key of that type only.
    out.Key("if");
    out.Open('{');
    out.Key("not");
    out.Open('{');
    out.Key("required");
    out.Open('[');
    out.Item();
    out.Utf8("type");
    out.Close(']');
    out.Key("properties");
    out.Open('{');
    out.Key("type");
    out.Open('{');
    out.Key("enum");
    out.Open('[');
    out.Item();
    out.Number(1);
    out.Item();
    out.Number(2);
    out.Close(']');
    out.Close('}');
    out.Close('}');
    out.Close('}');
    out.Close('}');
    out.Key("then");
    out.Open('{');
    out.Key("properties");
    out.Open('{');
    out.Key("name");
    out.Open('{');
    out.Key("pattern");
    out.Utf8("^(?![!*])");
    out.Close('}');
    out.Close('}');
    out.Close('}');
  }
  if (!conditions.empty()) {
    out.Key("allOf");
    out.Open('[');
    for (const auto& c : conditions) {
      out.Item();
      c();
    }
    out.Close(']');
  }
  out.Close('}');
}

}  // namespace

std::string NumberRangePattern(int low, int high) {
  std::string out;
  for (std::size_t digits = std::to_string(low).size(); digits <= std::to_string(high).size(); ++digits) {
    const int first = digits == 1 ? 0 : static_cast<int>(std::stoi("1" + std::string(digits - 1, '0')));
    const int last = static_cast<int>(std::stoi(std::string(digits, '9')));
    const int lo = std::max(low, first), hi = std::min(high, last);
    if (lo > hi) continue;
    if (!out.empty()) out += '|';
    out += DigitRange(std::to_string(lo), std::to_string(hi));
  }
  return "^(" + out + ")$";
}

std::string ConfigurationSchema() {
  JsonWriter out;
  out.Open('{');
  out.Key("$schema");
  out.Utf8("https://json-schema.org/draft/2020-12/schema");
  out.Key("$id");
  out.Utf8("urn:orvcfg:configuration:2");
  out.Key("title");
  out.Utf8("orvcfg configuration, JSON form version 2");
  out.Key("description");
  out.Utf8(
      "A whole configuration of the alarm transmitter as orvcfg-cli export writes it and import reads it. Items are "
      "keyed by command code; an item with several elements holds them keyed by element number. Items, elements and "
      "fields left out keep their factory values on import. Import also refuses a character outside code page 1251, "
      "a number written with a fraction, and a value that config.ini would read back differently.");
  out.Key("type");
  out.Utf8("object");
  out.Key("required");
  out.Open('[');
  out.Item();
  out.Utf8("items");
  out.Close(']');
  OpenClosedProperties(out);
  out.Key("format");
  out.Open('{');
  out.Key("const");
  out.Utf8(kJsonFormatName);
  out.Close('}');
  out.Key("version");
  out.Open('{');
  out.Key("const");
  out.Number(kJsonFormatVersion);
  out.Close('}');
  out.Key("items");
  out.Open('{');
  out.Key("type");
  out.Utf8("object");
  OpenClosedProperties(out);
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    if (r.Code.empty()) continue;
    out.Key(r.Code);
    if (!r.IsArray()) {
      Element(out, row, ItemDescription(row));
      continue;
    }
    out.Open('{');
    out.Key("description");
    out.Utf8(ItemDescription(row) + " (elements " + std::to_string(r.IndexLow) + " to " + std::to_string(r.IndexHigh) +
             ")");
    out.Key("type");
    out.Utf8("object");
    out.Key("propertyNames");
    out.Open('{');
    out.Key("pattern");
    out.Utf8(NumberRangePattern(r.IndexLow, r.IndexHigh));
    out.Close('}');
    out.Key("additionalProperties");
    Element(out, row, "one " + std::string(FieldsOf(row).Element.empty() ? "element" : FieldsOf(row).Element));
    out.Close('}');
  }
  out.Close('}');
  out.Close('}');
  out.Close('}');
  out.Close('}');
  out.text += '\n';
  return std::move(out.text);
}

}  // namespace orv
