/*
 * A column keeps its editors in one of two places: a single editor in the grid's header slot, or a
 * TGridEditorList holding several. SG_Edit_Enable and SG_Edit_Get look in the list first and use
 * the single editor only when the column has no list. The SG_Create_* functions build an editor
 * and store it in one of those two places. The colour functions map a type code to a row brush and
 * fall back to the palette's Base colour.
 */
#include "editor/grid/GridEditors.h"

#include <QApplication>

#include "model/OptionCatalogues.h"

namespace orv::grid {

void SG_Edit_Enable(const EditorKind* kind, TStringGrid* grid, int col, int row) {
  // Clearing first means a null kind, or a column with no editor at all, leaves the cell
  // read-only.
  grid->SetCellEditor(col, row, nullptr);
  if (!kind) return;
  if (const TGridEditorList* list = grid->ColumnList(col)) {
    for (TGridEditor* e : list->Editors())
      if (e->Kind() == *kind) {
        grid->SetCellEditor(col, row, e);
        return;
      }
    // A column that has a list never falls back to its header editor, even when one is set.
    return;
  }
  if (TGridEditor* single = grid->ColumnEditor(col)) grid->SetCellEditor(col, row, single);
}

TGridEditor* SG_Edit_Get(EditorKind kind, TStringGrid* grid, int col) {
  if (const TGridEditorList* list = grid->ColumnList(col)) {
    for (TGridEditor* e : list->Editors())
      if (e->Kind() == kind) return e;
    return nullptr;
  }
  TGridEditor* single = grid->ColumnEditor(col);
  // Unlike SG_Edit_Enable, the single editor must also match the kind here.
  return single && single->Kind() == kind ? single : nullptr;
}

TGridEditorList* SG_Create_ObjectList(TStringGrid* grid, int col) { return grid->CreateColumnList(col); }

namespace {

// The phone, digit and text edits have no list argument, so they always go to the header slot, at
// column 0 too, unlike Attach.
TGridMaskEdit* MaskEditInHeader(TStringGrid* grid, int col, rules::InputClass cls) {
  auto* edit = new TGridMaskEdit(grid, cls);
  grid->SetColumnEditor(col, edit);
  return edit;
}

// Into the list when one is given, else into the header slot of a column above 0.
void Attach(TStringGrid* grid, TGridEditorList* list, int col, TGridEditor* editor) {
  // With no list, a null grid or column 0 leaves the editor unattached; the caller still gets the
  // new editor back.
  if (list)
    list->Add(editor);
  else if (grid && col > 0)
    grid->SetColumnEditor(col, editor);
}

}  // namespace

TGridMaskEdit* SG_Create_PhoneEdit(TStringGrid* grid, int col) {
  return MaskEditInHeader(grid, col, rules::InputClass::Phone);
}
TGridMaskEdit* SG_Create_DigitEdit(TStringGrid* grid, int col) {
  return MaskEditInHeader(grid, col, rules::InputClass::Digits);
}
TGridMaskEdit* SG_Create_TextEdit(TStringGrid* grid, int col) {
  return MaskEditInHeader(grid, col, rules::InputClass::Text);
}

TGridMaskEdit* SG_Create_HexEdit(TStringGrid* grid, TGridEditorList* list, int col) {
  auto* edit = new TGridMaskEdit(grid, rules::InputClass::Hex);
  // Hex entries are shown in upper case.
  edit->SetUpperCase(true);
  Attach(grid, list, col, edit);
  return edit;
}

TGridDropDown* SG_Create_FormLB(TStringGrid* grid, TGridEditorList* list, int col) {
  auto* dropDown = new TGridDropDown(grid);
  Attach(grid, list, col, dropDown);
  return dropDown;
}

TGridCheckList* SG_Create_CheckListBox(TStringGrid* grid, TGridEditorList* list, int col, QWidget* parent) {
  auto* checkList = new TGridCheckList(grid, parent);
  Attach(grid, list, col, checkList);
  return checkList;
}

// The palette's Base colour, the normal cell background, is what every colour function below
// returns for a code it does not recognise.
QColor WindowColor() { return QApplication::palette().color(QPalette::Base); }

// The order of the checks settles overlaps: a code matching several predicates takes the colour of
// the first one that holds.
QColor SHL_GetColorType(int t) {
  if (IsGuardLoopType(t)) return kGreen;
  if (IsPatrolLoopType(t) || IsControlLoopType(t)) return kLightBlue;
  return WindowColor();
}

QColor RELE_GetColorType(int m) {
  if (IsTimedRelayMode(m)) return kGreen;
  if (IsLockRelayMode(m)) return kLightBlue;
  return WindowColor();
}

QColor KEY_GetColorType(int m) {
  // A key right counted both as duress and as arming shows light red, since duress is tested
  // first.
  if (IsDuressKeyRight(m)) return kLightRed;
  if (IsPatrolKeyRight(m)) return kLightBlue;
  if (IsArmingKeyRight(m)) return kGreen;
  return WindowColor();
}

QColor SMS_GetColorType(int m) {
  // Here exact mode constants are compared rather than predicates, and any other mode keeps the
  // window colour.
  if (m == kSmsAlarmsAndArming) return kGreen;
  if (m == kSmsAlarms || m == kSmsAll) return kLightRed;
  if (m == kSmsAlarmsAndService || m == kSmsLowBalance) return kLightBlue;
  return WindowColor();
}

QColor GSM_GetColorType(int m) {
  if (IsAlarmDialType(m)) return kLightRed;
  if (IsDutyDialType(m)) return kLightBlue;
  if (IsArmingDialType(m) || IsDisarmingDialType(m)) return kGreen;
  return WindowColor();
}

}  // namespace orv::grid
