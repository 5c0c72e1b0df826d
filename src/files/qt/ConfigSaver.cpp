/*
 * Saves the edited configuration either to a file chosen in the save dialog or to the root of a
 * removable drive. Both ways start with Prepare and build the bytes with ConfigurationBytes. They
 * then write through the FilePlatform with SaveFileSafely or WriteToDeviceRoot and report the
 * outcome in the error or ok window. SaveToFile keeps an initial folder and the path it last saved
 * to. SaveToDevice first asks before writing over another device's configuration found on the
 * drive.
 */
#include "files/qt/ConfigSaver.h"

#include <QFile>
#include <QFileDialog>

#include "files/DeviceDrive.h"
#include "files/FileNameMask.h"
#include "files/SafeSave.h"
#include "files/Settings.h"
#include "files/qt/PathBytes.h"
#include "files/qt/TFormLogicalDisks.h"
#include "files/ReadFile.h"
#include "format/ConfigReader.h"
#include "format/ConfigWriter.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TFormOkMessage.h"
#include "ui/TextCodec.h"

namespace orv {

ConfigSaver::ConfigSaver(QWidget* parent, const T_Command_DEVICE& device, const Settings& settings, Editor editor,
                         ui::TFormErrorMessage& errorWindow, ui::TFormOkMessage& okWindow,
                         const RemovableDrives& drives, FilePlatform& platform)
    : parent_(parent),
      device_(device),
      settings_(settings),
      editor_(std::move(editor)),
      errorWindow_(errorWindow),
      okWindow_(okWindow),
      drives_(drives),
      platform_(platform),
      saveDialog_(parent, [](QFileDialog& dialog) {
        dialog.setObjectName("SaveDialog");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(SaveFilters());
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        dialog.setSizeGripEnabled(true);
      }) {}

const QStringList& ConfigSaver::SaveFilters() {
  // A pattern list in the name is what Qt filters by, so its patterns are
  // separated by blanks only.
  static const QStringList filters{QStringLiteral("Конфигурация прибора (*.ini)"),
                                   QStringLiteral("Конфигурация GSM-прибора (*.gsm)"),
                                   QStringLiteral("Все поддерживаемые форматы (*.ini *.gsm)")};
  return filters;
}

bool ConfigSaver::Prepare() {
  // The pages' values go into the configuration before it is checked; without a Check_All callback
  // the check counts as passed.
  if (editor_.UnLoad_All) editor_.UnLoad_All();
  return !editor_.Check_All || editor_.Check_All();
}

void ConfigSaver::ShowError(SaveError error) {
  errorWindow_.SetMessages(ui::FromCp1251(SaveErrorStatement(error)), ui::FromCp1251(SaveErrorRecommendation(error)),
                           true, false);
  ui::ExecModal(errorWindow_);
}

void ConfigSaver::ShowDone(const QString& secondLine) {
  okWindow_.SetMessages(QStringLiteral("Операция выполнена"), secondLine, false);
  ui::ExecModal(okWindow_);
}

bool ConfigSaver::SaveToFile() {
  if (!Prepare()) return false;
  // The bytes are built before the dialog opens, so what gets written is the configuration as it
  // stood after Prepare.
  const std::string bytes = ConfigurationBytes(device_);

  // In list mode the list's save folder is taken once per run; initialFolderSet_ stops later saves
  // from resetting it.
  if (settings_.ListModeOpenSave && !initialFolderSet_) {
    initialFolder_ = QString::fromStdString(settings_.ListPathSave);
    initialFolderSet_ = true;
  }
  QFileDialog& dialog = saveDialog_.Prepare();
  dialog.selectNameFilter(SaveFilters().first());
  if (!initialFolder_.isEmpty()) dialog.setDirectory(initialFolder_);
  dialog.selectFile(QString::fromStdString(ProposedSaveName(settings_, device_)));
  const int result = ui::ExecModal(dialog);
  saveDialog_.Finished();
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString path = dialog.selectedFiles().first();

  // PathBytes turns the dialog's path into the file system's bytes for the platform calls.
  const SaveError error = SaveFileSafely(PathBytes(path), bytes, platform_);
  if (error != SaveError::None) {
    ShowError(error);
    return false;
  }
  // The saved path is kept only after a successful write.
  savedPath_ = path;
  ShowDone(QStringLiteral("Конфигурация сохранена"));
  return true;
}

// The drive holds another device's configuration (an identifier of its own,
// not the one about to be written): asked first, Enter refusing.
bool ConfigSaver::MayWriteOver(const QString& drive) {
  // A missing or unreadable config.ini at the drive's root means there is nothing to protect, so
  // the write goes ahead without asking.
  const ReadResult file = ReadPlainFile(PathBytes(drive + QStringLiteral("/config.ini")));
  if (!file.ok) return true;
  T_Command_DEVICE onDrive;
  LoadConfigurationText(onDrive, file.bytes);
  const std::string was = onDrive.Get_gi();
  // A factory-default configuration's identifier counts as no device's, and the identifier being
  // written counts as this device's; only other identifiers lead to the question.
  const std::string factory = T_Command_DEVICE().Get_gi();
  if (was == factory || was == device_.Get_gi()) return true;
  okWindow_.SetMessages(QStringLiteral("На устройстве конфигурация другого прибора (идентификатор ") +
                            ui::FromCp1251(was) + QStringLiteral(")"),
                        QStringLiteral("Записать поверх неё конфигурацию прибора ") + ui::FromCp1251(device_.Get_gi()) +
                            QStringLiteral("?"),
                        true);
  // Only the continue result lets the write go on; any other answer keeps the drive's file.
  return ui::ExecModal(okWindow_) == ui::TFormOkMessage::kResultContinue;
}

bool ConfigSaver::SaveToDevice() {
  if (!Prepare()) return false;
  // A fresh picker is built for each save and shows the configuration about to be written.
  TFormLogicalDisks picker(drives_, parent_);
  picker.SetConfiguration(&device_);
  if (ui::ExecModal(picker) != TFormLogicalDisks::kResultOk) return false;
  const QString drive = picker.ChosenDrive();
  // An accepted picker with no drive chosen writes nothing.
  if (drive.isEmpty()) return false;
  if (!MayWriteOver(drive)) return false;

  const SaveError error =
      WriteToDeviceRoot(PathBytes(drive), ConfigurationBytes(device_), platform_);
  if (error != SaveError::None) {
    ShowError(error);
    return false;
  }
  ShowDone(QStringLiteral("Файлы успешно записаны в устройство"));
  return true;
}

}  // namespace orv
