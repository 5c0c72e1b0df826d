#pragma once
// The table of fields: one row per field of every page and per grid column,
// saying which item and elements it shows, which value of the element record,
// where it is shown (page, control, grid column), its caption, and the rules
// of its input: length limit, key-press filter, range, hint number. The pages
// build their fields' limits and filters from it, the checks name their
// targets by it, and FieldRuleChecks turns its rules into sub-checks.
//
// Key-press filters and length limits restrict typing only; a value the
// window is given is shown and saved whole, and a value beyond its field's
// rules is a check finding (FieldRules.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/rules/InputClass.h"
#include "editor/rules/PageOrder.h"

namespace orv::rules {

// The value of the element record a field shows.
enum class RecordField : std::uint8_t { Number1, Number2, Text1, Text2, List };

struct Field {
  int Item;         // command table row (Cmd)
  int ElementLow;   // the elements shown; a single item's element is its IndexLow
  int ElementHigh;
  RecordField Value;
  PageId Page;
  // The control's objectName. With NumberBase >= 0 there is one control per
  // element, named Control + (element - NumberBase); with Column >= 0 the
  // control is a grid and element e is shown in row e - ElementLow + 1.
  std::string_view Control;
  int NumberBase = -1;
  int Column = -1;
  std::string_view CaptionUtf8{};  // "{n}" stands for the control's number
  int MaxLength = 0;               // 0: no limit
  InputClass Filter = InputClass::None;
  int Min = 0, Max = -1;  // list positions (0 is an empty one) and numbers; Min > Max: the command table's
  int Hint = 0;
  // The page's own checks already cover this value (numbers in range, the
  // fixed hex forms, addresses): the table's rules add no finding of their own.
  bool CheckedByPage = false;
  // A key's user name: its first character may be the key's mode mark ("!" or
  // "*"), which the name's filter does not concern.
  bool ModeMark = false;
  // Element e of the grid field is shown in row e; otherwise (the loops'
  // partitions, an element per partition listing its loops) in no one row.
  bool RowPerElement = true;

  bool Shows(int item, int element, RecordField value) const {
    return item == Item && value == Value && element >= ElementLow && element <= ElementHigh;
  }
  bool IsGrid() const { return Column >= 0; }
};

std::span<const Field> Fields();

// The field that shows value `value` of element `element` of item `item`, or
// nullptr. A server's address is shown by two fields, its IP form and its
// name: this gives the first.
const Field* FieldOf(int item, int element, RecordField value);
// The first field that shows any value of element `element` of item `item`,
// or nullptr for an element no page shows.
const Field* FieldOfElement(int item, int element);
// The field shown by control `control` on page `page` (any element), or nullptr.
const Field* FieldOfControl(PageId page, std::string_view control);

// The objectName of the control showing `element`.
std::string ControlName(const Field& field, int element);
// The objectName of the control on page `page` that shows value `value` of
// element `element` of item `item`: the name a check gives its target, taken
// from the table so that the page and its checks agree. Throws
// std::logic_error when no field of the table on that page shows the value.
std::string ControlOf(PageId page, int item, int element, RecordField value);
// The grid row of `element`, or -1 for a field that is not in a grid or not in one row.
int GridRow(const Field& field, int element);
// The caption (UTF-8) with "{n}" replaced by the control's number.
std::string Caption(const Field& field, int element);
// The inclusive range of numbers of the field: its own, or the command table's.
int RangeLow(const Field& field);
int RangeHigh(const Field& field);
// What the key-press filter admits, in words (UTF-8).
std::string_view FilterDescription(InputClass cls);

}  // namespace orv::rules
