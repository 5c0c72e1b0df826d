#pragma once
// Comparison of two configurations element by element, in command table
// order. Two elements differ when the writer would give them different lines,
// so whatever the file cannot hold (a number beside an empty phone, a second
// number out of its bounds, how many list positions were read) never counts.

#include <string>
#include <vector>

#include "model/T_Command_DEVICE.h"

namespace orv {

struct ElementChange {
  int Row;
  int ElementNumber;     // as in the file; IndexLow for single items
  std::string OldValue;  // display forms (cp1251)
  std::string NewValue;
};

// Every element whose line differs between `from` and `to`, in the writer's
// order of rows and ascending element numbers.
std::vector<ElementChange> CompareConfigurations(const T_Command_DEVICE& from, const T_Command_DEVICE& to);

// The element as a line of config.ini names it: the code and, for array
// items, the element number ("sn3", "ua7", "cm", "rm").
std::string ElementName(int row, int elementNumber);

// The item's description from the command table without its leading "; "
// and trailing blanks (UTF-8).
std::string ItemDescription(int row);

// The values of one element as the printed report shows them (cp1251):
// addresses with dots, the identifier and keys grouped, option names from the
// catalogues, key and partition sets as lists; two values are joined by " / "
// (by ":" for an address and its port). A value the writer leaves out (a
// number beside an empty text, a second number out of its bounds) is not shown.
std::string ElementDisplayForm(const T_Command_DEVICE& device, int row, int position);

}  // namespace orv
