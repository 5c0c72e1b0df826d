#pragma once
// Reading a number-set text ("1,3-4") into the marks of a list of items, as
// the grids' check lists do when they open over a partition or key-set cell.

#include <string>
#include <vector>

namespace orv::rules {

// Marks of items 1..itemCount (index 0 is item 1). A list of fewer than two
// items gets item 1 marked exactly when the text is not empty. Otherwise the
// text is read element by element (elements separated by `separator`): "a-b"
// marks items a..b when b >= a, "n" marks item n; numbers outside 1..itemCount
// mark nothing; reading stops at the first empty element, and an element that
// is not a number or a range is passed over.
std::vector<bool> NumberSetMarks(const std::string& text, int itemCount, char separator = ',', char range = '-');

}  // namespace orv::rules
