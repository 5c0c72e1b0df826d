#pragma once
// The grid the three phone pages share: header and phones 1..9, the number
// column, the phone number column and one more column; no scroll bars, just
// as high as its rows.

#include "editor/grid/TStringGrid.h"

namespace orv {

grid::TStringGrid* MakePhoneGrid(QWidget* tab, const char* name, const char* title2, int hint);

}  // namespace orv
