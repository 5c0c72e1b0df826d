/*
 * Builds the modes page and copies its settings between the controls and the device model. A SIM
 * group holds the attempt count, the symmetric or reserved choice, the return delay and the main
 * SIM list. A guard group holds two check boxes, and a common group holds the log box, the
 * accelerometer slider and three lists. The delay and main-SIM rows are enabled only in reserved
 * mode, switched by Entered and by Redraw_Mode. lockNoIPChoice_ keeps the user's tick so that
 * ApplyLockNoIPChannel can restore it when GPRS or LAN reports an active channel.
 */
#include "editor/ModePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/PageHost.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using rules::InputClass;

namespace {

QComboBox* MakeList(const char* name, std::initializer_list<const char*> entries, int hint) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  for (const char* e : entries) list->addItem(ui::FromUtf8(e));
  ui::Set_Hint(list, hint);
  return list;
}

QCheckBox* MakeCheck(const char* name, const char* caption, int hint) {
  auto* box = new QCheckBox(ui::FromUtf8(caption));
  box->setObjectName(name);
  ui::Set_Hint(box, hint);
  return box;
}

QGroupBox* MakeGroup(const char* name, const char* caption, int hint) {
  auto* group = new QGroupBox(ui::FromUtf8(caption));
  group->setObjectName(name);
  ui::Set_Hint(group, hint);
  return group;
}

// Selects the entry at `index`, or none when the index has no entry.
void SelectEntry(QComboBox* list, int index) {
  // An out-of-range index clears the selection: with two entries, index 2 or -1 both give -1.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

TModePage::TModePage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::Mode, tab) { Create_Mode(); }

void TModePage::Create_Mode() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  QGroupBox* sim = MakeGroup("GB_Mode_ModeSIM", "Режим выбора SIM-карты:", 210);
  auto* simGrid = new QGridLayout(sim);
  count_ = AddRow(simGrid, 0, "E_Mode_SIM_CountConect", "Число неудачных попыток связи перед переключением(1..20):", "",
                  2, InputClass::Digits, 211, "UD_Mode_SIM_CountConect");
  count_.Field->setFixedWidth(40);

  auto* modes = new QWidget;
  modes->setObjectName("P_Mode_SIMMode");
  auto* modesLayout = new QHBoxLayout(modes);
  modesLayout->setContentsMargins(0, 0, 0, 0);
  symmetric_ = new QRadioButton(ui::FromUtf8("симметричный"));
  symmetric_->setObjectName("RB_Mode_SIMSymmetr");
  reserved_ = new QRadioButton(ui::FromUtf8("резервированный"));
  reserved_->setObjectName("RB_Mode_SIMRezerv");
  for (QRadioButton* rb : {symmetric_, reserved_}) {
    // Both SIM mode buttons share one hint.
    ui::Set_Hint(rb, 212);
    modesLayout->addWidget(rb);
    Watch(rb);
  }
  simGrid->addWidget(MakeLabel("Режим выбора SIM-карты:", symmetric_, "L_Mode_SIMMode"), 1, 0);
  simGrid->addWidget(modes, 1, 1, 1, 4, Qt::AlignLeft);

  delay_ = AddRow(simGrid, 2, "E_Mode_SIMDelay", "Задержка возврата на основную SIM-карту (1..120):", " мин.", 3,
                  InputClass::Digits, 213, "UD_Mode_SIMDelay");
  delay_.Field->setFixedWidth(40);

  master_ = MakeList("CB_Mode_SIM_Master", {"1", "2"}, 214);
  Watch(master_);
  masterLabel_ = MakeLabel("Основная SIM-карта :", master_, "L_Mode_SIM_Master");
  simGrid->addWidget(masterLabel_, 3, 0);
  master_->setFixedWidth(80);
  simGrid->addWidget(master_, 3, 1, 1, 4, Qt::AlignLeft);
  simGrid->setColumnStretch(4, 1);
  page->addWidget(sim);

  QGroupBox* guard = MakeGroup("GB_Mode_GuardDevice", "Режимы функционирования охранного прибора", 220);
  auto* guardLayout = new QVBoxLayout(guard);
  unlockMode_ = MakeCheck("CB_Mode_UnlockMode", "При снятии сначала выполняется сброс реле с режимом \"сирена\"", 221);
  lockNoIP_ = MakeCheck("CB_Mode_LockNoIP", "Запрещена постановка на охрану при отсутствии связи с пультом", 223);
  for (QCheckBox* box : {unlockMode_, lockNoIP_}) {
    guardLayout->addWidget(box);
    Watch(box);
  }
  // clicked fires only for user clicks, so the remembered choice ignores the setChecked calls in
  // Redraw_Mode.
  QObject::connect(lockNoIP_, &QCheckBox::clicked, lockNoIP_, [this](bool ticked) { lockNoIPChoice_ = ticked; });
  page->addWidget(guard);

  QGroupBox* common = MakeGroup("GB_Mode_Common", "Общие режимы", 230);
  auto* grid = new QGridLayout(common);
  logEnable_ = MakeCheck("CB_Mode_LogEnable", "разрешено ведение LOG-файла", 231);
  Watch(logEnable_);
  accel_ = new QSlider(Qt::Horizontal);
  accel_->setObjectName("TB_Mode_Accel");
  // Position 0 stands for the sensor being off, and positions 1 to 5 are shown as numbers by
  // TB_Mode_AccelChange.
  accel_->setRange(0, 5);
  accel_->setSingleStep(1);
  accel_->setPageStep(1);
  accel_->setTickPosition(QSlider::TicksBelow);
  accel_->setTickInterval(1);
  accel_->setFixedWidth(150);
  ui::Set_Hint(accel_, 232);
  Watch(accel_);
  accelText_ = MakeLabel("", accel_, "L_Mode_AccelValue");
  // valueChanged also fires on setValue, so loading a value updates the text as well.
  QObject::connect(accel_, &QSlider::valueChanged, accel_, [this] { TB_Mode_AccelChange(); });
  grid->addWidget(logEnable_, 0, 0);
  grid->addWidget(MakeLabel("Датчик удара/наклона", accel_, "L_Mode_Accel"), 0, 1);
  grid->addWidget(accel_, 0, 2);
  grid->addWidget(accelText_, 0, 3);

  masterIP_ = MakeList("CB_Mode_MasterIP", {"Ethernet", "GPRS"}, 233);
  powerOffMode_ = MakeList("CB_Mode_PowerOffMode", {"нормально разомкнутый", "нормально замкнутый"}, 234);
  ruleSMS_ = MakeList("CB_Mode_RuleSMS", {"запрещено", "только постановка/снятие", "полное управление"}, 235);
  // The last entry is the default before any device is loaded.
  ruleSMS_->setCurrentIndex(2);
  const std::pair<QComboBox*, const char*> lists[] = {{masterIP_, "Тип ведущего канала"},
                                                      {powerOffMode_, "Тип подключения входа \"резерв\""},
                                                      {ruleSMS_, "Управление при помощи SMS"}};
  int row = 1;
  for (const auto& [list, caption] : lists) {
    Watch(list);
    // mid(3) drops "CB_", so "CB_Mode_MasterIP" gets the label "L_Mode_MasterIP".
    grid->addWidget(MakeLabel(caption, list, "L_" + list->objectName().mid(3)), row, 1);
    grid->addWidget(list, row, 2, 1, 2);
    ++row;
  }
  grid->setColumnStretch(4, 1);
  page->addWidget(common);
  page->addStretch(1);  // the groups keep their compact rows; the room left over is below them
  // No valueChanged fires at creation, so the initial slider value is written to the label here.
  TB_Mode_AccelChange();
}

// The delay row, the main-SIM label and its list matter only in reserved mode, so they switch
// together.
void TModePage::SetReservedRowsEnabled(bool enabled) {
  delay_.SetEnabled(enabled);
  masterLabel_->setEnabled(enabled);
  master_->setEnabled(enabled);
}

// Only the two SIM mode buttons react, and the cast runs only after the pointer has matched one of
// them.
void TModePage::Entered(QWidget* control) {
  // Entering a SIM mode button selects it and switches the reserved-mode rows.
  if (control == symmetric_ || control == reserved_) {
    static_cast<QRadioButton*>(control)->setChecked(true);
    SetReservedRowsEnabled(control == reserved_);
  }
}

void TModePage::TB_Mode_AccelChange() {
  const int position = accel_->value();
  // Position 0 shows the off text, and position 3 shows " (3)".
  accelText_->setText(position == 0 ? ui::FromUtf8(" (выкл)") : " (" + QString::number(position) + ")");
}

void TModePage::ApplyLockNoIPChannel(bool channelOn) {
  // An inactive channel changes nothing, and an active one never unticks the box: it can only
  // restore a ticked choice.
  if (!channelOn) return;
  lockNoIP_->setEnabled(true);
  if (lockNoIPChoice_) lockNoIP_->setChecked(true);
}

void TModePage::SmsControlRuleDrawn(int rule) {
  ruleSMS_->setCurrentIndex(rule >= 0 && rule < ruleSMS_->count() ? rule : -1);
}

void TModePage::Redraw_Mode() {
  const T_Command_DEVICE& d = Device();
  // Minimum and maximum come from the model's limits 0 and 2 for the item.
  count_.SetNumber(d.Get_ca(), T_Command_DEVICE::Limit_ca(0), T_Command_DEVICE::Limit_ca(2));
  // Only 2 means reserved, and any other stored value shows as symmetric. UnLoad_Mode writes back
  // 2 or 1.
  const bool reserved = d.Get_cm1() == 2;
  (reserved ? reserved_ : symmetric_)->setChecked(true);
  SetReservedRowsEnabled(reserved);
  delay_.SetNumber(d.Get_cm2(), T_Command_DEVICE::Limit_cm2(0), T_Command_DEVICE::Limit_cm2(2));
  // The stored number is 1-based, so 2 selects index 1, and 0 leaves no selection.
  SelectEntry(master_, d.Get_ms() - 1);
  unlockMode_->setChecked(d.Get_es());
  lockNoIP_->setChecked(d.Get_ci());
  // The choice is reset from the device on every redraw, so a tick from a previous load does not
  // carry over.
  lockNoIPChoice_ = d.Get_ci();
  // Called once for GPRS and once for LAN, so either active channel re-enables the box and
  // restores the tick.
  ApplyLockNoIPChannel(d.Get_sm());
  ApplyLockNoIPChannel(d.Get_ie() != 0);
  logEnable_->setChecked(d.Get_lf());
  SelectEntry(masterIP_, d.Get_mc());
  SelectEntry(powerOffMode_, d.Get_pr());
  // QSlider clamps the value to 0..5, so a larger stored value shows as 5.
  accel_->setValue(d.Get_al());
  TB_Mode_AccelChange();
  SelectEntry(ruleSMS_, d.Get_rc());
}

void TModePage::UnLoad_Mode() {
  T_Command_DEVICE& d = Device();
  d.Set_ca(count_.Number());
  d.Set_cm1(reserved_->isChecked() ? 2 : 1);
  d.Set_cm2(delay_.Number());
  // A list without a selection gives -1, which the setters ignore.
  d.Set_ms(master_->currentIndex() + (master_->currentIndex() >= 0 ? 1 : 0));
  d.Set_es(unlockMode_->isChecked());
  d.Set_ci(lockNoIP_->isChecked());
  d.Set_lf(logEnable_->isChecked());
  // These three are stored 0-based as read, and a list with no selection gives -1.
  d.Set_mc(masterIP_->currentIndex());
  d.Set_pr(powerOffMode_->currentIndex());
  d.Set_rc(ruleSMS_->currentIndex());
  d.Set_al(accel_->value());
}

}  // namespace orv
