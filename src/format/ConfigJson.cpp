#include "format/ConfigJson.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "format/ConfigDiff.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/Cp1251.h"

namespace orv {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "orvcfg-configuration";
constexpr int kFormatVersion = 1;

// The unassigned byte 0x98 and the code point that stands for it.
constexpr unsigned char kUnassigned = 0x98;
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";

std::string TextToJson(const std::string& text) {
  if (text.find(static_cast<char>(kUnassigned)) == std::string::npos) return Cp1251ToUtf8(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(static_cast<char>(kUnassigned), from)) != std::string::npos; from = at + 1) {
    out += Cp1251ToUtf8(std::string_view(text).substr(from, at - from));
    out += kUnassignedUtf8;
  }
  return out + Cp1251ToUtf8(std::string_view(text).substr(from));
}

bool TextFromJson(std::string_view utf8, std::string& text) {
  text.clear();
  bool ok = true;
  std::size_t from = 0;
  for (std::size_t at; (at = utf8.find(kUnassignedUtf8, from)) != std::string_view::npos;
       from = at + kUnassignedUtf8.size()) {
    text += Utf8ToCp1251(utf8.substr(from, at - from), &ok);
    text += static_cast<char>(kUnassigned);
  }
  text += Utf8ToCp1251(utf8.substr(from), &ok);
  return ok;
}

const char* NumberField(int slot) { return slot == 1 ? "Number1" : "Number2"; }
const char* TextField(int slot) { return slot == 1 ? "Text1" : "Text2"; }

// The document is written straight into a string, laid out as the library
// indents its own output (two blanks per level): building the library's tree
// of some two thousand nodes first would cost ten times the reading of the
// file. Reading goes through the library.
class JsonOut {
 public:
  std::string text;

  void Open(char bracket) {
    text += bracket;
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) {
      text += '\n';
      Indent();
    }
    text += bracket;
    first_ = false;
  }
  // The start of a member or array item on a line of its own.
  void Item() {
    if (!first_) text += ',';
    text += '\n';
    Indent();
    first_ = false;
  }
  void Key(std::string_view key) {
    Item();
    String(key);
    text += ": ";
  }
  void Number(std::int64_t n) {
    char buf[24];
    text.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
  }
  // A code page 1251 text as a JSON string: UTF-8, the unassigned byte 0x98
  // as U+0098, escaped as the library escapes.
  void String(std::string_view cp1251) {
    static const char kHex[] = "0123456789abcdef";
    text += '"';
    std::size_t run = 0;  // start of the bytes copied as they are
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
      const auto u = static_cast<unsigned char>(cp1251[i]);
      if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') continue;
      text.append(cp1251.substr(run, i - run));
      run = i + 1;
      switch (u) {
        case '"':
          text += "\\\"";
          break;
        case '\\':
          text += "\\\\";
          break;
        case '\b':
          text += "\\b";
          break;
        case '\f':
          text += "\\f";
          break;
        case '\n':
          text += "\\n";
          break;
        case '\r':
          text += "\\r";
          break;
        case '\t':
          text += "\\t";
          break;
        default:
          if (u < 0x20) {
            text += "\\u00";
            text += kHex[u >> 4];
            text += kHex[u & 15];
          } else {
            const char32_t cp = u == kUnassigned ? char32_t(0x98) : Cp1251ToUnicode(u);
            if (cp < 0x800) {
              text += static_cast<char>(0xC0 | (cp >> 6));
            } else {
              text += static_cast<char>(0xE0 | (cp >> 12));
              text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            }
            text += static_cast<char>(0x80 | (cp & 0x3F));
          }
      }
    }
    text.append(cp1251.substr(run));
    text += '"';
  }

 private:
  void Indent() { text.append(2 * depth_, ' '); }
  int depth_ = 0;
  bool first_ = true;
};

void WriteElement(JsonOut& out, const T_Command& e, const CommandRow& r) {
  out.Open('{');
  const ValueKind kinds[2] = {r.Kind1, r.Kind2};
  for (int slot = 1; slot <= 2; ++slot) {
    switch (kinds[slot - 1]) {
      case ValueKind::Number:
        out.Key(NumberField(slot));
        out.Number(e.Number(slot));
        break;
      case ValueKind::String:
      case ValueKind::Text:
        out.Key(TextField(slot));
        out.String(e.Text(slot));
        break;
      case ValueKind::List:
        out.Key("List");
        out.Open('[');
        for (int p = 1; p <= 5; ++p) {
          out.Item();
          out.Number(e.ListAt(p));
        }
        out.Close(']');
        out.Key("ListCount");
        out.Number(e.ListCount());
        break;
      case ValueKind::None:
        break;
    }
  }
  out.Close('}');
}

// Reading a document: each failure throws the reason, caught at the top.
struct Failure {
  std::string reason;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Failure{where + ": " + what}; }

std::int32_t Int32(const Json& v, const std::string& where) {
  if (!v.is_number_integer()) Fail(where, "a whole number is expected");
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      Fail(where, "the number is too large");
  } else {
    const std::int64_t n = v.get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
      Fail(where, "the number is too large");
  }
  return static_cast<std::int32_t>(v.get<std::int64_t>());
}

void ReadElement(const Json& j, const CommandRow& r, T_Command& e, const std::string& where) {
  if (!j.is_object()) Fail(where, "an object of fields is expected");
  bool listCountGiven = false;
  for (const auto& [field, value] : j.items()) {
    const std::string at = where + "." + field;
    const int slot = (field == "Number1" || field == "Text1") ? 1 : (field == "Number2" || field == "Text2") ? 2 : 0;
    const ValueKind kind = slot == 1 ? r.Kind1 : slot == 2 ? r.Kind2 : ValueKind::None;
    const bool listKind = r.Kind1 == ValueKind::List;
    if ((field == "Number1" || field == "Number2") && kind == ValueKind::Number) {
      e.SetNumber(slot, Int32(value, at));
    } else if ((field == "Text1" || field == "Text2") && (kind == ValueKind::String || kind == ValueKind::Text)) {
      if (!value.is_string()) Fail(at, "a text is expected");
      std::string text;
      if (!TextFromJson(value.get_ref<const std::string&>(), text))
        Fail(at, "the text has a character outside code page 1251");
      e.SetText(slot, std::move(text));
    } else if (field == "List" && listKind) {
      if (!value.is_array() || value.size() > 5) Fail(at, "an array of at most five whole numbers is expected");
      e.ClearList();
      int last = 0;
      for (std::size_t p = 0; p < value.size(); ++p) {
        const std::int32_t n = Int32(value[p], at + "[" + std::to_string(p) + "]");
        e.SetListAt(static_cast<int>(p) + 1, n);
        if (n != 0) last = static_cast<int>(p) + 1;
      }
      if (!listCountGiven) e.SetListCount(last);
    } else if (field == "ListCount" && listKind) {
      const std::int32_t n = Int32(value, at);
      if (n < 0 || n > 5) Fail(at, "a count from 0 to 5 is expected");
      e.SetListCount(n);
      listCountGiven = true;
    } else {
      Fail(at, "the item has no such field");
    }
  }
}

void ReadItems(const Json& items, T_Command_DEVICE& device) {
  if (!items.is_object()) Fail("items", "an object keyed by command code is expected");
  for (const auto& [code, item] : items.items()) {
    int row = 0;
    for (int r = 1; r < kCommandCount; ++r)
      if (CommandAt(r).Code == code) row = r;
    const std::string where = "items." + code;
    if (row == 0) Fail(where, "no item has this code");
    const CommandRow& r = CommandAt(row);
    if (!r.IsArray()) {
      ReadElement(item, r, device.ElementAt(row, 0), where);
      continue;
    }
    if (!item.is_object()) Fail(where, "an object keyed by element number is expected");
    for (const auto& [number, element] : item.items()) {
      int n = -1;
      if (!number.empty() && number.size() <= 5 && number.find_first_not_of("0123456789") == std::string::npos)
        n = std::stoi(number);
      if (n < r.IndexLow || n > r.IndexHigh)
        Fail(where + "." + number,
             "elements are numbered " + std::to_string(r.IndexLow) + " to " + std::to_string(r.IndexHigh));
      ReadElement(element, r, device.ElementAt(row, n - r.IndexLow), where + "." + number);
    }
  }
}

}  // namespace

std::string ConfigurationJson(const T_Command_DEVICE& device) {
  JsonOut out;
  out.text.reserve(96 * 1024);
  out.Open('{');
  out.Key("format");
  out.String(kFormatName);
  out.Key("version");
  out.Number(kFormatVersion);
  out.Key("items");
  out.Open('{');
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    if (r.Code.empty()) continue;
    out.Key(r.Code);
    if (!r.IsArray()) {
      WriteElement(out, device.ElementAt(row, 0), r);
      continue;
    }
    out.Open('{');
    for (int pos = 0; pos < device.ElementCount(row); ++pos) {
      char number[8];
      out.Key(std::string_view(number, std::to_chars(number, number + sizeof number, r.IndexLow + pos).ptr));
      WriteElement(out, device.ElementAt(row, pos), r);
    }
    out.Close('}');
  }
  out.Close('}');
  out.Close('}');
  out.text += '\n';
  return std::move(out.text);
}

bool ReadConfigurationJson(std::string_view json, T_Command_DEVICE& device, std::string& error) {
  device.ResetToDefaults();
  try {
    const Json doc = Json::parse(json.begin(), json.end());
    if (!doc.is_object()) Fail("the document", "an object is expected");
    for (const auto& [name, value] : doc.items()) {
      if (name == "format") {
        if (value != kFormatName) Fail("format", std::string("\"") + kFormatName + "\" is expected");
      } else if (name == "version") {
        if (value != kFormatVersion) Fail("version", "version " + std::to_string(kFormatVersion) + " is expected");
      } else if (name != "items") {
        Fail(name, "the document has no such part");
      }
    }
    if (!doc.contains("items")) Fail("the document", "\"items\" is missing");
    ReadItems(doc["items"], device);
  } catch (const Json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  } catch (const Failure& f) {
    error = f.reason;
    return false;
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
  // What config.ini cannot hold as it is would come back changed when the
  // written file is read: refuse it rather than lose it.
  T_Command_DEVICE back;
  LoadConfigurationText(back, ConfigurationBytes(device));
  const std::vector<ElementChange> lost = CompareConfigurations(device, back);
  if (!lost.empty()) {
    const ElementChange& c = lost.front();
    error = "items." + std::string(CommandAt(c.Row).Code) +
            (CommandAt(c.Row).IsArray() ? "." + std::to_string(c.ElementNumber) : std::string()) + ": \"" +
            TextToJson(c.OldValue) + "\" cannot be written to config.ini as it is: it would read back as \"" +
            TextToJson(c.NewValue) + "\"";
    if (lost.size() > 1) error += " (and " + std::to_string(lost.size() - 1) + " more such values)";
    return false;
  }
  return true;
}

}  // namespace orv
