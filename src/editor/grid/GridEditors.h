#pragma once
// Making the grid cell editors and attaching them to columns and cells.
// A page creates its editors once when it is built (SG_Create_*), fills
// their items, gives each its hint and its write-back (OnAccept), and sets
// or clears each data cell's editor reference with SG_Edit_Enable whenever it
// rewrites a row, so that editability follows the row's content.
// The grid needs its parent (the page) before its editors are made: text
// editors and check lists are children of the grid's parent, so that they can
// lie over the grid.

#include <QColor>

#include "editor/grid/TGridCheckList.h"
#include "editor/grid/TGridDropDown.h"
#include "editor/grid/TGridMaskEdit.h"
#include "editor/grid/TStringGrid.h"

namespace orv::grid {

// Clears the cell's editor reference; then, when kind is given and the column
// has an editor: from an editor list the first entry of exactly that kind (none:
// the cell stays read-only), or the column's single editor whatever the kind.
void SG_Edit_Enable(const EditorKind* kind, TStringGrid* grid, int col, int row);
inline void SG_Edit_Enable(EditorKind kind, TStringGrid* grid, int col, int row) {
  SG_Edit_Enable(&kind, grid, col, row);
}
// Removes the cell's editor (the cell becomes read-only).
inline void SG_Edit_Disable(TStringGrid* grid, int col, int row) { SG_Edit_Enable(nullptr, grid, col, row); }
// The column's editor of exactly that kind, else none.
TGridEditor* SG_Edit_Get(EditorKind kind, TStringGrid* grid, int col);

TGridEditorList* SG_Create_ObjectList(TStringGrid* grid, int col);
// Stored in the header slot of col.
TGridMaskEdit* SG_Create_PhoneEdit(TStringGrid* grid, int col);
TGridMaskEdit* SG_Create_DigitEdit(TStringGrid* grid, int col);
TGridMaskEdit* SG_Create_TextEdit(TStringGrid* grid, int col);
// Appended to list when given, else stored in the header slot of col when col > 0.
TGridMaskEdit* SG_Create_HexEdit(TStringGrid* grid, TGridEditorList* list, int col);
TGridDropDown* SG_Create_FormLB(TStringGrid* grid, TGridEditorList* list, int col);
// grid null or col 0 without a list: a free-standing list on `parent`.
TGridCheckList* SG_Create_CheckListBox(TStringGrid* grid, TGridEditorList* list, int col, QWidget* parent = nullptr);

// The colour functions of the grid pages (type code -> row brush).
QColor WindowColor();
QColor SHL_GetColorType(int loopType);
QColor RELE_GetColorType(int relayMode);
QColor KEY_GetColorType(int keyMode);
QColor SMS_GetColorType(int smsMode);
QColor GSM_GetColorType(int dialMode);

}  // namespace orv::grid
