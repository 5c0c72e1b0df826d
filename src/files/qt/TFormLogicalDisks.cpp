/*
 * Lets the user pick one removable drive from the list that RemovableDrives reports, and can show
 * what writing a given configuration there would change. showEvent refills the list each time the
 * dialog opens. Each line keeps its mount point under Qt::UserRole, and ChosenDrive reads it back
 * from there, so the shown text may differ from the path. BtnOKClick closes with kResultOk only
 * while "Выбрать" is enabled. "Отказаться", Escape and the close button all end in BtnCancelClick,
 * which clears the selection first, so ChosenDrive is empty after a cancel.
 */
#include "files/qt/TFormLogicalDisks.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), drives_(drives) {  // a fixed size: no maximize button
  setObjectName("TFormLogicalDisks");
  setWindowTitle(QStringLiteral("Выбор диска устройства:"));
  ListBoxDisks = new QListWidget(this);
  ListBoxDisks->setObjectName("ListBoxDisks");
  ListBoxDisks->setSelectionMode(QAbstractItemView::SingleSelection);
  BtnOK = new QPushButton(QStringLiteral("Выбрать"), this);
  BtnOK->setObjectName("BtnOK");
  // No default button: Enter writes to the device only when "Выбрать" has
  // the focus (each button answers Enter while focused).
  BtnOK->setAutoDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Отказаться"), this);
  BtnCancel->setObjectName("BtnCancel");
  BtnChanges = new QPushButton(QStringLiteral("Изменения..."), this);
  BtnChanges->setObjectName("BtnChanges");
  BtnChanges->setAutoDefault(true);
  // It stays hidden until SetConfiguration is given a configuration.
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
  // A double-click takes the same path as the button, so it closes nothing while "Выбрать" is
  // disabled.
  connect(ListBoxDisks, &QListWidget::itemDoubleClicked, this, &TFormLogicalDisks::BtnOKClick);
  // Keeps "Изменения..." enabled only while a drive line is selected.
  connect(ListBoxDisks, &QListWidget::itemSelectionChanged, this, &TFormLogicalDisks::UpdateButtons);
}

void TFormLogicalDisks::SetConfiguration(const T_Command_DEVICE* device) {
  device_ = device;
  // The pointer is stored, not the configuration, so it must stay valid while "Изменения..." can
  // be clicked; passing nullptr hides the button again.
  BtnChanges->setVisible(device_ != nullptr);
  UpdateButtons();
}

void TFormLogicalDisks::UpdateButtons() { BtnChanges->setEnabled(device_ != nullptr && !ChosenDrive().isEmpty()); }

void TFormLogicalDisks::BtnChangesClick() {
  const QString drive = ChosenDrive();
  if (device_ == nullptr || drive.isEmpty()) return;
  // The comparison dialog reads the drive's config.ini and writes nothing; it runs modally and is
  // destroyed when it closes.
  TFormDeviceChanges changes(drive, *device_, this);
  ui::ExecModal(changes);
}

QString TFormLogicalDisks::LineText(const QString& drive, const QString& label) {
  // "E" becomes "E:" and "/media/u/ORV" stays as it is; with the label "ORV", they read "ORV (E:)"
  // and "ORV (/media/u/ORV)".
  const QString name = drive.size() == 1 && drive[0].isLetter() ? drive + QLatin1Char(':') : drive;
  return label.isEmpty() ? name : label + QStringLiteral(" (") + name + QLatin1Char(')');
}

QString TFormLogicalDisks::NoDriveText() {
  return QStringLiteral("Сменный диск не найден: подключите устройство к USB");
}

void TFormLogicalDisks::FormShow() {
  ListBoxDisks->clear();
  for (const RemovableDrive& drive : drives_.Drives()) {
    const QString name = PathFromBytes(drive.path);
    // The text shown comes from DriveDisplayName, while the stored data below keeps the raw mount
    // point.
    const QString shown = PathFromBytes(DriveDisplayName(drive.path));
    auto* item = new QListWidgetItem(LineText(shown, QString::fromUtf8(drive.label)), ListBoxDisks);
    item->setData(Qt::UserRole, name);  // the mount point itself, whatever characters it holds
    item->setToolTip(name);
    item->setSizeHint(QSize(0, 32));
  }
  const bool any = ListBoxDisks->count() > 0;
  if (any) {
    // With single selection, this also selects the line, so ChosenDrive is not empty once a drive
    // is listed.
    ListBoxDisks->setCurrentRow(0);
  } else {
    // Said in the list itself, where the drive would be; it cannot be chosen.
    auto* none = new QListWidgetItem(NoDriveText(), ListBoxDisks);
    none->setFlags(Qt::NoItemFlags);
    none->setSizeHint(QSize(0, 32));
  }
  // "Выбрать" is usable only when at least one real drive is listed.
  BtnOK->setEnabled(any);
  UpdateButtons();
  // With the focus on "Отказаться", an Enter pressed at once cancels rather than writes.
  BtnCancel->setFocus();
}

QString TFormLogicalDisks::ChosenDrive() const {
  const QList<QListWidgetItem*> selected = ListBoxDisks->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

void TFormLogicalDisks::showEvent(QShowEvent* event) {
  // The list is refilled before the base class shows the dialog, so drives plugged in since the
  // last show appear.
  FormShow();
  QDialog::showEvent(event);
}

void TFormLogicalDisks::BtnOKClick() {
  // The check also covers the list's double-click, which can happen when no drive is listed.
  if (BtnOK->isEnabled()) done(kResultOk);
}

void TFormLogicalDisks::BtnCancelClick() {
  // The selection is cleared so that callers reading ChosenDrive after a cancel get an empty
  // string.
  ListBoxDisks->clearSelection();
  done(kResultCancel);
}

// Escape and the window's close button reach the dialog through reject, so they behave exactly
// like "Отказаться".
void TFormLogicalDisks::reject() { BtnCancelClick(); }

void TFormLogicalDisks::keyPressEvent(QKeyEvent* event) {
  // Enter that reaches the dialog came from the list (a focused button takes
  // its own): it chooses nothing.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace orv

#include "moc_TFormLogicalDisks.cpp"
