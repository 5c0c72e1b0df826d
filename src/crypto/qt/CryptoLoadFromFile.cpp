/*
 * Reads the enciphered file once and then loops over the same bytes. Each pass prompts until a
 * usable key exists, tries to decipher with that key, and stops on success, on a wrong signature
 * or on a wrong size. A CRC mismatch sends the operator back to the dialog with the warning line
 * shown. The QString overload only converts the path to the file system's bytes and forwards.
 */
#include "crypto/qt/CryptoLoadFromFile.h"

#include <QFile>

#include "crypto/CryptoFile.h"
#include "crypto/CryptoKey.h"
#include "crypto/CryptoMessages.h"
#include "crypto/qt/TFormDialogSetKeyConfig.h"
#include "files/qt/PathBytes.h"
#include "files/qt/ReadFailureMessage.h"
#include "ui/ModalRunner.h"
#include "ui/TFormErrorMessage.h"
#include "ui/TextCodec.h"

namespace orv {
namespace {

// A key counts as missing whenever PrepareCryptoKey gives nothing for its cp1251 bytes, so a key
// that cannot be prepared is treated like no key.
bool Missing(const QString& key) { return !PrepareCryptoKey(ui::ToCp1251(key)).has_value(); }

void ShowFinal(ui::TFormErrorMessage& errorWindow, const TCryMessage& message) {
  errorWindow.SetMessages(ui::FromCp1251(message.statement), ui::FromCp1251(message.recommendation), true, false);
  ui::ExecModal(errorWindow);
}

}  // namespace

bool CryptoLoadFromFile(const QString& path, QString& key, std::string& text, TFormDialogSetKeyConfig& keyDialog,
                        ui::TFormErrorMessage& errorWindow) {
  return CryptoLoadFromFile(PathBytes(path), key, text, keyDialog, errorWindow);
}

bool CryptoLoadFromFile(const std::string& path, QString& key, std::string& text, TFormDialogSetKeyConfig& keyDialog,
                        ui::TFormErrorMessage& errorWindow, std::int64_t* modified) {
  // Cleared first so that every false return leaves text empty.
  text.clear();
  const ReadResult file = ReadCryptoFile(path);
  if (!file.ok) {
    ShowOpenFailure(errorWindow, file.error);
    return false;
  }
  if (modified) *modified = file.modified;
  keyDialog.SetWarningVisible(false);
  keyDialog.LayoutForOpening();  // which shows the warning line again
  bool missing = Missing(key);
  for (;;) {
    while (missing) {
      // The warning that LayoutForOpening left visible is dropped only when the field is empty, so
      // leftover text in the field is shown together with the warning.
      if (keyDialog.KeyText().isEmpty()) keyDialog.SetWarningVisible(false);
      if (ui::ExecModal(keyDialog) != TFormDialogSetKeyConfig::kResultOk) return false;
      key = keyDialog.KeyText();
      missing = Missing(key);
    }
    const std::optional<std::string> prepared = PrepareCryptoKey(ui::ToCp1251(key));
    // If preparation fails here, the result counts as kShortKey, which sends the loop back to the
    // dialog.
    const CryLoadResult result = prepared ? LoadCryptoBytes(file.bytes, *prepared, text) : CryLoadResult::kShortKey;
    switch (result) {
      case CryLoadResult::kOk:
        return true;
      case CryLoadResult::kBadSignature:
        ShowFinal(errorWindow, CrySignatureMessage());
        return false;
      case CryLoadResult::kBadSize:
        ShowFinal(errorWindow, CrySizeMessage());
        return false;
      // A CRC mismatch means a wrong key. The dialog is shown again with its warning, and the
      // bytes already read are reused.
      case CryLoadResult::kBadCrc:
        keyDialog.SetWarningVisible(true);
        missing = true;
        break;
      default:  // a key too short to use counts as none
        missing = true;
        break;
    }
  }
}

}  // namespace orv
