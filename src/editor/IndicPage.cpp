/*
 * Builds the indication page from three group boxes (duty-mode message; indicator, buzzer and
 * indication mode; SNMP) and moves their values between the widgets and the device configuration.
 * Redraw_Indic fills every widget from the device, and UnLoad_Indic writes them all back. Most
 * edits therefore stay in the widgets until unload; the partition combo is the exception and
 * stores on activation as well. Small handlers keep dependent widgets in step: the duty box
 * enables its period row, and the buzzer slider updates its position text.
 */
#include "editor/IndicPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/PageControls.h"
#include "editor/PageHost.h"
#include "editor/TIpField.h"
#include "editor/rules/AddressForm.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using rules::InputClass;

TIndicPage::TIndicPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Indic, tab) { Create_Indic(); }

void TIndicPage::Create_Indic() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  // The number after the caption is the hint shown for the group.
  QGroupBox* duty = MakeGroup("GB_Indic_DutyMode", "Параметры формирования сообщения \"Дежурный режим\" ", 310);
  auto* dutyGrid = new QGridLayout(duty);
  dutyActive_ = MakeCheck("CB_Indic_DutyActive", "Функция формирования сообщения активна ", 311);
  Watch(dutyActive_);
  QLabel* dutyLabel = MakeLabel("", dutyActive_, "L_Indic_DutyActive");
  // The empty label before the box flips it, then focuses it.
  FlipOnClick(dutyLabel, dutyActive_);
  // clicked is emitted only by the user, not by setChecked in Redraw_Indic, which is why
  // Redraw_Indic sets the row's enabled state itself.
  QObject::connect(dutyActive_, &QCheckBox::clicked, dutyActive_, [this] { CB_Indic_DutyActiveClick(); });
  dutyGrid->addWidget(dutyLabel, 0, 0);
  dutyGrid->addWidget(dutyActive_, 0, 1, 1, 4);
  // Two digits cover the 1–48 shown in the caption; the actual bounds are applied by Redraw_Indic
  // from Limit_om.
  dutyDelay_ = AddRow(dutyGrid, 1, "E_Indic_DutyDelay", "Периодичность формирования сообщений (1-48) ", " часов", 2,
                      InputClass::Digits, 312, "UD_Indic_DutyDelay");
  dutyDelay_.Field->setFixedWidth(40);
  dutyGrid->setColumnStretch(4, 1);
  page->addWidget(duty);

  QGroupBox* signal = MakeGroup("GB_Indic_SignalAndInd", "Индикация и сигнализация ", 320);
  auto* grid = new QGridLayout(signal);
  extIndic_ = AddRow(grid, 0, "E_Indic_ExtIndic", "Время работы выносного индикатора  (1..999 )", " секунд", 3,
                     InputClass::Digits, 321, "UD_Indic_ExtIndic");
  extIndic_.Field->setFixedWidth(40);
  // Entry 0..3 stands for partition 1..4: it is stored as entry + 1 and read back as ez - 1.
  indicatorPartition_ = MakeList("CB_Indic_Zone", {"раздел 1", "раздел 2", "раздел 3", "раздел 4"}, 322);
  Watch(indicatorPartition_);
  // activated is emitted only for a user choice, so SelectEntry in Redraw_Indic does not store
  // into the device.
  QObject::connect(indicatorPartition_, &QComboBox::activated, indicatorPartition_,
                   [this](int entry) { E_Indic_ZoneChange(entry); });
  grid->addWidget(MakeLabel("Привязка выносного индикатора к разделам", indicatorPartition_, "L_Indic_Zone"), 1, 0);
  grid->addWidget(indicatorPartition_, 1, 1, 1, 3, Qt::AlignLeft);

  zummer_ = new QSlider(Qt::Horizontal);
  zummer_->setObjectName("TB_Indic_IntZummer");
  // Five positions: 0 means the buzzer is off, and 1..4 are volumes.
  zummer_->setRange(0, 4);
  zummer_->setSingleStep(1);
  zummer_->setPageStep(1);
  zummer_->setTickPosition(QSlider::TicksBelow);
  zummer_->setTickInterval(1);
  zummer_->setFixedWidth(120);
  ui::Set_Hint(zummer_, 333);
  Watch(zummer_);
  zummerText_ = MakeLabel("", zummer_, "L_Indic_IntZummerValue");
  // valueChanged is also emitted by setValue, but not when the value does not change, so
  // Redraw_Indic calls the handler explicitly as well.
  QObject::connect(zummer_, &QSlider::valueChanged, zummer_, [this] { TB_Indic_IntZummerChange(); });
  grid->addWidget(MakeLabel("Громкость встроенного зуммера (выкл,1..4)", zummer_, "L_Indic_IntZummer"), 2, 0);
  // The slider and its position text share the row's field cell, so the
  // slider's width does not push the units of the other rows away from their fields.
  auto* zummerRow = new QHBoxLayout;
  zummerRow->setContentsMargins(0, 0, 0, 0);
  zummerRow->addWidget(zummer_);
  zummerRow->addWidget(zummerText_);
  zummerRow->addStretch(1);
  grid->addLayout(zummerRow, 2, 1, 1, 4);

  mode_ = MakeList("CB_Indic_Mode", {"ВКЛЮЧЕНА ВСЕГДА", "Гашение через 30 сек."}, 337);
  Watch(mode_);
  grid->addWidget(MakeLabel("Режим работы индикации прибора", mode_, "L_Indic_Mode"), 3, 0);
  grid->addWidget(mode_, 3, 1, 1, 3, Qt::AlignLeft);
  grid->setColumnStretch(4, 1);
  page->addWidget(signal);

  QGroupBox* snmp = MakeGroup("GB_SNMP", "Параметры функционирования сервиса SNMP ", 350);
  // One grid, so that the rows of both halves line up: the community at the
  // top right; below it the enable box; then the manager address with the
  // manager port to its right; then the trap period (its unit beside it)
  // with the agent port to its right.
  auto* g = new QGridLayout(snmp);
  // The community takes up to 16 characters of any class; its unit text is empty.
  community_ = MakeRow("E_SNMP_community", "Сообщество ", "", 16, InputClass::None, 356);
  community_.Field->setFixedWidth(140);
  RefuseValueEnds(community_.Field);
  g->addWidget(community_.Before, 0, 4);
  g->addWidget(community_.Field, 0, 5);
  trapEnabled_ = MakeCheck("CB_SNMP_trap_en", "Разрешена работа SNMP ", 351);
  Watch(trapEnabled_);
  g->addWidget(MakeLabel("", trapEnabled_, "L_SNMP_trap_en"), 1, 0);
  g->addWidget(trapEnabled_, 1, 1, 1, 3);
  // The manager address is moved to and from the device through SetStored and Stored.
  addrMng_ = new TIpField("E_SNMP_addr_mng");
  ui::Set_Hint(addrMng_, 352);
  Watch(addrMng_);
  g->addWidget(MakeLabel("Адрес SNMP-менеджера", addrMng_, "L_SNMP_addr_mng"), 2, 0);
  g->addWidget(addrMng_, 2, 1, 1, 2, Qt::AlignLeft);
  portMng_ = MakeRow("E_SNMP_port_mng", "Порт менеджера", "", 5, InputClass::Digits, 353);
  g->addWidget(portMng_.Before, 2, 4);
  g->addWidget(portMng_.Field, 2, 5, Qt::AlignLeft);
  trapLoop_ = MakeRow("E_SNMP_trap_loop", "Периодичность TRAP", "мин.", 5, InputClass::Digits, 354);
  g->addWidget(trapLoop_.Before, 3, 0);
  g->addWidget(trapLoop_.Field, 3, 1);
  g->addWidget(trapLoop_.After, 3, 2);
  portAgent_ = MakeRow("E_SNMP_port_agent", "Порт агента", "", 5, InputClass::Digits, 355);
  g->addWidget(portAgent_.Before, 3, 4);
  g->addWidget(portAgent_.Field, 3, 5, Qt::AlignLeft);
  // The three numeric SNMP fields share one width.
  for (const TFieldRow* r : {&portMng_, &trapLoop_, &portAgent_}) r->Field->setFixedWidth(60);
  g->setColumnMinimumWidth(3, 20);  // between the halves
  g->setColumnStretch(6, 1);
  page->addWidget(snmp);
  page->addStretch(1);
  // Sets the position text for the slider's initial value, since no valueChanged has been emitted
  // yet.
  TB_Indic_IntZummerChange();
}

// The period can be edited only while the function is ticked.
void TIndicPage::CB_Indic_DutyActiveClick() { dutyDelay_.SetEnabled(dutyActive_->isChecked()); }

void TIndicPage::TB_Indic_IntZummerChange() {
  const int position = zummer_->value();
  // For example, position 3 shows " (3)" and position 0 shows " (выкл)".
  zummerText_->setText(position == 0 ? QString::fromUtf8(" (выкл)") : " (" + QString::number(position) + ")");
}

void TIndicPage::E_Indic_ZoneChange(int entry) {
  // A negative entry (no selection) stores nothing; entry 2 stores partition 3.
  if (entry >= 0) Device().Set_ez(entry + 1);
}

void TIndicPage::Redraw_Indic() {
  const T_Command_DEVICE& d = Device();
  // Period 0 means the function is off, so the lowest period that can be entered is one above
  // Limit_om(0).
  const int lo = T_Command_DEVICE::Limit_om(0) + 1, hi = T_Command_DEVICE::Limit_om(2);
  // The stored period doubles as the on/off flag: any value above 0 means active.
  const bool active = d.Get_om() > 0;
  dutyActive_->setChecked(active);
  // While inactive, the disabled field shows Limit_om(1) rather than the stored 0, so ticking the
  // box offers that period.
  dutyDelay_.SetNumber(active ? d.Get_om() : T_Command_DEVICE::Limit_om(1), lo, hi);
  dutyDelay_.SetEnabled(active);

  extIndic_.SetNumber(d.Get_el(), T_Command_DEVICE::Limit_el(0), T_Command_DEVICE::Limit_el(2));
  // Stored partitions 1..4 select entries 0..3.
  SelectEntry(indicatorPartition_, d.Get_ez() - 1);
  zummer_->setValue(d.Get_bv());
  TB_Indic_IntZummerChange();
  SelectEntry(mode_, d.Get_im());

  trapEnabled_->setChecked(d.Get_se());
  addrMng_->SetStored(d.Get_sa());
  portMng_.Field->setText(QString::number(d.Get_sa2()));
  trapLoop_.Field->setText(QString::number(d.Get_sd()));
  portAgent_.Field->setText(QString::number(d.Get_sp()));
  // Read back through rules::ShownText, as UnLoad_Indic writes it through rules::StoredText.
  community_.Field->setText(ui::FromCp1251(rules::ShownText(d.Get_sc())));
}

void TIndicPage::UnLoad_Indic() {
  T_Command_DEVICE& d = Device();
  // An unticked box stores 0, so the period in the field is dropped.
  d.Set_om(dutyActive_->isChecked() ? dutyDelay_.Number() : 0);
  d.Set_el(extIndic_.Number());
  // With no selection the device keeps its previous partition and mode.
  if (indicatorPartition_->currentIndex() >= 0) d.Set_ez(indicatorPartition_->currentIndex() + 1);
  d.Set_bv(zummer_->value());
  if (mode_->currentIndex() >= 0) d.Set_im(mode_->currentIndex());
  d.Set_se(trapEnabled_->isChecked());
  d.Set_sa(addrMng_->Stored());
  d.Set_sa2(portMng_.Number());
  d.Set_sd(trapLoop_.Number());
  d.Set_sp(portAgent_.Number());
  // "." separates the values of a line: the community is stored with "," for ".".
  d.Set_sc(rules::StoredText(ui::ToCp1251(community_.Field->text())));
}

}  // namespace orv
