#include "files/qt/ConfigOpener.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include "crypto/qt/CryptoLoadFromFile.h"
#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "files/LoadFormFromFile.h"
#include "files/ReadFile.h"
#include "files/TFileList.h"
#include "files/qt/PathBytes.h"
#include "files/qt/ReadFailureMessage.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

namespace orv {

ConfigOpener::ConfigOpener(QWidget* parent, T_Command_DEVICE& edited, Editor editor, ErrorWindowAccess errorWindow,
                           KeyDialogAccess keyDialog)
    : parent_(parent),
      edited_(edited),
      editor_(std::move(editor)),
      errorWindow_(std::move(errorWindow)),
      keyDialog_(std::move(keyDialog)) {}

const QStringList& ConfigOpener::OpenFilters() {
  // Qt filters by the pattern list in the name, so patterns are separated by blanks.
  static const QStringList filters{QStringLiteral("Конфигурация прибора (*.ini)"),
                                   QStringLiteral("Конфигурация GSM-прибора (*.gsm)"),
                                   QStringLiteral("Шифрованная конфигурация (*.cry)"),
                                   QStringLiteral("Все поддерживаемые форматы (*.ini *.gsm *.cry)")};
  return filters;
}

void ConfigOpener::LoadFormFromFile(T_Command_DEVICE& target, const std::string& text, const std::string& key) {
  LoadTextIntoConfiguration(target, edited_, text, key);
  if (editor_.Redraw_All) editor_.Redraw_All();
}

bool ConfigOpener::ReadPlain(const std::string& path, std::string& text, std::int64_t& modified) {
  ReadResult file = ReadPlainFile(path);
  if (!file.ok) {
    ShowOpenFailure(errorWindow_(), file.error);
    return false;
  }
  text = std::move(file.bytes);
  modified = file.modified;
  return true;
}

void ConfigOpener::ShowOpened(const QString& shown, std::int64_t modified, int kind) {
  if (editor_.FormatStaticTextStatus)
    editor_.FormatStaticTextStatus(
        shown, kind, false,
        QLocale::system().toString(QDateTime::fromSecsSinceEpoch(modified).date(), QLocale::ShortFormat),
        ui::FromCp1251(edited_.Get_Version()));
  if (editor_.SetTitlePath) editor_.SetTitlePath(shown);
}

void ConfigOpener::Finish(const QString& shown, std::int64_t modified, int kind) {
  ShowOpened(shown, modified, kind);
  if (editor_.RepaintPages) editor_.RepaintPages();
}

void ConfigOpener::StartUpFile(const QString& path) {
  const bool enciphered = QFileInfo(path).suffix().compare(ui::FromUtf8("cry"), Qt::CaseInsensitive) == 0;
  if (enciphered) {
    if (QFileInfo::exists(path) && OpenFile(path)) return;
  } else {
    // Read by the window's own reader, and without the key fix-up of an
    // opening: the start-up file is taken exactly as it is.
    const ReadResult file = ReadPlainFile(PathBytes(path));
    if (file.ok) {
      if (editor_.LoadConfigurationText) editor_.LoadConfigurationText(file.bytes);
      ShowOpened(path, file.modified, kStatusSaved);
      return;
    }
    if (!IsMissingFile(file.error)) ShowOpenFailure(errorWindow_(), file.error);
  }
  if (editor_.LoadConfigurationText) editor_.LoadConfigurationText({});
  if (editor_.FormatStaticTextStatus) editor_.FormatStaticTextStatus({}, kStatusDefault, false, {}, {});
  if (editor_.SetTitlePath) editor_.SetTitlePath({});
}

bool ConfigOpener::OpenFileDirectly() {
  QFileDialog dialog(parent_);
  dialog.setObjectName("OpenDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(OpenFilters());
  dialog.selectNameFilter(OpenFilters().at(3));
  dialog.setDefaultSuffix(QStringLiteral("ini"));
  if (ui::ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return OpenFile(dialog.selectedFiles().first());
}

bool ConfigOpener::OpenFile(const QString& path) {
  const bool enciphered = QFileInfo(path).suffix().toLower() == QStringLiteral("cry");
  return Open(PathBytes(path), path, enciphered, keyDialog_().KeyText(), kStatusSaved);
}

bool ConfigOpener::OpenFromList(const TFileList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.Items().size())) return false;
  // The list keeps the file system's bytes, which are opened as they are: a
  // name that is not valid in the locale's encoding would not survive a QString.
  const std::string path = list.PathOf(static_cast<std::size_t>(index));
  const bool enciphered = list.Items()[static_cast<std::size_t>(index)].icon == 1;
  return Open(path, PathFromBytes(path), enciphered, keyDialog_().RememberedKey(),
              enciphered ? kStatusDevice : kStatusSaved);
}

bool ConfigOpener::Open(const std::string& path, const QString& shown, bool enciphered, QString key, int kind) {
  if (editor_.MayReplace && !editor_.MayReplace()) return false;
  std::string text;
  std::int64_t modified = 0;
  if (enciphered) {
    const bool ok = CryptoLoadFromFile(path, key, text, keyDialog_(), errorWindow_(), &modified);
    if (editor_.SetDebugText) editor_.SetDebugText(text);
    if (!ok) return false;
    LoadFormFromFile(edited_, text, ui::ToCp1251(key));
  } else {
    if (!ReadPlain(path, text, modified)) return false;
    if (editor_.SetDebugText) editor_.SetDebugText(text);
    LoadFormFromFile(edited_, text, std::string());
  }
  Finish(shown, modified, kind);
  return true;
}

}  // namespace orv
