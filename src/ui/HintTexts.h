#pragma once
// The numbered hint table. It keeps its texts as the device software does,
// lines separated by CR (0Dh); HintText gives them with line breaks for the
// widgets.

#include <QString>

namespace orv::ui {

// The text of a hint number, or a null QString when the table has no such number.
QString HintText(int number);

// The table's rows in table order (which is also the search order).
int HintCount();
int HintNumberAt(int row);  // row 0 .. HintCount()-1; 0 outside

}  // namespace orv::ui
