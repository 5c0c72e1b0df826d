#include "editor/rules/FieldRules.h"

#include <array>

#include "editor/rules/AllRules.h"
#include "model/Cp1251.h"

namespace orv::rules {
namespace {

int Slot(const Field& f) { return f.Value == RecordField::Number2 || f.Value == RecordField::Text2 ? 2 : 1; }

constexpr int kClasses = static_cast<int>(InputClass::HexStar) + 1;

// The bytes each class admits, worked out when compiling: every key of
// every check run looks its characters up here.
constexpr auto kAdmitted = [] {
  std::array<std::array<bool, 256>, kClasses> t{};
  for (int c = 0; c < kClasses; ++c)
    for (int b = 0; b < 256; ++b) t[c][b] = ByteInClass(static_cast<InputClass>(c), static_cast<unsigned char>(b));
  return t;
}();

// The first character of the text that the field's filter does not admit, or npos.
std::size_t RefusedAt(const Field& f, const std::string& text) {
  if (f.Filter == InputClass::None) return std::string::npos;
  std::size_t from = 0;
  if (f.ModeMark && !text.empty() && (text[0] == '!' || text[0] == '*')) from = 1;
  const bool* admitted = kAdmitted[static_cast<int>(f.Filter)].data();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = from; i < text.size(); ++i)
    if (!admitted[bytes[i]]) return i;
  return std::string::npos;
}

bool TooLong(const Field& f, const std::string& text) {
  return f.MaxLength > 0 && text.size() > static_cast<std::size_t>(f.MaxLength);
}

// The first list position out of the field's range, or 0.
int ListPositionOutOfRange(const T_Command_DEVICE& d, const Field& f, int element) {
  const T_Command* e = d.Element(f.Item, element);
  if (!e) return 0;
  for (int p = 1; p <= 5; ++p) {
    const std::int32_t v = e->ListAt(p);
    if (v != 0 && (v < RangeLow(f) || v > RangeHigh(f))) return p;
  }
  return 0;
}

// "«Caption»" or "«Caption» (строка N)" for a grid cell, cp1251.
std::string Named(const Field& f, int element) {
  std::string name = "«" + Caption(f, element) + "»";
  if (GridRow(f, element) > 0) name += " (строка " + std::to_string(GridRow(f, element)) + ")";
  return W(name);
}

// Whether the field's value of `element` keeps the field's rules.
bool ElementPasses(const T_Command_DEVICE& d, const Field& f, int element) {
  if (f.Value == RecordField::List) return ListPositionOutOfRange(d, f, element) == 0;
  const T_Command* e = d.Element(f.Item, element);
  return !e || TextFitsField(f, e->Text(Slot(f)));
}

// The first element whose value breaks the field's rules, or -1 when none
// does (a single item's element is 0). The elements of an item lie side by
// side: the 250 keys are walked without looking each one up.
int FirstFailing(const T_Command_DEVICE& d, const Field& f) {
  const T_Command* first = d.Element(f.Item, f.ElementLow);
  if (!first || !d.Element(f.Item, f.ElementHigh)) {
    for (int element = f.ElementLow; element <= f.ElementHigh; ++element)
      if (!ElementPasses(d, f, element)) return element;
    return -1;
  }
  const int count = f.ElementHigh - f.ElementLow + 1;
  if (f.Value == RecordField::List) {
    const int lo = RangeLow(f), hi = RangeHigh(f);
    for (int i = 0; i < count; ++i)
      for (int p = 1; p <= 5; ++p) {
        const std::int32_t v = first[i].ListAt(p);
        if (v != 0 && (v < lo || v > hi)) return f.ElementLow + i;
      }
    return -1;
  }
  const int slot = Slot(f);
  for (int i = 0; i < count; ++i)
    if (!TextFitsField(f, first[i].Text(slot))) return f.ElementLow + i;
  return -1;
}

std::string Message(const T_Command_DEVICE& d, const Field& f, int element) {
  if (f.Value == RecordField::List) {
    const int p = ListPositionOutOfRange(d, f, element);
    const T_Command* e = d.Element(f.Item, element);
    return W("Поле ") + Named(f, element) + W(" содержит недопустимое значение ") +
           std::to_string(e ? e->ListAt(p) : 0) + ".";
  }
  const std::string text = FieldValue(d, f, element);
  if (TooLong(f, text))
    return W("Значение поля ") + Named(f, element) + W(" длиннее допустимого: ") + std::to_string(text.size()) +
           W(" знаков при наибольшей длине ") + std::to_string(f.MaxLength) + ".";
  const std::size_t at = RefusedAt(f, text);
  return W("Значение поля ") + Named(f, element) + W(" содержит недопустимый символ \"") + text.substr(at, 1) +
         W("\" (позиция ") + std::to_string(at + 1) + ").";
}

std::string Recommendation(const T_Command_DEVICE& d, const Field& f, int element) {
  if (f.Value == RecordField::List)
    return W("Допустимые значения: ") + std::to_string(RangeLow(f)) + ".." + std::to_string(RangeHigh(f)) + ".";
  if (TooLong(f, FieldValue(d, f, element)))
    return W("Значение может содержать не более ") + std::to_string(f.MaxLength) + W(" знаков.");
  return W("Допустимые символы: ") + W(FilterDescription(f.Filter)) + ".";
}

// One sub-check per field: it fails at the field's first element that breaks
// the rules, and its failure names that element's control or grid cell.
SubCheck FieldCheck(const Field& f) {
  return {0,
          f.Page,
          ControlName(f, f.ElementLow),
          GridRow(f, f.ElementLow),
          f.Column,
          [&f](const T_Command_DEVICE& d) { return FirstFailing(d, f) < 0; },
          [&f](const T_Command_DEVICE& d) { return Message(d, f, FirstFailing(d, f)); },
          [&f](const T_Command_DEVICE& d) { return Recommendation(d, f, FirstFailing(d, f)); },
          {},
          [&f](const T_Command_DEVICE& d, SubCheck& failed) {
            const int element = FirstFailing(d, f);
            failed.Control = ControlName(f, element);
            failed.Row = GridRow(f, element);
          }};
}

SubChecks Build(PageId page) {
  SubChecks checks;
  for (const Field& f : Fields()) {
    if (f.Page != page || f.CheckedByPage) continue;
    if (f.Value == RecordField::Number1 || f.Value == RecordField::Number2) continue;
    checks.push_back(FieldCheck(f));
  }
  return checks;
}

}  // namespace

std::string FieldValue(const T_Command_DEVICE& device, const Field& field, int element) {
  if (field.Value == RecordField::Text1 || field.Value == RecordField::Text2)
    return device.Text(field.Item, element, Slot(field));
  if (field.Value == RecordField::List) return {};
  return std::to_string(device.Number(field.Item, element, Slot(field)));
}

bool TextFitsField(const Field& field, const std::string& cp1251) {
  return !TooLong(field, cp1251) && RefusedAt(field, cp1251) == std::string::npos;
}

const SubChecks& FieldRuleChecks(PageId page) {
  // Built once for the run, never freed: the checks refer to the table's rows.
  static const auto& all = *new std::array<SubChecks, kPageCount>([] {
    std::array<SubChecks, kPageCount> a;
    for (int p = 0; p < kPageCount; ++p) a[p] = Build(static_cast<PageId>(p));
    return a;
  }());
  return all[static_cast<int>(page)];
}

std::vector<Failure> FieldRuleFindings(const T_Command_DEVICE& device) {
  std::vector<Failure> all;
  for (PageId page : kCheckOrder) {
    std::vector<Failure> failures = FailingSubChecks(FieldRuleChecks(page), device);
    all.insert(all.end(), std::make_move_iterator(failures.begin()), std::make_move_iterator(failures.end()));
  }
  return all;
}

}  // namespace orv::rules
