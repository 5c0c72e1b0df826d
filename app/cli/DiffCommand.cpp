// diff: two configurations compared element by element after reading, one
// line per differing element: element TAB description TAB old TAB new (UTF-8),
// or with --json an array of the differing elements in the JSON form's names
// and values. Exit status 0 when they are equal, 1 when they differ.

#include "CliCommand.h"
#include "CliInput.h"
#include "format/ConfigDiff.h"
#include "format/ConfigJson.h"
#include "format/JsonWriter.h"
#include "model/Cp1251.h"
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

std::string TextLines(const std::vector<ElementChange>& changes) {
  std::string out;
  for (const ElementChange& c : changes) {
    out += ElementName(c.Row, c.ElementNumber);
    out += '\t';
    out += ItemDescription(c.Row);
    out += '\t';
    out += Cp1251ToUtf8(c.OldValue);
    out += '\t';
    out += Cp1251ToUtf8(c.NewValue);
    out += '\n';
  }
  return out;
}

// Each differing element as the JSON form holds it: its path in the
// document, the item's code and element number, the item's description, the
// names of the fields that differ, and the element's fields in A and in B.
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
  if (!WriteBytes(parsed.json ? JsonArray(changes, a, b) : TextLines(changes))) return kExitOutputFailed;
  return changes.empty() ? kExitOk : kExitDifferent;
}

const RegisterCommand diff{{"diff", "A B [--key KEY_A] [--key-b KEY_B] [--json]", Diff}};

}  // namespace
}  // namespace orv::cli
