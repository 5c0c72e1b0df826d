/*
 * Turns a whole configuration into its JSON document and reads such a document back into a device.
 * Writing walks the command table's rows that have codes and writes each element's fields through
 * WriteField, as the ItemFields table lists them. Reading resets the device to its factory values,
 * then DocumentReader fills it member by member; ReadConfigurationJson turns the JsonError it
 * catches into the error text. A read device must then pass the field-rule findings and a round
 * trip. In that round trip it is written as config.ini bytes, read back into a fresh device and
 * compared, and any difference is refused.
 */
#include "format/ConfigJson.h"

#include <bitset>
#include <cstdlib>

#include "editor/rules/FieldRules.h"
#include "format/ConfigDiff.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "format/JsonReader.h"
#include "model/Cp1251.h"
#include "model/ItemFields.h"

namespace orv {
namespace {

// The unassigned byte 0x98 and the code point that stands for it.
constexpr unsigned char kUnassigned = 0x98;
constexpr std::string_view kUnassignedUtf8 = "\xC2\x98";

bool TextFromJson(std::string_view utf8, std::string& text) {
  // Plain ASCII and the Russian letters А..я (U+0410..U+044F, 0xC0..0xFF in
  // code page 1251) directly; anything else through the full table.
  text.clear();
  bool direct = true;
  // The fast path stops at the first byte it cannot map. For example "Я" is D0 AF and becomes 0xC0
  // + (0xAF - 0x90) = 0xDF; "р" is D1 80 and becomes 0xF0.
  for (std::size_t i = 0; i < utf8.size() && direct; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Zero past the end, so a lead byte that is the last byte matches neither Cyrillic range and
    // sends the text to the full table.
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (c < 0x80) {
      std::size_t end = i + 1;  // a run of ASCII in one append
      while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
      text.append(utf8.substr(i, end - i));
      // The loop's ++i then lands on the first byte after the run.
      i = end - 1;
    } else if (c == 0xD0 && next >= 0x90 && next <= 0xBF) {
      text += static_cast<char>(0xC0 + (next - 0x90));
      ++i;
    } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
      text += static_cast<char>(0xF0 + (next - 0x80));
      ++i;
    } else {
      direct = false;
    }
  }
  if (direct) return true;
  // The slow path starts over from the beginning and discards what the fast path built; ok is
  // shared by every segment's conversion.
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

// The first character of a valid UTF-8 text that code page 1251 lacks.
std::string FirstForeign(std::string_view utf8) {
  // Steps by the length the lead byte implies and converts each character alone, skipping U+0098,
  // which has its own byte. Returns the first character that fails, or an empty text when all of
  // them convert.
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    const std::string_view one = utf8.substr(i, len);
    bool ok = true;
    if (one != kUnassignedUtf8) Utf8ToCp1251(one, &ok);
    if (!ok) return std::string(one);
    i += len;
  }
  return {};
}

// "," and "." exchanged: config.ini stores "," where the window shows ".".
std::string Swapped(std::string text) {
  // The exchange goes both ways, so the same function turns the stored form into the window's and
  // back.
  for (char& c : text) c = c == ',' ? '.' : c == '.' ? ',' : c;
  return text;
}

// Indexed by key type; type 0 has no mark, and its zero byte is never inserted.
constexpr char kTypeMarks[] = {'\0', '!', '*'};

// "!Door" is type 1, "*Door" is type 2, and "Door" or an empty text is type 0.
int KeyTypeOf(const std::string& text1) {
  if (text1.empty()) return 0;
  return text1[0] == '!' ? 1 : text1[0] == '*' ? 2 : 0;
}

// Key type and key name are both taken from Text1, whatever the field's slot. A key's Text1 holds
// its mark followed by its name, so "!Door" is written as type 1 and name "Door".
void WriteField(JsonWriter& out, const ItemField& f, const T_Command& e) {
  out.Key(f.Name);
  switch (f.Form) {
    case FieldForm::Number:
      out.Number(e.Number(f.Slot));
      break;
    case FieldForm::Text:
    case FieldForm::Phone:
    case FieldForm::KeyCode:
      out.String(e.Text(f.Slot));
      break;
    case FieldForm::DottedText:
      out.String(Swapped(e.Text(f.Slot)));
      break;
    case FieldForm::KeyType:
      out.Number(KeyTypeOf(e.Text(1)));
      break;
    case FieldForm::KeyName: {
      const std::string& t = e.Text(1);
      out.String(KeyTypeOf(t) == 0 ? std::string_view(t) : std::string_view(t).substr(1));
      break;
    }
    case FieldForm::List:
      out.Open('[');
      for (int p = 1; p <= kListPositions; ++p) {
        if (e.ListAt(p) == 0) continue;  // an empty position is not written to config.ini either
        out.Item();
        out.Number(e.ListAt(p));
      }
      out.Close(']');
      break;
  }
}

// Reading a document: what the reader cannot take fails through the
// JsonReader, with the path where it was found.
class DocumentReader {
 public:
  // The name, text and key-name strings are members, so their buffers are reused across every
  // member of the document.
  DocumentReader(std::string_view json, T_Command_DEVICE& device) : r_(json), device_(device) {}

  void Read() {
    r_.BeginObject("an object with \"format\", \"version\" and \"items\"");
    // "format" and "version" may be left out; only "items" is required, and each of the three may
    // appear once.
    bool format = false, version = false, items = false;
    while (r_.NextMember(name_)) {
      if (name_ == "format") {
        Once(format);
        r_.ReadString(utf8_);
        if (utf8_ != kJsonFormatName)
          r_.Fail("\"" + std::string(kJsonFormatName) + "\" is expected, found " + QuotedForMessage(utf8_));
      } else if (name_ == "version") {
        Once(version);
        const std::int64_t v = r_.ReadInteger();
        if (v == 1)
          r_.Fail("version 1 (fields named Number1, Text2 ...) is no longer read: export the configuration again");
        if (v != kJsonFormatVersion)
          r_.Fail("version " + std::to_string(kJsonFormatVersion) + " is expected, found " + std::to_string(v));
      } else if (name_ == "items") {
        Once(items);
        ReadItems();
      } else {
        r_.Fail("the document has no member of this name (it has \"format\", \"version\" and \"items\")");
      }
    }
    if (!items) r_.Fail("\"items\" is missing");
    r_.Finish();
  }

 private:
  // A name given a second time in one object.
  void Once(bool& seen) {
    if (seen) r_.Fail("the name is given twice in the same object");
    seen = true;
  }

  void ReadItems() {
    r_.BeginObject("an object keyed by command code");
    std::bitset<kCommandCount> seen;
    while (r_.NextMember(name_)) {
      int row = 0;
      // Codes must match the table exactly, case included, unlike FindCommand in the config.ini
      // reader. Row 0 is never matched, so 0 means not found.
      for (int i = 1; i < kCommandCount && row == 0; ++i)
        if (CommandAt(i).Code == name_) row = i;
      if (row == 0) r_.Fail("no item has this code");
      if (seen.test(row)) r_.Fail("the item is given twice");
      seen.set(row);
      const CommandRow& r = CommandAt(row);
      if (!r.IsArray()) {
        // A single item's object is read straight into its only element.
        ReadElement(row, device_.ElementAt(row, 0));
        continue;
      }
      r_.BeginObject("an object keyed by element number");
      std::bitset<256> elements;
      while (r_.NextMember(name_)) {
        int n = -1;
        // Element names are one to three decimal digits without a leading zero: "12" gives 12,
        // while "1a" and "007" give -1.
        if (!name_.empty() && name_.size() <= 3 && name_[0] != '0') {
          n = 0;
          for (char c : name_) n = (c >= '0' && c <= '9' && n >= 0) ? n * 10 + (c - '0') : -1;
        }
        if (n < r.IndexLow || n > r.IndexHigh)
          r_.Fail("no such element: elements are numbered " + std::to_string(r.IndexLow) + " to " +
                  std::to_string(r.IndexHigh));
        if (elements.test(n)) r_.Fail("the element is given twice");
        elements.set(n);
        // Element numbers count from IndexLow, positions from 0.
        ReadElement(row, device_.ElementAt(row, n - r.IndexLow));
      }
    }
  }

  std::string FieldList(int row) const {
    const ItemFields& f = FieldsOf(row);
    if (f.Count == 0) return "the item has no fields";
    std::string s = "its fields are ";
    for (int i = 0; i < f.Count; ++i) s += (i ? ", \"" : "\"") + std::string(f.Fields[i].Name) + "\"";
    return s;
  }

  void ReadElement(int row, T_Command& e) {
    const ItemFields& fields = FieldsOf(row);
    const CommandRow& r = CommandAt(row);
    // The kind is checked before BeginObject so that the message can list the item's fields.
    if (const JsonReader::Type t = r_.Peek(); t != JsonReader::Type::Object)
      r_.Fail("an object of fields (" + FieldList(row) + ") is expected, found " + std::string(JsonReader::Describe(t)));
    r_.BeginObject();
    // seen marks field indices as bits, so a field given twice is refused.
    unsigned seen = 0;
    // Key type and name are only gathered here and combined after the loop, because both live in
    // Text1; their order in the document does not matter.
    int keyType = -1;
    bool keyNameGiven = false;
    while (r_.NextMember(name_)) {
      int index = -1;
      for (int i = 0; i < fields.Count && index < 0; ++i)
        if (fields.Fields[i].Name == name_) index = i;
      if (index < 0) r_.Fail("the item has no field of this name: " + FieldList(row));
      if (seen & (1u << index)) r_.Fail("the field is given twice");
      seen |= 1u << index;
      const ItemField& f = fields.Fields[index];
      switch (f.Form) {
        case FieldForm::Number:
        case FieldForm::KeyType: {
          const std::int64_t v = r_.ReadInteger();
          if (v < f.Min || v > f.Max)
            r_.Fail(std::to_string(v) + " is out of range: " + std::to_string(f.Min) + " to " + std::to_string(f.Max));
          if (f.Form == FieldForm::KeyType)
            keyType = static_cast<int>(v);
          else
            e.SetNumber(f.Slot, static_cast<std::int32_t>(v));
          break;
        }
        case FieldForm::List:
          ReadList(f, e);
          break;
        default: {
          ReadText();
          // The row's value kind for the field's slot decides, in CheckText, whether '.' is
          // refused.
          const ValueKind kind = f.Slot == 1 ? r.Kind1 : r.Kind2;
          CheckText(f, kind);
          if (f.Form == FieldForm::KeyName) {
            keyName_ = text_;
            keyNameGiven = true;
          } else {
            // Dotted texts arrive in the window's form and are stored with ',' for '.'.
            if (f.Form == FieldForm::DottedText) text_ = Swapped(text_);
            e.SetText(f.Slot, text_);
          }
        }
      }
    }
    // Checked on the element as it stands after all members, so a field the document left out is
    // judged with its factory value. A number 0 beside a non-empty text fails on rows where zero
    // drops the text. A non-zero number beside an empty text fails on every such row.
    if (NumberOnlyWithText(row)) {
      const ItemField& number = *FieldOfSlot(row, 1);
      const ItemField& text = *FieldOfSlot(row, 2);
      if (ZeroNumberDropsText(row) && e.Number(1) == 0 && !e.Text(2).empty())
        r_.Fail(std::string(number.Name) + " 0 leaves no " + std::string(text.Name) +
                ": config.ini drops it (give another " + std::string(number.Name) + " or an empty " +
                std::string(text.Name) + ")");
      if (e.Number(1) != 0 && e.Text(2).empty())
        r_.Fail(std::string(number.Name) + " " + std::to_string(e.Number(1)) + " needs a " + std::string(text.Name) +
                ": config.ini keeps it only beside one (give a " + std::string(text.Name) + " or " +
                std::string(number.Name) + " 0)");
    }
    if (keyType >= 0 || keyNameGiven) {
      // A key's Text1 is its type mark and its name.
      const std::string& old = e.Text(1);
      const int oldType = KeyTypeOf(old);
      const int type = keyType >= 0 ? keyType : oldType;
      // A name that is not given keeps the old one without its mark. For example, old Text1
      // "*Hall" with only type 1 given becomes "!Hall".
      std::string name = keyNameGiven ? keyName_ : (oldType == 0 ? old : old.substr(1));
      // A type-0 name starting with '!' or '*' would read back as a typed key, so it is refused.
      if (type == 0 && KeyTypeOf(name) != 0)
        r_.FailIn("name", "the name " + QuotedForMessage(Cp1251ToUtf8(name)) +
                " starts with a key type's mark (\"!\" or \"*\"), which only a key of type 1 or 2 has");
      if (type != 0) name.insert(name.begin(), kTypeMarks[type]);
      e.SetText(1, std::move(name));
    }
  }

  void ReadText() {
    r_.ReadString(utf8_);
    if (!TextFromJson(utf8_, text_))
      r_.Fail("the text holds \"" + FirstForeign(utf8_) + "\", a character that code page 1251 lacks");
  }

  void CheckText(const ItemField& f, ValueKind kind) {
    auto refuse = [&](char c, std::string_view why) {
      if (text_.find(c) != std::string::npos)
        r_.Fail(std::string("the text holds \"") + (c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c)) +
                "\", " + std::string(why));
    };
    refuse('\r', "a line break, which config.ini cannot hold in a value");
    refuse('\n', "a line break, which config.ini cannot hold in a value");
    switch (f.Form) {
      case FieldForm::DottedText:
        // A ',' in the window's form would become '.' once swapped, so it cannot be kept.
        refuse(',', "which this field cannot hold: config.ini stores the \".\" the window shows as \",\"");
        break;
      case FieldForm::Phone:
        for (char c : text_)
          if (!((c >= '0' && c <= '9') || c == '#' || c == '*' || c == '+'))
            r_.Fail(QuotedForMessage(Cp1251ToUtf8(std::string(1, c))) +
                    " cannot be in a phone number, which holds digits, \"#\", \"*\" and \"+\" only");
        break;
      case FieldForm::KeyCode: {
        // Lower-case hex letters are refused too; an empty code passes.
        bool ok = text_.empty() || text_.size() == 12;
        for (char c : text_) ok = ok && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '*');
        if (!ok) r_.Fail("a key code is twelve characters 0-9, A-F or \"*\", or empty");
        break;
      }
      default:
        if (kind == ValueKind::String) refuse('.', "which ends the value in config.ini");
    }
  }

  // Every value is checked before the element's list is touched. A sixth value fails as soon as it
  // is read, and an empty array clears the list with count 0.
  void ReadList(const ItemField& f, T_Command& e) {
    r_.BeginArray("an array of at most five whole numbers");
    int count = 0;
    std::int32_t values[kListPositions] = {};
    while (r_.NextItem()) {
      const std::int64_t v = r_.ReadInteger();
      if (count == kListPositions) r_.Fail("a list holds at most five values");
      if (v < f.Min || v > f.Max)
        r_.Fail(std::to_string(v) + " is out of range: " + std::to_string(f.Min) + " to " + std::to_string(f.Max));
      for (int i = 0; i < count; ++i)
        if (values[i] == v) r_.Fail(std::to_string(v) + " is in the list twice");
      values[count++] = static_cast<std::int32_t>(v);
    }
    e.ClearList();
    for (int i = 0; i < count; ++i) e.SetListAt(i + 1, values[i]);
    e.SetListCount(count);
  }

  JsonReader r_;
  T_Command_DEVICE& device_;
  std::string name_, utf8_, text_, keyName_;
};

// The path of the first value of an element that reads back changed.
std::string ChangedPath(const T_Command& a, const T_Command& b, int row) {
  // Slot 1 also compares list position 1, and only that position. The first differing slot that
  // has a field gives the path, as in items.sn.3.phone; otherwise the element's path stands alone.
  const CommandRow& r = CommandAt(row);
  std::string path = "items." + std::string(r.Code);
  if (r.IsArray()) path += "." + std::to_string(a.ElementIndex());
  for (int slot = 1; slot <= 2; ++slot) {
    if (a.Number(slot) == b.Number(slot) && a.Text(slot) == b.Text(slot) && (slot == 2 || a.ListAt(1) == b.ListAt(1)))
      continue;
    if (const ItemField* f = FieldOfSlot(row, slot)) return path + "." + std::string(f->Name);
  }
  return path;
}

// The JSON path of the value a field-rule finding is about, and the finding
// in the tool's words.
std::string FindingReason(const rules::Failure& failure) {
  // Grid fields match the finding's control and column, with their rows counted from 1 onto
  // elements from ElementLow. Other fields match through FieldOfControl. Their element is
  // ElementLow when NumberBase is negative; otherwise it is the number after the field's control
  // name plus NumberBase, so suffix 3 with NumberBase 0 gives element 3.
  const rules::SubCheck& c = failure.Check;
  const rules::Field* field = nullptr;
  int element = 0;
  for (const rules::Field& f : rules::Fields()) {
    if (f.Page != c.Page) continue;
    if (c.Row > 0 && f.IsGrid() && f.Control == c.Control && f.Column == c.Column) {
      field = &f;
      element = f.ElementLow + c.Row - 1;
      break;
    }
    if (!f.IsGrid() && rules::FieldOfControl(c.Page, c.Control) == &f) {
      field = &f;
      element = f.NumberBase < 0 ? f.ElementLow : std::atoi(c.Control.c_str() + f.Control.size()) + f.NumberBase;
      break;
    }
  }
  // With no matching field, the finding is placed on the whole document.
  std::string path = "the document";
  if (field) {
    const CommandRow& r = CommandAt(field->Item);
    path = "items." + std::string(r.Code);
    if (r.IsArray()) path += "." + std::to_string(element);
    // Number2 and Text2 findings point at the field of slot 2, and any other finding at slot 1.
    const int slot = field->Value == rules::RecordField::Number2 || field->Value == rules::RecordField::Text2 ? 2 : 1;
    if (const ItemField* f = FieldOfSlot(field->Item, slot)) path += "." + std::string(f->Name);
  }
  return path + ": " + Cp1251ToUtf8(failure.Message) + " " + Cp1251ToUtf8(failure.Recommendation);
}

}  // namespace

void WriteElementJson(JsonWriter& out, const T_Command_DEVICE& device, int row, int position) {
  const ItemFields& fields = FieldsOf(row);
  const T_Command& e = device.ElementAt(row, position);
  out.Open('{');
  for (int i = 0; i < fields.Count; ++i) WriteField(out, fields.Fields[i], e);
  out.Close('}');
}

std::vector<std::string_view> ChangedFields(const T_Command_DEVICE& a, const T_Command_DEVICE& b, int row,
                                            int position) {
  std::vector<std::string_view> names;
  const ItemFields& fields = FieldsOf(row);
  // Each field is written alone for both sides and the texts are compared, so the document's form
  // decides. Zero list positions or a moved key mark count only if the written value changes.
  for (int i = 0; i < fields.Count; ++i) {
    JsonWriter wa, wb;
    WriteField(wa, fields.Fields[i], a.ElementAt(row, position));
    WriteField(wb, fields.Fields[i], b.ElementAt(row, position));
    if (wa.text != wb.text) names.push_back(fields.Fields[i].Name);
  }
  return names;
}

std::string ConfigurationJson(const T_Command_DEVICE& device) {
  JsonWriter out;
  out.text.reserve(96 * 1024);
  out.Open('{');
  out.Key("format");
  out.Utf8(kJsonFormatName);
  out.Key("version");
  out.Number(kJsonFormatVersion);
  out.Key("items");
  out.Open('{');
  for (int row = 0; row < kCommandCount; ++row) {
    const CommandRow& r = CommandAt(row);
    // Rows without a code are left out, as CompareConfigurations also skips them.
    if (r.Code.empty()) continue;
    out.Key(r.Code);
    if (!r.IsArray()) {
      WriteElementJson(out, device, row, 0);
      continue;
    }
    out.Open('{');
    for (int pos = 0; pos < device.ElementCount(row); ++pos) {
      char number[8];
      out.Key(std::string_view(number, std::to_chars(number, number + sizeof number, r.IndexLow + pos).ptr));
      WriteElementJson(out, device, row, pos);
    }
    out.Close('}');
  }
  out.Close('}');
  out.Close('}');
  out.text += '\n';
  return std::move(out.text);
}

bool ReadConfigurationJson(std::string_view json, T_Command_DEVICE& device, std::string& error, std::string* bytes) {
  // Items the document leaves out keep the factory values set here. On failure the device is left
  // partly filled.
  device.ResetToDefaults();
  try {
    DocumentReader(json, device).Read();
  } catch (const JsonError& e) {
    error = e.what();
    return false;
  }
  // A value the window's fields do not admit, which check would report: the
  // reader above refuses these itself with their place in the document; the
  // findings of check are asked too, so the two can never disagree.
  if (const std::vector<rules::Failure> findings = rules::FieldRuleFindings(device); !findings.empty()) {
    // Only the first finding is placed; the rest are just counted.
    error = FindingReason(findings.front());
    if (findings.size() > 1) error += " (and " + std::to_string(findings.size() - 1) + " more such values)";
    return false;
  }
  // What config.ini cannot hold as it is would come back changed when the
  // written file is read: refuse it rather than lose it.
  std::string written = ConfigurationBytes(device);
  T_Command_DEVICE back;
  // LoadConfigurationText resets back to its factory values before reading, so the comparison sees
  // only what the written file carries.
  LoadConfigurationText(back, written);
  const std::vector<ElementChange> lost = CompareConfigurations(device, back);
  if (!lost.empty()) {
    const ElementChange& c = lost.front();
    const int pos = c.ElementNumber - CommandAt(c.Row).IndexLow;
    error = ChangedPath(device.ElementAt(c.Row, pos), back.ElementAt(c.Row, pos), c.Row) + ": " +
            QuotedForMessage(Cp1251ToUtf8(c.OldValue)) + " cannot be written to config.ini as it is: it would read back as " +
            QuotedForMessage(Cp1251ToUtf8(c.NewValue));
    if (lost.size() > 1) error += " (and " + std::to_string(lost.size() - 1) + " more such values)";
    return false;
  }
  if (bytes) *bytes = std::move(written);
  return true;
}

}  // namespace orv
