/*
 * Builds the phone grid: a header row over kPhones numbered rows, in three columns.
 */
#include "editor/PhoneGrid.h"

#include <QHeaderView>

#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"

namespace orv {

grid::TStringGrid* MakePhoneGrid(QWidget* tab, const char* name, const char* title2, int hint) {
  auto* g = new grid::TStringGrid(1 + kPhones, 3, tab);
  g->setObjectName(name);
  ui::Set_Hint(g, hint);
  g->SetCell(0, 0, QString::fromUtf8("№"));
  g->SetCell(1, 0, QString::fromUtf8("Номер телефона"));
  g->SetCell(2, 0, QString::fromUtf8(title2));
  for (int r = 1; r <= kPhones; ++r) g->SetCell(0, r, QString::number(r));
  QHeaderView* columns = g->horizontalHeader();
  // A minimum section size of 1 lets column 0 be just two letters plus two pixels wide. Column 2
  // stretches over the rest, and the fixed height with no scroll bars shows every row at once.
  columns->setMinimumSectionSize(1);
  g->setColumnWidth(0, g->LetterWidth(2) + 2);
  g->setColumnWidth(1, g->LetterWidth(17));
  columns->setSectionResizeMode(2, QHeaderView::Stretch);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFixedHeight(g->RowsHeight());
  return g;
}

}  // namespace orv
