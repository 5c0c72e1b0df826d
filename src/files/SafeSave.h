#pragma once
// Saving that never loses the file it replaces. The new text goes to a
// temporary file in the same folder, with the old file's mode, owner and
// group, is flushed to the disk, and only then takes the old file's place;
// any failure leaves the old file as it was. Where a replacement cannot keep
// the file as it was (hard links, an owner or group the process may not give,
// a folder it may not write, no room for a second copy), the text is written
// into the existing file instead, with its old bytes held to put back when
// the write fails.

#include <string>
#include <string_view>

#include "files/FilePlatform.h"

namespace orv {

enum class SaveError {
  None,
  CannotCreate,   // the new file could not be made or written (write protection, full disk)
  CannotReplace,  // the existing file may not or could not be replaced
  LeftDamaged,    // written in place, the write failed and the old bytes could not be put back
};

SaveError SaveFileSafely(const std::string& path, std::string_view bytes,
                         FilePlatform& platform = DefaultFilePlatform());

// The two lines of the error window for a failed save (cp1251, as every text of the configuration and its messages);
// empty for None.
std::string SaveErrorStatement(SaveError error);
std::string SaveErrorRecommendation(SaveError error);

}  // namespace orv
