#pragma once
// Saving the edited configuration: to a file the operator chooses (B_Save)
// and onto the device drive (B_SaveToDevice). The main window owns one
// ConfigSaver for the run and calls SaveToFile / SaveToDevice from its
// button handlers.

#include <QString>
#include <functional>

#include "files/SafeSave.h"
#include "files/qt/KeptFileDialog.h"

class QWidget;

namespace orv {

class RemovableDrives;
class T_Command_DEVICE;
struct Settings;
namespace ui {
class TFormErrorMessage;
class TFormOkMessage;
}  // namespace ui

class ConfigSaver {
 public:
  struct Editor {
    std::function<void()> UnLoad_All;  // controls into the configuration
    std::function<bool()> Check_All;   // false stops the save (the checks show their own messages)
  };

  // Everything is borrowed and must outlive the saver; `settings` is read at
  // each save, so changes made by the settings dialog apply. The saver only
  // reads the configuration: a failed save leaves it as edited.
  ConfigSaver(QWidget* parent, const T_Command_DEVICE& device, const Settings& settings, Editor editor,
              ui::TFormErrorMessage& errorWindow, ui::TFormOkMessage& okWindow, const RemovableDrives& drives,
              FilePlatform& platform);

  // Returns true when the file was written (and the success message shown).
  bool SaveToFile();
  bool SaveToDevice();

  // The save dialog's initial folder ("" until list mode first gives it one).
  QString InitialFolder() const { return initialFolder_; }
  // The file the last successful SaveToFile wrote.
  QString SavedPath() const { return savedPath_; }

  static const QStringList& SaveFilters();

 private:
  bool Prepare();
  bool MayWriteOver(const QString& drive);
  void ShowError(SaveError error);
  void ShowDone(const QString& secondLine);

  QWidget* parent_;
  const T_Command_DEVICE& device_;
  const Settings& settings_;
  Editor editor_;
  ui::TFormErrorMessage& errorWindow_;
  ui::TFormOkMessage& okWindow_;
  const RemovableDrives& drives_;
  FilePlatform& platform_;
  QString initialFolder_;
  bool initialFolderSet_ = false;
  KeptFileDialog saveDialog_;  // built on the first save, kept for the run
  QString savedPath_;
};

}  // namespace orv
