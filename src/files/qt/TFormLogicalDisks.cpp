#include "files/qt/TFormLogicalDisks.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/DriveLetters.h"
#include "files/RemovableDrives.h"
#include "files/qt/PathBytes.h"
#include "files/qt/TFormDeviceChanges.h"
#include "ui/ModalRunner.h"

namespace orv {

TFormLogicalDisks::TFormLogicalDisks(const RemovableDrives& drives, QWidget* parent)
    : QDialog(parent), drives_(drives) {
  setObjectName("TFormLogicalDisks");
  setWindowTitle(QStringLiteral("Выбор диска устройства:"));
  ListBoxDisks = new QListWidget(this);
  ListBoxDisks->setObjectName("ListBoxDisks");
  ListBoxDisks->setSelectionMode(QAbstractItemView::SingleSelection);
  BtnOK = new QPushButton(QStringLiteral("Выбрать"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Отказаться"), this);
  BtnCancel->setObjectName("BtnCancel");
  BtnChanges = new QPushButton(QStringLiteral("Изменения..."), this);
  BtnChanges->setObjectName("BtnChanges");
  BtnChanges->setAutoDefault(false);
  BtnChanges->setVisible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addStretch();
  buttons->addWidget(BtnChanges);
  buttons->addStretch();
  buttons->addWidget(BtnCancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBoxDisks);
  layout->addLayout(buttons);
  setFixedSize(360, 240);

  connect(BtnOK, &QPushButton::clicked, this, &TFormLogicalDisks::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TFormLogicalDisks::BtnCancelClick);
  connect(BtnChanges, &QPushButton::clicked, this, &TFormLogicalDisks::BtnChangesClick);
  connect(ListBoxDisks, &QListWidget::itemDoubleClicked, this, &TFormLogicalDisks::BtnOKClick);
  connect(ListBoxDisks, &QListWidget::itemSelectionChanged, this, &TFormLogicalDisks::UpdateButtons);
}

void TFormLogicalDisks::SetConfiguration(const T_Command_DEVICE* device) {
  device_ = device;
  BtnChanges->setVisible(device_ != nullptr);
  UpdateButtons();
}

void TFormLogicalDisks::UpdateButtons() { BtnChanges->setEnabled(device_ != nullptr && !ChosenDrive().isEmpty()); }

void TFormLogicalDisks::BtnChangesClick() {
  const QString drive = ChosenDrive();
  if (device_ == nullptr || drive.isEmpty()) return;
  TFormDeviceChanges changes(drive, *device_, this);
  ui::ExecModal(changes);
}

QString TFormLogicalDisks::LineText(const QString& drive) {
  return QStringLiteral("Disk ") + drive + QStringLiteral(": [сменный диск]");
}

void TFormLogicalDisks::FormShow() {
  ListBoxDisks->clear();
  for (const std::string& drive : drives_.List()) {
    const QString name = PathFromBytes(drive);
    const QString shown = PathFromBytes(DriveDisplayName(drive));
    auto* item = new QListWidgetItem(LineText(shown), ListBoxDisks);
    item->setData(Qt::UserRole, name);  // the mount point itself, whatever characters it holds
    item->setSizeHint(QSize(0, 32));
  }
  const bool any = ListBoxDisks->count() > 0;
  if (any) ListBoxDisks->setCurrentRow(0);
  BtnOK->setEnabled(any);
  UpdateButtons();
  BtnCancel->setFocus();
}

QString TFormLogicalDisks::ChosenDrive() const {
  const QList<QListWidgetItem*> selected = ListBoxDisks->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void TFormLogicalDisks::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormLogicalDisks::BtnOKClick() {
  if (BtnOK->isEnabled()) done(kResultOk);
}

void TFormLogicalDisks::BtnCancelClick() {
  ListBoxDisks->clearSelection();
  done(kResultCancel);
}

void TFormLogicalDisks::reject() { BtnCancelClick(); }

}  // namespace orv

#include "moc_TFormLogicalDisks.cpp"
