#pragma once
// Opening an enciphered file with key prompting: the key given is tried
// first; a missing or wrong key brings up the key dialog until a key passes
// or the operator gives up. Another device's file or a file of the wrong
// size ends the opening with its message. The file is read once.

#include <QString>
#include <cstdint>
#include <string>

namespace orv {

class TFormDialogSetKeyConfig;
namespace ui {
class TFormErrorMessage;
}

// key: in, the key to try first (may be empty); out, the key finally used,
// as typed (untrimmed). text receives the configuration text (cp1251) on
// success and is empty otherwise. A file that cannot be read ends the
// opening at once with "Ошибка открытия файла" and the reason, before any
// key is asked for.
bool CryptoLoadFromFile(const QString& path, QString& key, std::string& text, TFormDialogSetKeyConfig& keyDialog,
                        ui::TFormErrorMessage& errorWindow);

// The same for a path given as the file system's own bytes (a name from the
// file list need not be valid in the locale's encoding). modified, when
// given, receives the file's modification time (seconds since 1970).
bool CryptoLoadFromFile(const std::string& path, QString& key, std::string& text, TFormDialogSetKeyConfig& keyDialog,
                        ui::TFormErrorMessage& errorWindow, std::int64_t* modified = nullptr);

}  // namespace orv
