/*
 * Builds and drives the relay page: a grid with one relay row whose cells are edited in place by
 * grid editors, and two check boxes. Each editor's OnAccept hands the accepted value to a
 * Reles_Save... method. That method stores the value through the row rules or the configuration
 * and then redraws the row with DrawRow, so the cells that depend on the mode follow at once.
 * Redraw_Rele fills everything from the configuration; UnLoad_Rele stores only the check boxes,
 * because grid edits are stored as they are accepted.
 */
#include "editor/RelePage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "editor/PageHost.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/RowRules.h"
#include "model/OptionCatalogues.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Disable;
using grid::SG_Edit_Enable;

namespace {

constexpr int kRelays = 1;
constexpr int kColMode = 1;
constexpr int kColTime = 2;
constexpr int kColParts = 3;

// Turns the marked partition numbers into a bit set with bit p for partition p, dropping numbers
// outside 1..kPartitions. Example: marked {1, 3} sets bits 1 and 3, the value 10.
PartitionSet SetOf(const std::vector<int>& marked) {
  PartitionSet set = 0;
  for (int p : marked)
    if (p >= 1 && p <= kPartitions) set = static_cast<PartitionSet>(set | (1u << p));
  return set;
}

}  // namespace

TRelePage::TRelePage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Rele, tab) { Create_Rele(); }

void TRelePage::Create_Rele() {
  ui::Set_Hint(Tab(), 600);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  grid_ = new grid::TStringGrid(1 + kRelays, 4, Tab());
  grid_->setObjectName("SG_Reles");
  ui::Set_Hint(grid_, 610);
  Watch(grid_);
  grid_->SetLeftAligned(kColMode);
  // The colour is read from the configuration at each paint, so it follows a mode change once the
  // row is written again.
  grid_->SetRowColor([this](int r) { return grid::RELE_GetColorType(Device().Get_rm1(r)); });
  const char* titles[] = {"№", "Тип реле", "Время работы(сек.)", "Разделы"};
  for (int c = 0; c < 4; ++c) grid_->SetCell(c, 0, ui::FromUtf8(titles[c]));
  for (int r = 1; r <= kRelays; ++r) grid_->SetCell(0, r, QString::number(r));

  QHeaderView* columns = grid_->horizontalHeader();
  columns->setMinimumSectionSize(1);
  grid_->setColumnWidth(0, grid_->LetterWidth(2));
  // The mode column is as wide as one catalogue mode caption plus one letter; the time column is
  // as wide as its title.
  grid_->setColumnWidth(kColMode,
                        grid_->LetterWidth(static_cast<int>(ui::FromCp1251(OptionName(RelayModeText(2))).size()) + 1));
  grid_->setColumnWidth(kColTime, grid_->LetterWidth(static_cast<int>(ui::FromUtf8(titles[kColTime]).size())));
  columns->setSectionResizeMode(kColParts, QHeaderView::Stretch);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setFixedHeight(grid_->RowsHeight());
  page->addWidget(grid_);

  modeList_ = grid::SG_Create_FormLB(grid_, nullptr, kColMode);
  QStringList modes;
  for (const CatalogueRow& row : RelayModes()) modes << ui::FromCp1251(row.Text);
  modeList_->SetItems(modes);
  modeList_->SetHint(611);
  // The list position is turned into a mode code by RelayModeAt before it is stored.
  modeList_->OnAccept = [this](int r, int position) { Reles_SaveType(r, RelayModeAt(position)); };

  timeEdit_ = grid::SG_Create_DigitEdit(grid_, kColTime);
  timeEdit_->SetLimit(3);
  timeEdit_->SetHint(612);
  timeEdit_->OnAccept = [this](int r, const QString& text) { Reles_SaveDelay(r, grid::DigitValue(text)); };

  // Both partition editors share one object list for the same column. DrawRow picks the drop-down
  // in lock mode and the check list otherwise.
  grid::TGridEditorList* parts = grid::SG_Create_ObjectList(grid_, kColParts);
  partChecks_ = grid::SG_Create_CheckListBox(grid_, parts, kColParts);
  QStringList partitions;
  for (int p = 1; p <= kPartitions; ++p) partitions << ui::FromUtf8("Раздел ") + QString::number(p);
  partChecks_->SetItems(partitions);
  partChecks_->SetHint(613);
  partChecks_->OnAccept = [this](int r, const std::vector<int>& marked) { Reles_SaveParts(r, SetOf(marked)); };
  partList_ = grid::SG_Create_FormLB(grid_, parts, kColParts);
  partList_->SetItems({"1", "2", "3", "4"});
  partList_->SetHint(613);
  // The drop-down stores a set that holds only the bit of the chosen position.
  partList_->OnAccept = [this](int r, int position) { Reles_SaveParts(r, PartitionSet(1u << position)); };

  page->addStretch(1);
  activeTamper_ = new QCheckBox(ui::FromUtf8("Активация реле при нарушении тампера"));
  activeTamper_->setObjectName("CB_Rele_ActiveTamper");
  ui::Set_Hint(activeTamper_, 622);
  activeKTS_ = new QCheckBox(ui::FromUtf8("Активация реле при нарушении шлейфа КТС"));
  activeKTS_->setObjectName("CB_Rele_ActiveKTS");
  ui::Set_Hint(activeKTS_, 621);
  for (QCheckBox* box : {activeTamper_, activeKTS_}) {  // the panic-loop switch at the bottom
    Watch(box);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 0, 0);
    row->addWidget(box);
    row->addStretch(1);
    page->addLayout(row);
  }
}

void TRelePage::DrawRow(int r) {
  const T_Command_DEVICE& d = Device();
  const std::int32_t mode = d.Get_rm1(r);
  grid_->SetCell(kColMode, r, ui::FromCp1251(RelayModeText(mode)));
  SG_Edit_Enable(EditorKind::DropDown, grid_, kColMode, r);
  // The run time is shown and editable only in a timed mode; otherwise the cell is blank and
  // locked.
  if (IsTimedRelayMode(mode)) {
    grid_->SetCell(kColTime, r, QString::number(d.Get_rm2(r)));
    SG_Edit_Enable(EditorKind::MaskEdit, grid_, kColTime, r);
  } else {
    grid_->SetCell(kColTime, r, {});
    SG_Edit_Disable(grid_, kColTime, r);
  }
  // In an SMS mode the partitions cell is blanked and locked instead of showing the stored set.
  if (IsSmsRelayMode(mode)) {
    grid_->SetCell(kColParts, r, {});
    SG_Edit_Disable(grid_, kColParts, r);
  } else {
    grid_->SetCell(kColParts, r, ui::FromCp1251(PartitionSetText(d.RelayPartitions(r))));
    SG_Edit_Enable(IsLockRelayMode(mode) ? EditorKind::DropDown : EditorKind::CheckList, grid_, kColParts, r);
  }
  grid_->SetCell(0, r, QString::number(r));  // every cell written, so the row repaints in the mode's colour
}

void TRelePage::Redraw_Rele() {
  const T_Command_DEVICE& d = Device();
  for (int r = 1; r <= kRelays; ++r) DrawRow(r);
  activeKTS_->setChecked(d.Get_br());
  activeTamper_->setChecked(d.Get_tb());
}

void TRelePage::Reles_SaveType(int r, std::int32_t mode) {
  // Redrawing after the rule makes the row show what the configuration holds once the rule has
  // run, not just what was picked.
  rules::ApplyRelayMode(Device(), r, mode);
  DrawRow(r);
}

void TRelePage::Reles_SaveDelay(int r, std::int32_t seconds) {
  rules::ApplyRelayTime(Device(), r, seconds);
  DrawRow(r);
}

void TRelePage::Reles_SaveParts(int r, PartitionSet set) {
  Device().SetRelayPartitions(r, set);
  DrawRow(r);
}

void TRelePage::UnLoad_Rele() {
  T_Command_DEVICE& d = Device();
  // br is read from the KTS box and tb from the tamper box, the same pairing that Redraw_Rele
  // uses.
  d.Set_br(activeKTS_->isChecked());
  d.Set_tb(activeTamper_->isChecked());
}

}  // namespace orv
