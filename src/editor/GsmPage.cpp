/*
 * Builds the GSM dialling page, which has a combo for the way alarms are sent, a protocol combo,
 * and a phone grid with a number editor and a dialling-mode drop-down. Redraw_GSM forces the
 * stored way and protocol into range, shows them, and then rebuilds the mode list and every row's
 * mode text in the wording of that way. A change of the way combo stores the way and runs the same
 * rebuild, except while Redraw_GSM itself sets the combo (loading_). Phone and mode edits are
 * stored as soon as they are accepted; only the protocol waits for UnLoad_GSM.
 */
#include "editor/GsmPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/PageHost.h"
#include "editor/PhoneGrid.h"
#include "editor/grid/GridEditors.h"
#include "model/OptionCatalogues.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Enable;

namespace {

// Equals the highest way Redraw_GSM accepts (0..2).
constexpr int kVoiceOnly = 2;  // the way without a data connection

}  // namespace

TGsmPage::TGsmPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::GSM, tab) { Create_GSM(); }

void TGsmPage::Create_GSM() {
  ui::Set_Hint(Tab(), 1000);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  auto* top = new QGridLayout;
  dataMode_ = new QComboBox;
  dataMode_->setObjectName("CB_GSM_DataMode");
  // The combo index is stored directly as the way (Set_ds), so the order of DialModes defines the
  // way codes.
  for (const CatalogueRow& row : DialModes()) dataMode_->addItem(ui::FromCp1251(OptionName(row.Text)));
  ui::Set_Hint(dataMode_, 1011);
  Watch(dataMode_);
  protocol_ = new QComboBox;
  protocol_->setObjectName("CB_GSM_Protocol");
  // Five entries, so indexes 0..4 match the protocol range Redraw_GSM enforces.
  for (const char* p : {"Автоопр.", "v.32", "v.34", "v.120", "v.110"}) protocol_->addItem(ui::FromUtf8(p));
  ui::Set_Hint(protocol_, 1012);
  Watch(protocol_);
  top->addWidget(MakeLabel("Способ передачи тревожных сообщений:", dataMode_, "L_GSM_DataMode"), 0, 0);
  top->addWidget(dataMode_, 0, 1);
  top->addWidget(MakeLabel("Протокол для соединения:", protocol_, "L_GSM_Protocol"), 1, 0);
  top->addWidget(protocol_, 1, 1, Qt::AlignLeft);
  top->setColumnStretch(2, 1);
  page->addLayout(top);
  // Redraw_GSM runs the rebuild itself after setting the protocol, so the guard keeps this handler
  // from storing and rebuilding a second time while the index is loaded.
  QObject::connect(dataMode_, &QComboBox::currentIndexChanged, dataMode_, [this] {
    if (!loading_) CB_GSM_DataModeChange();
  });

  grid_ = MakePhoneGrid(Tab(), "SG_GSM", "Режим выполнения звонков", 1020);
  Watch(grid_);
  // Each row is coloured after the dialling-mode code stored for that phone.
  grid_->SetRowColor([this](int r) { return grid::GSM_GetColorType(Device().Get_dn1(r)); });
  page->addWidget(grid_);
  page->addStretch(1);

  phoneEdit_ = grid::SG_Create_PhoneEdit(grid_, 1);
  // A phone number takes at most 16 characters.
  phoneEdit_->SetLimit(16);
  phoneEdit_->SetHint(1021);
  phoneEdit_->OnAccept = [this](int r, const QString& text) { GSM_SavePhone(r, ui::ToCp1251(text)); };

  typeList_ = grid::SG_Create_FormLB(grid_, nullptr, 2);
  typeList_->SetHint(1022);
  // The position is into the list filtered by the current way, so DialTypeAt maps it back with
  // that same way; a negative code stores nothing.
  typeList_->OnAccept = [this](int r, int position) {
    const std::int32_t code = DialTypeAt(position, Device().Get_ds());
    if (code >= 0) GSM_SaveType(r, code);
  };
}

void TGsmPage::GSM_PhoneType_Rebuld() {
  const std::int32_t way = Device().Get_ds();
  QStringList items;
  // Only catalogue rows whose Mode equals the current way are offered, so drop-down positions
  // count within this filtered list and not the whole catalogue.
  for (const CatalogueRow& row : DialTypes())
    if (row.Mode == way) items << ui::FromCp1251(row.Text);
  typeList_->SetItems(items);
  // Each stored mode code is reworded for the current way, so a change of way rewrites every
  // phone's mode cell without changing the stored codes.
  for (int r = 1; r <= kPhones; ++r) grid_->SetCell(2, r, ui::FromCp1251(DialTypeText(Device().Get_dn1(r), way)));
  // The protocol concerns the data connection only.
  protocol_->setEnabled(way != kVoiceOnly);
}

void TGsmPage::CB_GSM_DataModeChange() {
  // With nothing selected (-1) the stored way is left alone.
  if (dataMode_->currentIndex() < 0) return;
  Device().Set_ds(dataMode_->currentIndex());
  GSM_PhoneType_Rebuld();
}

void TGsmPage::Redraw_GSM() {
  T_Command_DEVICE& d = Device();
  // Out-of-range values are reset to 0 in the device itself before they are used as combo indexes;
  // for example, a stored way of 5 becomes 0.
  if (d.Get_ds() < 0 || d.Get_ds() > 2) d.Set_ds(0);
  if (d.Get_dp() < 0 || d.Get_dp() > 4) d.Set_dp(0);
  loading_ = true;
  dataMode_->setCurrentIndex(d.Get_ds());
  loading_ = false;
  protocol_->setCurrentIndex(d.Get_dp());
  GSM_PhoneType_Rebuld();
  for (int r = 1; r <= kPhones; ++r) {
    grid_->SetCell(1, r, ui::FromCp1251(d.Get_dn2(r)));
    SG_Edit_Enable(EditorKind::MaskEdit, grid_, 1, r);
    SG_Edit_Enable(EditorKind::DropDown, grid_, 2, r);
  }
}

void TGsmPage::GSM_SavePhone(int r, const std::string& text) {
  Device().Set_dn2(r, text);
  grid_->SetCell(1, r, ui::FromCp1251(Device().Get_dn2(r)));
}

void TGsmPage::GSM_SaveType(int r, std::int32_t code) {
  Device().Set_dn1(r, code);
  grid_->SetCell(2, r, ui::FromCp1251(DialTypeText(Device().Get_dn1(r), Device().Get_ds())));
  grid_->SetCell(1, r, grid_->Cell(1, r));  // the row repaints in its new colour
  grid_->SetCell(0, r, grid_->Cell(0, r));
}

// No selection (-1) is stored as protocol 0.
void TGsmPage::UnLoad_GSM() { Device().Set_dp(protocol_->currentIndex() < 0 ? 0 : protocol_->currentIndex()); }

}  // namespace orv
