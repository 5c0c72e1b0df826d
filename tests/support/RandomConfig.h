#pragma once
// Random configurations for round-trip tests: every item of every element
// set to a random value that config.ini can hold (texts without the
// characters the format reserves, key codes of twelve upper-case
// characters, numbers within their bounds). WithinFieldRules() keeps every
// value within the rules of the field that shows it as well (lists within
// their items' numbers, no value twice; phones of phone characters; no ","
// in a text the window shows with ".").

#include <algorithm>
#include <random>
#include <string>

#include "editor/rules/FieldTable.h"
#include "editor/rules/InputClass.h"
#include "model/ItemFields.h"
#include "model/T_Command_DEVICE.h"

namespace orv::test {

class RandomConfig {
 public:
  explicit RandomConfig(unsigned seed) : rng_(seed) {}

  RandomConfig& WithinFieldRules() {
    rules_ = true;
    return *this;
  }

  T_Command_DEVICE Make() {
    T_Command_DEVICE d;
    d.ResetToDefaults();
    for (int row = 1; row < kCommandCount - 1; ++row) {
      const CommandRow& r = CommandAt(row);
      for (int i = 0; i < d.ElementCount(row); ++i) Fill(d.ElementAt(row, i), r, row);
    }
    return d;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  // Characters a value may hold: cp1251 letters, digits, signs; never the
  // reserved ";" "$" CR LF, nor "." in a String value.
  std::string Text(bool dotsAllowed, int maxLen) {
    static const std::string pool =
        "abcXYZ019 ,-!*/#+()_\"'\xC0\xC1\xE0\xFF\xA8\xB8\x88\x01\x7F" + std::string(1, '\0');
    const int len = Chance(15) ? 0 : Int(1, maxLen);
    std::string s;
    for (int i = 0; i < len; ++i) {
      char c = pool[Int(0, static_cast<int>(pool.size()) - 1)];
      if (dotsAllowed && Chance(10)) c = '.';
      s += c;
    }
    // The reader trims blanks at both ends.
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  int Number(int min, int max) { return Int(std::max(min, 0), std::min(max, 99999)); }

  void Fill(T_Command& e, const CommandRow& r, int row) {
    switch (r.Kind1) {
      case ValueKind::Number:
        e.SetNumber(1, Number(r.Min1, r.Max1));
        break;
      case ValueKind::String:
        e.SetText(1, Text(false, 20));
        break;
      case ValueKind::Text:
        e.SetText(1, Text(true, 30));
        break;
      case ValueKind::List: {
        e.ClearList();
        const int n = Int(0, 5);  // the writer keeps only non-zero positions, in order
        for (int p = 1; p <= n; ++p) e.SetListAt(p, Int(1, 99999));
        break;
      }
      case ValueKind::None:
        break;
    }
    switch (r.Kind2) {
      case ValueKind::Number:
        e.SetNumber(2, Number(r.Min2, r.Max2));
        break;
      case ValueKind::String:
        e.SetText(2, Text(false, 16));
        break;
      default:
        break;
    }
    if (row == CMD_Orvella && e.Text(1).empty()) e.SetText(1, "v");  // an empty version reads as the header
    if (row == CMD_ua) e.SetText(2, KeyCode());
    if (rules_) KeepToFieldRules(e, row);
    // A number beside an empty text is not written; an unused dial phone has no number.
    if (r.Kind1 == ValueKind::Number && r.Kind2 == ValueKind::String && e.Text(2).empty()) e.SetNumber(1, 0);
    if (row == CMD_dn && e.Number(1) == 0) e.SetText(2, "");
  }

  void KeepToFieldRules(T_Command& e, int row) {
    const ItemFields& fields = FieldsOf(row);
    for (int i = 0; i < fields.Count; ++i) {
      const ItemField& f = fields.Fields[i];
      switch (f.Form) {
        case FieldForm::List: {
          int values[kListPositions] = {}, count = 0;
          for (int p = 1; p <= kListPositions; ++p) {
            if (e.ListAt(p) == 0) continue;
            const int v = Int(f.Min, f.Max);
            if (std::find(values, values + count, v) == values + count) values[count++] = v;
          }
          e.ClearList();
          for (int p = 0; p < count; ++p) e.SetListAt(p + 1, values[p]);
          break;
        }
        case FieldForm::Phone:
          if (!e.Text(f.Slot).empty()) {
            static const std::string phone = "0123456789#*+";
            std::string s(static_cast<std::size_t>(Int(1, 16)), '0');
            for (char& c : s) c = phone[Int(0, static_cast<int>(phone.size()) - 1)];
            e.SetText(f.Slot, s);
          }
          break;
        case FieldForm::DottedText: {
          std::string s = e.Text(f.Slot);
          std::replace(s.begin(), s.end(), ',', '-');
          e.SetText(f.Slot, s);
          break;
        }
        default:
          break;
      }
      // Within the length limit of the window's field, if one shows it.
      if (f.Form == FieldForm::Number || f.Form == FieldForm::List || f.Form == FieldForm::KeyType) continue;
      const rules::Field* shown =
          rules::FieldOf(row, e.ElementIndex(), f.Slot == 1 ? rules::RecordField::Text1 : rules::RecordField::Text2);
      if (!shown || shown->CheckedByPage) continue;
      // Only characters its filter admits (a key's type mark stays), within its length limit.
      const std::string& text = e.Text(f.Slot);
      const std::size_t mark = shown->ModeMark && !text.empty() && (text[0] == '!' || text[0] == '*') ? 1 : 0;
      std::string s = text.substr(0, mark) + rules::CleanText(shown->Filter, text.substr(mark));
      if (shown->MaxLength > 0 && static_cast<int>(s.size()) > shown->MaxLength)
        s.resize(static_cast<std::size_t>(shown->MaxLength));
      while (!s.empty() && s.back() == ' ') s.pop_back();  // the reader trims blanks
      while (s.size() > mark && s[mark] == ' ') s.erase(mark, 1);
      e.SetText(f.Slot, s);
    }
  }

  std::string KeyCode() {
    if (Chance(20)) return "";
    if (Chance(10)) return std::string(12, '*');
    static const char hex[] = "0123456789ABCDEF";
    std::string code;
    for (int i = 0; i < 12; ++i) code += hex[Int(0, 15)];
    return code;
  }

  std::mt19937 rng_;
  bool rules_ = false;
};

}  // namespace orv::test
