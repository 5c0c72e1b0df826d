#include "files/qt/ConfigOpener.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include "crypto/qt/CryptoLoadFromFile.h"
#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "files/LoadFormFromFile.h"
#include "files/TFileList.h"
#include "model/T_Command_DEVICE.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

namespace orv {

ConfigOpener::ConfigOpener(QWidget* parent, T_Command_DEVICE& edited, Editor editor, ui::TFormErrorMessage& errorWindow,
                           TFormDialogSetKeyConfig& keyDialog)
    : parent_(parent), edited_(edited), editor_(std::move(editor)), errorWindow_(errorWindow), keyDialog_(keyDialog) {}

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

bool ConfigOpener::ReadPlain(const QString& path, std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    errorWindow_.SetMessages(QStringLiteral("Ошибка открытия файла"), QStringLiteral("Проверьте наличие файла"), true,
                             false);
    ui::ExecModal(errorWindow_);
    return false;
  }
  const QByteArray bytes = file.readAll();
  text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

void ConfigOpener::Finish(const QString& path, int kind) {
  if (editor_.FormatStaticTextStatus)
    editor_.FormatStaticTextStatus(
        path, kind, false, QLocale::system().toString(QFileInfo(path).lastModified().date(), QLocale::ShortFormat),
        ui::FromCp1251(edited_.Get_Version()));
  if (editor_.SetTitlePath) editor_.SetTitlePath(path);
  if (editor_.RepaintPages) editor_.RepaintPages();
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
  std::string text;
  if (QFileInfo(path).suffix().toLower() == QStringLiteral("cry")) {
    QString key = keyDialog_.KeyText();
    const bool ok = CryptoLoadFromFile(path, key, text, keyDialog_, errorWindow_);
    if (editor_.SetText) editor_.SetText(text);
    if (!ok) return false;
    LoadFormFromFile(edited_, text, ui::ToCp1251(key));
  } else {
    if (!ReadPlain(path, text)) return false;
    if (editor_.SetText) editor_.SetText(text);
    LoadFormFromFile(edited_, text, std::string());
  }
  Finish(path, kStatusSaved);
  return true;
}

bool ConfigOpener::OpenFromList(const TFileList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.Items().size())) return false;
  const QString path = QFile::decodeName(QByteArray::fromStdString(list.PathOf(static_cast<std::size_t>(index))));
  std::string text;
  int kind = kStatusSaved;
  if (list.Items()[static_cast<std::size_t>(index)].icon == 1) {
    QString key = keyDialog_.RememberedKey();
    const bool ok = CryptoLoadFromFile(path, key, text, keyDialog_, errorWindow_);
    if (editor_.SetText) editor_.SetText(text);
    if (!ok) return false;
    LoadFormFromFile(edited_, text, ui::ToCp1251(key));
    kind = kStatusDevice;
  } else {
    if (!ReadPlain(path, text)) return false;
    if (editor_.SetText) editor_.SetText(text);
    LoadFormFromFile(edited_, text, std::string());
  }
  Finish(path, kind);
  return true;
}

}  // namespace orv
