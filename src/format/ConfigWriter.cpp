#include "format/ConfigWriter.h"

#include <charconv>

namespace orv {
namespace {

void AppendNumber(std::string& out, std::int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

void AppendList(std::string& out, const T_Command& e) {
  bool first = true;
  for (int pos = 1; pos <= 5; ++pos) {
    const std::int32_t v = e.ListAt(pos);
    if (v == 0) continue;
    if (!first) out += ',';
    AppendNumber(out, v);
    first = false;
  }
}

void FormatInto(std::string& out, const T_Command_DEVICE& device, int row, int position) {
  const CommandRow& r = CommandAt(row);
  if (r.Code.empty()) return;
  const T_Command& e = device.ElementAt(row, position);
  if (e.ElementIndex() < 0) return;
  out.append(r.Code);
  if (r.Kind1 == ValueKind::None && r.Kind2 == ValueKind::None) return;
  if (r.IsArray()) AppendNumber(out, e.ElementIndex());
  out += '-';
  switch (r.Kind1) {
    case ValueKind::Number:
      if (!(r.Kind2 == ValueKind::String && e.Text(2).empty())) AppendNumber(out, e.Number(1));
      break;
    case ValueKind::String:
    case ValueKind::Text:
      out += e.Text(1);
      break;
    case ValueKind::List:
      AppendList(out, e);
      break;
    case ValueKind::None:
      break;
  }
  switch (r.Kind2) {
    case ValueKind::Number:
      if (e.Number(2) < r.Min2 || e.Number(2) > r.Max2) return;
      out += '.';
      AppendNumber(out, e.Number(2));
      break;
    case ValueKind::String:
    case ValueKind::Text:
      out += '.';
      out += e.Text(2);
      break;
    default:
      break;
  }
}

void KeyLine(std::string& out, const T_Command_DEVICE& device, int key) {
  const T_Command& e = device.ElementAt(CMD_ua, key - 1);
  out += "ua";
  if (key < 10) out += '0';
  AppendNumber(out, key);
  out += '-';
  out += e.Text(1);
  if (out.size() < 15) out.append(15 - out.size(), ' ');
  out += '.';
  const std::string& code = e.Text(2);
  out.append(code.rbegin(), code.rend());
}

void BalanceLine(std::string& out, const T_Command& e) {
  out += "cb";
  AppendNumber(out, e.ElementIndex());
  out += '-';
  if (e.Text(2).empty())
    out += '0';
  else
    AppendNumber(out, e.Number(1));
  out += '.';
  out += e.Text(2);
}

// Calls emit(line) for every line of the file, reusing one buffer.
template <typename Emit>
void ForEachLine(const T_Command_DEVICE& device, Emit&& emit) {
  std::string line;
  line.reserve(64);
  const auto finish = [&] {
    if (line.size() < kLineWidth) line.append(kLineWidth - line.size(), ' ');
    emit(line);
    line.clear();
  };
  for (int row = 0; row < kCommandCount; ++row) {
    const int count = device.ElementCount(row);
    if (row == CMD_ks) {
      for (int pos = count - 1; pos >= 0; --pos) {
        FormatInto(line, device, row, pos);
        if (!line.empty()) finish();
      }
    } else if (row == CMD_ua) {
      for (int key = 1; key <= count; ++key) {
        KeyLine(line, device, key);
        finish();
      }
    } else if (row == CMD_cb) {
      for (int pos = 0; pos < count; ++pos) {
        BalanceLine(line, device.ElementAt(row, pos));
        finish();
      }
    } else {
      for (int pos = 0; pos < count; ++pos) {
        FormatInto(line, device, row, pos);
        if (!line.empty()) finish();
      }
    }
  }
}

}  // namespace

std::string FormatElementLine(const T_Command_DEVICE& device, int row, int position) {
  std::string out;
  if (row < 0 || row >= kCommandCount || position < 0 || position >= device.ElementCount(row)) return out;
  FormatInto(out, device, row, position);
  return out;
}

std::string ElementLine(const T_Command_DEVICE& device, int row, int position) {
  std::string out;
  if (row < 0 || row >= kCommandCount || position < 0 || position >= device.ElementCount(row)) return out;
  if (row == CMD_ua)
    KeyLine(out, device, position + 1);
  else if (row == CMD_cb)
    BalanceLine(out, device.ElementAt(row, position));
  else
    FormatInto(out, device, row, position);
  return out;
}

void WriteConfiguration(const T_Command_DEVICE& device, std::vector<std::string>& lines) {
  lines.reserve(lines.size() + 620);
  ForEachLine(device, [&](const std::string& line) { lines.push_back(line); });
}

std::string ConfigurationBytes(const T_Command_DEVICE& device) {
  std::string bytes;
  bytes.reserve(620 * (kLineWidth + 2));
  ForEachLine(device, [&](const std::string& line) {
    bytes += line;
    bytes += "\r\n";
  });
  return bytes;
}

}  // namespace orv
