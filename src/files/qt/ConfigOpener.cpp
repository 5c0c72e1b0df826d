/*
 * Loads a configuration into the edited T_Command_DEVICE from the start-up path, the file dialog,
 * or a file list entry. OpenFileDirectly, OpenFile and OpenFromList all go through Open. Open asks
 * MayReplace, then reads the file either with CryptoLoadFromFile for enciphered files or with
 * ReadPlain (ReadPlainFile, then Decode to cp1251). It puts the text on the debug page, loads it
 * with LoadTextIntoConfiguration and the key, and updates the status line and the title.
 * StartUpFile takes its own path for plain files and hands the text to the window's loader
 * instead. Each Editor callback is optional and skipped when empty.
 */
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
#include "format/TextEncoding.h"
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
      keyDialog_(std::move(keyDialog)),
      openDialog_(parent, [](QFileDialog& dialog) {
        // The setup runs when the dialog is built; the same dialog is then reused for each
        // opening.
        dialog.setObjectName("OpenDialog");
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(OpenFilters());
        dialog.setDefaultSuffix(QStringLiteral("ini"));
      }) {}

// OpenFileDirectly selects the entry at index 3, so "all supported formats" must stay fourth.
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

namespace {

QString EncodingText(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return QStringLiteral("UTF-8");
    case TextEncoding::kUtf8Bom:
      return QStringLiteral("UTF-8 с меткой порядка байтов");
    case TextEncoding::kUtf16Le:
      return QStringLiteral("UTF-16LE");
    case TextEncoding::kUtf16Be:
      return QStringLiteral("UTF-16BE");
    case TextEncoding::kCp1251:
      break;
  }
  // Windows-1251, and any value not listed, falls through to this name.
  return QStringLiteral("Windows-1251");
}

}  // namespace

bool ConfigOpener::Decode(std::string& text) {
  const TextDecoding decoding = DecodeConfigurationText(text);
  // A file already in cp1251 needs no conversion and no notice.
  if (decoding.encoding == TextEncoding::kCp1251) return true;
  ui::TFormErrorMessage& window = errorWindow_();
  const QString encoding = EncodingText(decoding.encoding);
  // broken means bytes that are not valid in the detected encoding. Otherwise the file is well
  // formed but holds a character with no cp1251 form, which is shown together with its code point
  // name.
  if (!decoding.ok) {
    const QString where =
        decoding.broken
            ? QStringLiteral("в строке %1 байты, которые не являются символом %2").arg(decoding.line).arg(encoding)
            : QStringLiteral("в строке %1 символ %2 (%3), которого нет в кодировке Windows-1251")
                  .arg(decoding.line)
                  .arg(QString::fromUcs4(&decoding.character, 1), QString::fromStdString(CodePointName(decoding.character)));
    window.SetMessages(QStringLiteral("Ошибка открытия файла: файл в кодировке %1, %2").arg(encoding, where),
                       QStringLiteral("Сохраните файл в кодировке Windows-1251 или исправьте этот символ"), true,
                       false);
    ui::ExecModal(window);
    return false;
  }
  // Told before anything is saved: a save writes Windows-1251, not the file's encoding.
  window.SetMessages(
      QStringLiteral("Файл записан в кодировке %1: он прочитан с переводом в кодировку Windows-1251").arg(encoding),
      QStringLiteral("При сохранении файл будет записан в кодировке Windows-1251"), false, true);
  // By now the text has been converted in place; the notice is modal, so loading waits until it is
  // dismissed.
  ui::ExecModal(window);
  return true;
}

bool ConfigOpener::ReadPlain(const std::string& path, std::string& text, std::int64_t& modified) {
  ReadResult file = ReadPlainFile(path);
  if (!file.ok) {
    ShowOpenFailure(errorWindow_(), file.error);
    return false;
  }
  // Decode converts file.bytes in place, so the text moved out below is already cp1251.
  if (!Decode(file.bytes)) return false;
  text = std::move(file.bytes);
  modified = file.modified;
  return true;
}

void ConfigOpener::ShowOpened(const QString& shown, std::int64_t modified, int kind) {
  // The date is the file's modification time in the system's short date format. The version is
  // read from edited_, so this must run after the configuration is loaded.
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
  // The suffix test ignores case, so ".CRY" is enciphered too. A missing .cry file, a wrong key or
  // a cancelled key dialog all fall through to the defaults below.
  const bool enciphered = QFileInfo(path).suffix().compare(ui::FromUtf8("cry"), Qt::CaseInsensitive) == 0;
  if (enciphered) {
    if (QFileInfo::exists(path) && OpenFile(path)) return;
  } else {
    // Read by the window's own reader, and without the key fix-up of an
    // opening: the start-up file is taken exactly as it is.
    ReadResult file = ReadPlainFile(PathBytes(path));
    if (file.ok) {
      if (Decode(file.bytes)) {
        if (editor_.LoadConfigurationText) editor_.LoadConfigurationText(file.bytes);
        ShowOpened(path, file.modified, kStatusSaved);
        return;
      }
    } else if (!IsMissingFile(file.error)) {
      ShowOpenFailure(errorWindow_(), file.error);
    }
  }
  // The defaults: an empty text to the window's loader, the default status kind, and no title
  // path.
  if (editor_.LoadConfigurationText) editor_.LoadConfigurationText({});
  if (editor_.FormatStaticTextStatus) editor_.FormatStaticTextStatus({}, kStatusDefault, false, {}, {});
  if (editor_.SetTitlePath) editor_.SetTitlePath({});
}

bool ConfigOpener::OpenFileDirectly() {
  QFileDialog& dialog = openDialog_.Prepare();
  dialog.selectNameFilter(OpenFilters().at(3));
  const int result = ui::ExecModal(dialog);
  openDialog_.Finished();
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return OpenFile(dialog.selectedFiles().first());
}

bool ConfigOpener::OpenFile(const QString& path) {
  const bool enciphered = QFileInfo(path).suffix().toLower() == QStringLiteral("cry");
  // The key comes from the key dialog's current text, whereas OpenFromList uses the remembered
  // key.
  return Open(PathBytes(path), path, enciphered, keyDialog_().KeyText(), kStatusSaved);
}

bool ConfigOpener::OpenFromList(const TFileList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.Items().size())) return false;
  // The list keeps the file system's bytes, which are opened as they are: a
  // name that is not valid in the locale's encoding would not survive a QString.
  const std::string path = list.PathOf(static_cast<std::size_t>(index));
  // Entries with icon 1 are enciphered; they show the device kind on the status line, and plain
  // entries show the saved kind.
  const bool enciphered = list.Items()[static_cast<std::size_t>(index)].icon == 1;
  return Open(path, PathFromBytes(path), enciphered, keyDialog_().RememberedKey(),
              enciphered ? kStatusDevice : kStatusSaved);
}

bool ConfigOpener::Open(const std::string& path, const QString& shown, bool enciphered, QString key, int kind) {
  // Without a MayReplace callback the opening goes ahead.
  if (editor_.MayReplace && !editor_.MayReplace()) return false;
  std::string text;
  std::int64_t modified = 0;
  if (enciphered) {
    const bool ok = CryptoLoadFromFile(path, key, text, keyDialog_(), errorWindow_(), &modified);
    // The debug text is set even when decryption fails, with whatever text it left, before
    // returning.
    if (editor_.SetDebugText) editor_.SetDebugText(text);
    if (!ok) return false;
    // The key is turned into cp1251 for the fix-up; plain files get an empty key.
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
