/*
 * Builds and drives the SMS page: a name field, two pairs of radio buttons, and the shared phone
 * grid with a phone editor and a sending-mode list. Grid edits are stored as soon as they are
 * accepted. Redraw_SMS fills everything from the configuration and passes the configuration's SMS
 * control rule to the host. UnLoad_SMS stores the name and the two radio choices.
 */
#include "editor/SmsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/PageHost.h"
#include "editor/PhoneGrid.h"
#include "editor/TInputFilter.h"
#include "editor/grid/GridEditors.h"
#include "model/OptionCatalogues.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using grid::EditorKind;
using grid::SG_Edit_Enable;

namespace {

// Returns a radio button with an object name, a UTF-8 caption and a hint. It gets its parent from
// the layout it is later put in.
QRadioButton* MakeRadio(const char* name, const char* caption, int hint) {
  auto* rb = new QRadioButton(ui::FromUtf8(caption));
  rb->setObjectName(name);
  ui::Set_Hint(rb, hint);
  return rb;
}

}  // namespace

TSmsPage::TSmsPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::SMS, tab) { Create_SMS(); }

void TSmsPage::Create_SMS() {
  ui::Set_Hint(Tab(), 800);
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  auto* top = new QHBoxLayout;
  name_ = new QLineEdit;
  name_->setObjectName("E_SMS_Name");
  name_->setFixedWidth(120);
  TInputFilter::Attach(name_, rules::InputClass::Text)->SetLimit(10);
  ui::Set_Hint(name_, 801);
  Watch(name_);
  QLabel* nameLabel = MakeLabel("Псевдоним :", name_, "L_SMS_Name");
  ui::Set_Hint(nameLabel, 801);
  top->addWidget(nameLabel);
  top->addWidget(name_);

  auto* modeGroup = new QGroupBox(ui::FromUtf8("Режим отправки SMS"));
  modeGroup->setObjectName("GB_SMS_Mode");
  ui::Set_Hint(modeGroup, 820);
  auto* modeLayout = new QHBoxLayout(modeGroup);
  modeDouble_ = MakeRadio("RB_SMS_ModeDouble", "дублирование IP/CSD", 821);
  modeRezerv_ = MakeRadio("RB_SMS_ModeRezerv", "резервирование IP/CSD", 822);
  // Each pair sits in its own group box, so Qt's auto-exclusive radio buttons keep the choice
  // within each pair separate from the other pair.
  for (QRadioButton* rb : {modeDouble_, modeRezerv_}) {
    modeLayout->addWidget(rb);
    Watch(rb);
  }
  top->addWidget(modeGroup);

  auto* codeGroup = new QGroupBox(ui::FromUtf8("Кодировка SMS"));
  codeGroup->setObjectName("G_SMS_ModeSMS");
  ui::Set_Hint(codeGroup, 830);
  auto* codeLayout = new QHBoxLayout(codeGroup);
  translit_ = MakeRadio("RB_SMS_Translit", "\"транслит\"", 832);
  cyrillic_ = MakeRadio("RB_SMS_Cyrillic", "\"кириллица\"", 831);
  for (QRadioButton* rb : {translit_, cyrillic_}) {
    codeLayout->addWidget(rb);
    Watch(rb);
  }
  top->addWidget(codeGroup);
  top->addStretch(1);
  page->addLayout(top);

  grid_ = MakePhoneGrid(Tab(), "SG_SMS", "Режим отправки сообщений", 810);
  Watch(grid_);
  grid_->SetRowColor([this](int r) { return grid::SMS_GetColorType(Device().Get_sn1(r)); });
  page->addWidget(grid_);
  page->addStretch(1);

  phoneEdit_ = grid::SG_Create_PhoneEdit(grid_, 1);
  phoneEdit_->SetLimit(16);
  phoneEdit_->SetHint(811);
  // Typed numbers are converted to CP1251 and stored as soon as the editor accepts them.
  phoneEdit_->OnAccept = [this](int r, const QString& text) { SMS_SavePhone(r, ui::ToCp1251(text)); };

  typeList_ = grid::SG_Create_FormLB(grid_, nullptr, 2);
  QStringList types;
  for (const CatalogueRow& row : SmsPhoneTypes()) types << ui::FromCp1251(row.Text);
  typeList_->SetItems(types);
  typeList_->SetHint(812);
  // The list position is turned into a type code by SmsPhoneTypeAt.
  typeList_->OnAccept = [this](int r, int position) { SMS_SaveType(r, SmsPhoneTypeAt(position)); };
}

void TSmsPage::Redraw_SMS() {
  const T_Command_DEVICE& d = Device();
  // Every row's cells are rewritten and both editors are enabled, since no row's editing depends
  // on its type.
  for (int r = 1; r <= kPhones; ++r) {
    grid_->SetCell(1, r, ui::FromCp1251(d.Get_sn2(r)));
    grid_->SetCell(2, r, ui::FromCp1251(SmsPhoneTypeText(d.Get_sn1(r))));
    SG_Edit_Enable(EditorKind::MaskEdit, grid_, 1, r);
    SG_Edit_Enable(EditorKind::DropDown, grid_, 2, r);
  }
  // A loaded name is shown as stored: the filter cleans what the operator types, it never changes a
  // loaded name behind the operator's back (storing the page unchanged must keep the item).
  name_->blockSignals(true);
  name_->setText(ui::FromCp1251(d.Get_oa()));
  name_->blockSignals(false);
  (d.Get_sg() ? modeDouble_ : modeRezerv_)->setChecked(true);
  (d.Get_sk() ? cyrillic_ : translit_)->setChecked(true);
  // The rule is only passed on; this page has no control of its own for it.
  Host().NotifySmsControlRuleDrawn(d.Get_rc());
}

void TSmsPage::SMS_SavePhone(int r, const std::string& text) {
  Device().Set_sn2(r, text);
  // The cell is rewritten from the stored value, not the typed text, so it shows what the
  // configuration kept.
  grid_->SetCell(1, r, ui::FromCp1251(Device().Get_sn2(r)));
}

void TSmsPage::SMS_SaveType(int r, std::int32_t code) {
  Device().Set_sn1(r, code);
  // The type text is read back from the stored code before the row's other cells are rewritten to
  // repaint.
  grid_->SetCell(2, r, ui::FromCp1251(SmsPhoneTypeText(Device().Get_sn1(r))));
  grid_->SetCell(1, r, grid_->Cell(1, r));  // the row repaints in its new colour
  grid_->SetCell(0, r, grid_->Cell(0, r));
}

void TSmsPage::UnLoad_SMS() {
  T_Command_DEVICE& d = Device();
  // The radio buttons are stored as two flags: sg is set for duplication and sk is set for
  // Cyrillic.
  d.Set_oa(ui::ToCp1251(name_->text()));
  d.Set_sg(modeDouble_->isChecked());
  d.Set_sk(cyrillic_->isChecked());
}

}  // namespace orv
