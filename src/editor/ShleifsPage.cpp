/*
 * Builds and drives the loop page: a grid with one row per loop, edited in place by four grid
 * editors. Below the grid sit the exit delay field, the "ВХОД" switch and the repetition list.
 * Accepted cell edits go straight to a Shleifs_Save... method, which stores them through the row
 * rules or the configuration and redraws that row. Redraw_Shleifs fills everything from the
 * configuration; UnLoad_Shleifs repairs the loop rows, redraws them and then stores the fields
 * under the grid.
 */
#include "editor/ShleifsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/PageHost.h"
#include "editor/TUpDown.h"
#include "editor/grid/GridEditors.h"
#include "editor/rules/RowRules.h"
#include "model/OptionCatalogues.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Disable;
using grid::SG_Edit_Enable;

namespace {

constexpr int kColType = 1;
constexpr int kColDelay = 2;
constexpr int kColName = 3;
constexpr int kColPart = 4;

}  // namespace

TShleifsPage::TShleifsPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Shleifs, tab) {
  Create_Shleifs();
}

void TShleifsPage::Create_Shleifs() {
  ui::Set_Hint(Tab(), 500);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  // The grid's parent is the page, so the cell editors can lie over it.
  grid_ = new grid::TStringGrid(1 + kLoops, 5, Tab());
  grid_->setObjectName("SG_Shleifs");
  grid_->Tag = 2;
  ui::Set_Hint(grid_, 510);
  Watch(grid_);
  grid_->SetLeftAligned(kColType);
  // Each row is painted in the colour of its loop type, which is read from the configuration at
  // paint time.
  grid_->SetRowColor([this](int r) { return grid::SHL_GetColorType(Device().Get_lm1(r)); });
  const char* titles[] = {"№", "Тип шлейфа", "Задержка(сек.)", "Псевдоним", "Раздел"};
  for (int c = 0; c < 5; ++c) grid_->SetCell(c, 0, ui::FromUtf8(titles[c]));
  for (int r = 1; r <= kLoops; ++r) WriteRowNumber(r);

  // Column 0 gets three letters plus room for two grid lines when lines are shown. The type column
  // takes whatever width the other columns leave.
  const int line = grid_->showGrid() ? 1 : 0;
  QHeaderView* columns = grid_->horizontalHeader();
  columns->setMinimumSectionSize(1);
  grid_->setColumnWidth(0, grid_->LetterWidth(3) + 2 * line);
  grid_->setColumnWidth(kColDelay, grid_->LetterWidth(static_cast<int>(ui::FromUtf8(titles[kColDelay]).size())));
  grid_->setColumnWidth(kColName, grid_->LetterWidth(10));
  grid_->setColumnWidth(kColPart, grid_->LetterWidth(static_cast<int>(ui::FromUtf8(titles[kColPart]).size())));
  columns->setSectionResizeMode(kColType, QHeaderView::Stretch);  // the rest of the client width
  // The height is fixed to the rows' height, so the vertical bar appears only if the rows need
  // more than that.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setFixedHeight(grid_->RowsHeight());
  page->addWidget(grid_);

  typeList_ = grid::SG_Create_FormLB(grid_, nullptr, kColType);
  QStringList types;
  for (const CatalogueRow& row : LoopTypes()) types << ui::FromCp1251(row.Text);
  typeList_->SetItems(types);
  typeList_->SetHint(511);
  // The list position is turned into a loop type code by LoopTypeAt before the rule stores it.
  typeList_->OnAccept = [this](int r, int position) { Shleifs_SaveType(r, LoopTypeAt(position)); };

  delayEdit_ = grid::SG_Create_DigitEdit(grid_, kColDelay);
  delayEdit_->SetLimit(3);
  delayEdit_->SetHint(512);
  delayEdit_->OnAccept = [this](int r, const QString& text) { Shleifs_SaveDelay(r, grid::DigitValue(text)); };

  nameEdit_ = grid::SG_Create_TextEdit(grid_, kColName);
  nameEdit_->SetLimit(10);
  nameEdit_->SetHint(513);
  // The name is limited to 10 characters and converted to CP1251 before it is stored.
  nameEdit_->OnAccept = [this](int r, const QString& text) { Shleifs_SaveName(r, ui::ToCp1251(text)); };

  partList_ = grid::SG_Create_FormLB(grid_, nullptr, kColPart);
  partList_->SetItems({"1", "2", "3", "4"});
  partList_->SetHint(514);
  // The list position (0 for the first item) is passed on as is, not the item's text.
  partList_->OnAccept = [this](int r, int position) { Shleifs_SavePart(r, position); };

  page->addStretch(1);

  // The rows under the grid, from the bottom up: repetitions, "ВХОД", exit delay.
  auto* exitRow = new QGridLayout;
  exitRow->setContentsMargins(5, 0, 0, 0);
  // AddRow builds the caption, a three-digit field and its up-down arrows in row 0 of the grid
  // layout. Column 4 is then stretched so the row stays at the left.
  exitDelay_ = AddRow(exitRow, 0, "E_Shleif_ExitDelay", "Задержка на выход (1..180):", "  сек.", 3,
                      rules::InputClass::Digits, 522, "UD_Shleif_ExitDelay");
  exitDelay_.Field->setFixedWidth(40);
  ui::Set_Hint(exitDelay_.Before, 522);
  exitRow->setColumnStretch(4, 1);
  page->addLayout(exitRow);

  enterEnable_ = new QCheckBox(ui::FromUtf8("Формировать сообщение \"ВХОД\" при нарушении шлейфа с задержкой"));
  enterEnable_->setObjectName("CB_Shleif_EnterEnable");
  ui::Set_Hint(enterEnable_, 521);
  Watch(enterEnable_);
  auto* enterRow = new QHBoxLayout;
  enterRow->setContentsMargins(5, 0, 0, 0);
  enterRow->addWidget(enterEnable_);
  enterRow->addStretch(1);
  page->addLayout(enterRow);

  alarmRepeat_ = new QComboBox;
  alarmRepeat_->setObjectName("CB_Shleif_AlarmRepeat");
  alarmRepeat_->addItem(ui::FromUtf8("Все"));
  // Index 0 is "Все" and indices 1..9 show their own number, so the list index and the stored
  // count are the same value.
  for (int i = 1; i <= 9; ++i) alarmRepeat_->addItem(QString::number(i));
  ui::Set_Hint(alarmRepeat_, 520);
  Watch(alarmRepeat_);
  QLabel* repeatLabel = MakeLabel("Число повторов тревог по каждому шлейфу:", alarmRepeat_, "L_Shleif_AlarmRepeat");
  ui::Set_Hint(repeatLabel, 520);
  auto* repeatRow = new QHBoxLayout;
  repeatRow->setContentsMargins(5, 0, 0, 0);
  repeatRow->addWidget(repeatLabel);
  repeatRow->addWidget(alarmRepeat_);
  repeatRow->addStretch(1);
  page->addLayout(repeatRow);
}

void TShleifsPage::WriteRowNumber(int r) { grid_->SetCell(0, r, QString::number(r)); }

void TShleifsPage::DrawRow(int r) {
  const T_Command_DEVICE& d = Device();
  const std::int32_t type = d.Get_lm1(r);
  grid_->SetCell(kColType, r, ui::FromCp1251(LoopTypeText(type)));
  SG_Edit_Enable(EditorKind::DropDown, grid_, kColType, r);
  // The delay is shown and editable only for a delay type; otherwise the cell is blank and locked.
  if (IsDelayLoopType(type)) {
    grid_->SetCell(kColDelay, r, QString::number(d.Get_lm2(r)));
    SG_Edit_Enable(EditorKind::MaskEdit, grid_, kColDelay, r);
  } else {
    grid_->SetCell(kColDelay, r, {});
    SG_Edit_Disable(grid_, kColDelay, r);
  }
  grid_->SetCell(kColName, r, ui::FromCp1251(d.Get_la(r)));
  SG_Edit_Enable(EditorKind::MaskEdit, grid_, kColName, r);
  if (IsLoopTypeWithoutPartition(type)) {
    grid_->SetCell(kColPart, r, {});
    SG_Edit_Disable(grid_, kColPart, r);
  } else {
    // A partition of 0 shows as an empty cell.
    const int p = d.LoopPartition(r);
    grid_->SetCell(kColPart, r, p == 0 ? QString() : QString::number(p));
    SG_Edit_Enable(EditorKind::DropDown, grid_, kColPart, r);
  }
  WriteRowNumber(r);  // every cell written, so the whole row repaints in the colour of its type
}

void TShleifsPage::Redraw_Shleifs() {
  const T_Command_DEVICE& d = Device();
  for (int r = 1; r <= kLoops; ++r) DrawRow(r);
  exitDelay_.SetNumber(d.Get_xo(), T_Command_DEVICE::Limit_xo(0), T_Command_DEVICE::Limit_xo(2));
  enterEnable_->setChecked(d.Get_em());
  const std::int32_t repeats = d.Get_lc();
  // A stored count outside 0..9 selects "Все", and UnLoad then stores 0 for it. Example: a count
  // of 12 shows "Все" and is written back as 0.
  alarmRepeat_->setCurrentIndex(repeats >= 0 && repeats <= 9 ? repeats : 0);
}

void TShleifsPage::Shleifs_SaveType(int r, std::int32_t type) {
  rules::ApplyLoopType(Device(), r, type);
  DrawRow(r);
}

void TShleifsPage::Shleifs_SaveDelay(int r, std::int32_t seconds) {
  rules::ApplyLoopDelay(Device(), r, seconds);
  DrawRow(r);
}

void TShleifsPage::Shleifs_SavePart(int r, int partition) {
  rules::ApplyLoopPartition(Device(), r, partition);
  DrawRow(r);
}

// The name editor has already converted the text to CP1251, so it is stored as given.
void TShleifsPage::Shleifs_SaveName(int r, const std::string& text) {
  Device().Set_la(r, text);
  DrawRow(r);
}

void TShleifsPage::UnLoad_Shleifs() {
  T_Command_DEVICE& d = Device();
  // The repair runs before the rows are redrawn, so the grid shows the rows as they will be
  // stored.
  rules::RepairLoopRows(d);
  for (int r = 1; r <= kLoops; ++r) DrawRow(r);
  d.Set_xo(exitDelay_.Number());
  d.Set_em(enterEnable_->isChecked());
  d.Set_lc(alarmRepeat_->currentIndex());
}

}  // namespace orv
