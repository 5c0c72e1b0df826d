#pragma once
// Opening an enciphered file with key prompting: the key given is tried
// first; a missing or wrong key brings up the key dialog until a key passes
// or the operator gives up. Another device's file or a file of the wrong
// size ends the opening with its message.

#include <QString>
#include <string>

namespace orv {

class TFormDialogSetKeyConfig;
namespace ui {
class TFormErrorMessage;
}

// key: in, the key to try first (may be empty); out, the key finally used,
// as typed (untrimmed). text receives the configuration text (cp1251) on
// success and is empty otherwise.
bool CryptoLoadFromFile(const QString& path, QString& key, std::string& text, TFormDialogSetKeyConfig& keyDialog,
                        ui::TFormErrorMessage& errorWindow);

}  // namespace orv
