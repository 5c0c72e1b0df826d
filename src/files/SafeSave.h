#pragma once
// Saving that never loses the file it replaces: the new text goes to a
// temporary file in the same folder, is flushed to the disk, and only then
// takes the old file's place. Any failure leaves the old file as it was.

#include <string>
#include <string_view>

#include "files/FilePlatform.h"

namespace orv {

enum class SaveError {
  None,
  CannotCreate,   // the new file could not be made or written (write protection, full disk)
  CannotReplace,  // the existing file may not or could not be replaced
};

SaveError SaveFileSafely(const std::string& path, std::string_view bytes,
                         FilePlatform& platform = DefaultFilePlatform());

// The two lines of the error window for a failed save (UTF-8); empty for None.
std::string SaveErrorStatement(SaveError error);
std::string SaveErrorRecommendation(SaveError error);

}  // namespace orv
