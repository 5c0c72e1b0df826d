// diff: two configurations compared element by element after reading, one
// line per differing element: element TAB description TAB old TAB new TAB
// page TAB field (UTF-8; the page and the field's caption from the table of
// fields, empty for what no page shows), or with --json an array of the
// differing elements in the JSON form's names and values. Exit status 0 when
// they are equal, 1 when they differ.

#include <algorithm>

#include "CliCommand.h"
#include "CliInput.h"
#include "editor/rules/AddressForm.h"
#include "editor/rules/FieldTable.h"
#include "editor/rules/PageOrder.h"
#include "format/ConfigDiff.h"
#include "format/ConfigJson.h"
#include "format/JsonWriter.h"
#include "model/Cp1251.h"
#include "model/ItemFields.h"
#include "model/T_Command_DEVICE.h"

namespace orv::cli {
namespace {

constexpr int kExitDifferent = 1;

struct DiffArgs {
  InputArgs a, b;
  bool json = false;
};

bool ParseDiffArgs(const std::vector<std::string>& args, DiffArgs& out) {
  ParsedOptions options;
  if (!ParseOptions(args, {{"--key", true}, {"--key-file", true}, {"--key-b", true}, {"--json", false}}, options) ||
      !ResolveKey(options, out.a.key))
    return false;
  if (const std::string* key = options.Value("--key-b")) out.b.key = *key;
  out.json = options.Flag("--json");
  if (options.operands.size() != 2) return false;
  if (IsStandardStream(options.operands[0]) && IsStandardStream(options.operands[1])) {
    SetUsageProblem("standard input (-) can be read once only");
    return false;
  }
  out.a.file = options.operands[0];
  out.b.file = options.operands[1];
  return true;
}

// Where the window shows a differing element: the caption of its page and of
// the fields showing the values that differ (joined by " / "), from the table
// of fields; both empty for what no page shows.
struct ShownAt {
  std::string page;
  std::string field;
};

rules::RecordField RecordFieldOf(const ItemField& f) {
  if (f.Form == FieldForm::Number) return f.Slot == 2 ? rules::RecordField::Number2 : rules::RecordField::Number1;
  if (f.Form == FieldForm::List) return rules::RecordField::List;
  return f.Slot == 2 ? rules::RecordField::Text2 : rules::RecordField::Text1;
}

ShownAt WhereShown(const ElementChange& c, const T_Command_DEVICE& a, const T_Command_DEVICE& b) {
  const int position = c.ElementNumber - CommandAt(c.Row).IndexLow;
  std::vector<const rules::Field*> shown;
  for (std::string_view name : ChangedFields(a, b, c.Row, position)) {
    const int index = FieldIndex(c.Row, name);
    if (index < 0) continue;
    const rules::RecordField value = RecordFieldOf(FieldsOf(c.Row).Fields[index]);
    const rules::Field* field = rules::FieldOf(c.Row, c.ElementNumber, value);
    if (!field) continue;
    // A server's address is shown as an IP address or as a name: the form of B's value.
    if (value == rules::RecordField::Text1 && !rules::IsStoredIp(b.Text(c.Row, c.ElementNumber, 1)))
      for (const rules::Field& other : rules::Fields())
        if (&other != field && other.Shows(c.Row, c.ElementNumber, value)) field = &other;
    if (std::find(shown.begin(), shown.end(), field) == shown.end()) shown.push_back(field);
  }
  if (shown.empty()) {
    // Only what no field shows differs (a key's mark is part of its name's field).
    if (const rules::Field* any = rules::FieldOfElement(c.Row, c.ElementNumber)) shown.push_back(any);
  }
  ShownAt at;
  if (shown.empty()) return at;
  at.page = rules::InfoOf(shown.front()->Page).CaptionUtf8;
  for (const rules::Field* f : shown) {
    if (!at.field.empty()) at.field += " / ";
    at.field += rules::Caption(*f, c.ElementNumber);
  }
  return at;
}

std::string TextLines(const std::vector<ElementChange>& changes, const T_Command_DEVICE& a,
                      const T_Command_DEVICE& b) {
  std::string out;
  for (const ElementChange& c : changes) {
    const ShownAt at = WhereShown(c, a, b);
    out += ElementName(c.Row, c.ElementNumber);
    out += '\t';
    out += ItemDescription(c.Row);
    out += '\t';
    out += Cp1251ToUtf8(c.OldValue);
    out += '\t';
    out += Cp1251ToUtf8(c.NewValue);
    out += '\t';
    out += at.page;
    out += '\t';
    out += at.field;
    out += '\n';
  }
  return out;
}

// Each differing element as the JSON form holds it: its path in the
// document, the item's code and element number, the item's description, the
// names of the fields that differ, the element's fields in A and in B, and
// where the window shows it (page and field captions).
std::string JsonArray(const std::vector<ElementChange>& changes, const T_Command_DEVICE& a,
                      const T_Command_DEVICE& b) {
  JsonWriter out;
  out.Open('[');
  for (const ElementChange& c : changes) {
    const CommandRow& r = CommandAt(c.Row);
    const int position = c.ElementNumber - r.IndexLow;
    std::string path = "items." + std::string(r.Code);
    if (r.IsArray()) path += "." + std::to_string(c.ElementNumber);
    out.Item();
    out.Open('{');
    out.Key("path");
    out.Utf8(path);
    out.Key("item");
    out.Utf8(r.Code);
    if (r.IsArray()) {
      out.Key("element");
      out.Number(c.ElementNumber);
    }
    out.Key("description");
    out.Utf8(ItemDescription(c.Row));
    out.Key("fields");
    out.Open('[');
    for (std::string_view name : ChangedFields(a, b, c.Row, position)) {
      out.Item();
      out.Utf8(name);
    }
    out.Close(']');
    out.Key("old");
    WriteElementJson(out, a, c.Row, position);
    out.Key("new");
    WriteElementJson(out, b, c.Row, position);
    // The page and field captions, left out for what no page shows.
    if (const ShownAt at = WhereShown(c, a, b); !at.page.empty()) {
      out.Key("page");
      out.Utf8(at.page);
      out.Key("caption");
      out.Utf8(at.field);
    }
    out.Close('}');
  }
  out.Close(']');
  out.text += '\n';
  return std::move(out.text);
}

int Diff(const std::vector<std::string>& args) {
  DiffArgs parsed;
  if (!ParseDiffArgs(args, parsed)) return UsageError("diff needs A B [--key KEY_A] [--key-b KEY_B] [--json]");
  // The second file takes the first one's key unless it has its own.
  if (!parsed.b.key) parsed.b.key = parsed.a.key;
  T_Command_DEVICE a, b;
  if (int rc = LoadInputConfiguration(parsed.a, a); rc != kExitOk) return rc;
  if (int rc = LoadInputConfiguration(parsed.b, b); rc != kExitOk) return rc;
  const std::vector<ElementChange> changes = CompareConfigurations(a, b);
  if (!WriteBytes(parsed.json ? JsonArray(changes, a, b) : TextLines(changes, a, b))) return kExitOutputFailed;
  return changes.empty() ? kExitOk : kExitDifferent;
}

const RegisterCommand diff{{"diff", "A B [--key KEY_A] [--key-b KEY_B] [--json]", Diff}};

}  // namespace
}  // namespace orv::cli
