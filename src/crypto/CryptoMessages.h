#pragma once
// The texts shown when an enciphered file cannot be opened (cp1251): the
// error window's statement and recommendation, and the key dialog's warning.

#include <string>

namespace orv {

struct TCryMessage {
  std::string statement;
  std::string recommendation;
};

// The first line names another device, or the file cannot be read.
TCryMessage CrySignatureMessage();
// The cipher section has a wrong size.
TCryMessage CrySizeMessage();
// The key did not pass the integrity check.
std::string CryWrongKeyWarning();

}  // namespace orv
