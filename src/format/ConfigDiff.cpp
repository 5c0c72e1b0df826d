/*
 * Builds the report's view of configurations: item names and descriptions, the display text of one
 * element, and the elements that changed between two devices. CompareConfigurations decides a
 * change by comparing the lines ElementLine gives for the two elements. It then labels the change
 * with ElementDisplayForm, which picks a form by value kind and by row (NumberForm, TextForm,
 * ListForm, KeyForm). When those forms come out equal, RawForm's text after the line's first dash
 * is used instead.
 */
#include "format/ConfigDiff.h"

#include "format/ConfigWriter.h"
#include "model/OptionCatalogues.h"

namespace orv {
namespace {

const char kHexDigits[] = "0123456789ABCDEFabcdef";
const char kDecimalDigits[] = "0123456789";

// Works on its own copy: NormalizeGroupedText edits it in place, with '0' as its final argument.
std::string Grouped(std::string text, const char* allowed, char separator, int width, int group) {
  NormalizeGroupedText(text, allowed, separator, true, width, group, '0');
  return text;
}

// An option's name, or its code when no catalogue row has it.
std::string NameOr(const std::string& text, std::int32_t code) {
  const std::string name = OptionName(text);
  return name.empty() ? std::to_string(code) : name;
}

// Only the first value of six rows is named from a catalogue; a second value, and the first of any
// other row, is plain decimal. The dial type's name also depends on the device's ds value. A value
// with no catalogue name falls back to its decimal code.
std::string NumberForm(const T_Command_DEVICE& device, int row, int slot, std::int32_t value) {
  if (slot == 1) {
    switch (row) {
      case CMD_lm:
        return NameOr(LoopTypeText(value), value);
      case CMD_rm:
        return NameOr(RelayModeText(value), value);
      case CMD_sn:
        return NameOr(SmsPhoneTypeText(value), value);
      case CMD_dn:
        return NameOr(DialTypeText(value, device.Get_ds()), value);
      case CMD_ds:
        return NameOr(DialModeText(value), value);
      case CMD_dp:
        return NameOr(CsdProtocolText(value), value);
      default:
        break;
    }
  }
  return std::to_string(value);
}

std::string TextForm(int row, const std::string& text) {
  switch (row) {
    case CMD_sa:
      return Grouped(text, kDecimalDigits, '.', -12, 3);
    case CMD_gi:
      // An empty identifier is grouped as twelve '0', and an empty gk below as sixteen, so these
      // two never show blank.
      return Grouped(text.empty() ? std::string("000000000000") : text, kHexDigits, '-', 12, 4);
    case CMD_gk:
      return Grouped(text.empty() ? std::string("0000000000000000") : text, kHexDigits, '-', 16, 2);
    case CMD_ma:
    case CMD_mb:
      return Grouped(text, kHexDigits, '-', -12, 4);
    case CMD_gs:
    case CMD_ip:
    case CMD_ga:
    case CMD_gl:
    case CMD_gp:
    case CMD_ws:
    case CMD_wk:
      // Stored with "," where the operator sees ".".
      return ReplaceChar(text, ',', '.');
    default:
      return text;
  }
}

// Zero positions are skipped and the list count is not consulted: positions 2,0,4,0,0 give "2,4",
// and all zeros give an empty text.
std::string WrittenList(const T_Command& e) {
  std::string out;
  for (int pos = 1; pos <= 5; ++pos) {
    if (e.ListAt(pos) == 0) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(e.ListAt(pos));
  }
  return out;
}

// Relay and key partitions and SMS key sets come from the device's own sets for the element's
// number, not from the element's list positions.
std::string ListForm(const T_Command_DEVICE& device, int row, const T_Command& e) {
  switch (row) {
    case CMD_rz:
      return PartitionSetText(device.RelayPartitions(e.ElementIndex()));
    case CMD_uz:
      return PartitionSetText(device.KeyPartitions(e.ElementIndex()));
    case CMD_su:
      return KeySetText(device.SmsKeySet(e.ElementIndex()));
    default:
      return WrittenList(e);
  }
}

std::string KeyForm(const T_Command_DEVICE& device, int key) {
  return device.KeyName(key) + " / " + OptionName(KeyRightText(device.KeyType(key))) + " / " + device.KeyCode(key);
}

// The raw values, as the line holds them: the last resort when two lines
// differ in something the display forms do not show.
std::string RawForm(const std::string& line) {
  // Everything after the first '-', so "ab-1.2" gives "1.2"; a line with no '-' gives an empty
  // text.
  const std::size_t dash = line.find('-');
  return dash == std::string::npos ? std::string() : line.substr(dash + 1);
}

}  // namespace

std::string ElementName(int row, int elementNumber) {
  const CommandRow& r = CommandAt(row);
  std::string name(r.Code);
  if (r.IsArray()) name += std::to_string(elementNumber);
  return name;
}

std::string ItemDescription(int row) {
  std::string_view c = CommandAt(row).Comment;
  while (!c.empty() && (c.front() == ';' || c.front() == ' ')) c.remove_prefix(1);
  while (!c.empty() && c.back() == ' ') c.remove_suffix(1);
  return std::string(c);
}

std::string ElementDisplayForm(const T_Command_DEVICE& device, int row, int position) {
  const CommandRow& r = CommandAt(row);
  // A position outside the row's elements gives an empty text; ua keys then bypass the value kinds
  // entirely.
  if (position < 0 || position >= device.ElementCount(row)) return std::string();
  const T_Command& e = device.ElementAt(row, position);
  if (row == CMD_ua) return KeyForm(device, position + 1);

  std::string first;
  switch (r.Kind1) {
    case ValueKind::Number:
      // The writer leaves the number out beside an empty text.
      if (!(r.Kind2 == ValueKind::String && e.Text(2).empty())) first = NumberForm(device, row, 1, e.Number(1));
      break;
    case ValueKind::String:
    case ValueKind::Text:
      first = TextForm(row, e.Text(1));
      break;
    case ValueKind::List:
      first = ListForm(device, row, e);
      break;
    case ValueKind::None:
      break;
  }
  switch (r.Kind2) {
    case ValueKind::Number: {
      // A second number outside Min2..Max2 drops both itself and its separator.
      if (e.Number(2) < r.Min2 || e.Number(2) > r.Max2) return first;
      const std::string second = NumberForm(device, row, 2, e.Number(2));
      return first + ((row == CMD_gs || row == CMD_sa) ? ":" : " / ") + second;
    }
    case ValueKind::String:
    case ValueKind::Text:
      return first + " / " + TextForm(row, e.Text(2));
    default:
      return first;
  }
}

std::vector<ElementChange> CompareConfigurations(const T_Command_DEVICE& from, const T_Command_DEVICE& to) {
  std::vector<ElementChange> changes;
  for (int row = 0; row < kCommandCount; ++row) {
    if (CommandAt(row).Code.empty()) continue;
    const int count = std::min(from.ElementCount(row), to.ElementCount(row));
    for (int pos = 0; pos < count; ++pos) {
      // Equal records are skipped before any line is built. After that, only differing lines count
      // as a change, so a difference the writer drops is ignored.
      if (from.ElementAt(row, pos) == to.ElementAt(row, pos)) continue;
      const std::string a = ElementLine(from, row, pos);
      const std::string b = ElementLine(to, row, pos);
      if (a == b) continue;
      // The element number is taken from the `to` side; positions beyond the shorter device's
      // count are never compared.
      ElementChange c{row, to.ElementAt(row, pos).ElementIndex(), ElementDisplayForm(from, row, pos),
                      ElementDisplayForm(to, row, pos)};
      if (c.OldValue == c.NewValue) {
        c.OldValue = RawForm(a);
        c.NewValue = RawForm(b);
      }
      changes.push_back(std::move(c));
    }
  }
  return changes;
}

}  // namespace orv
