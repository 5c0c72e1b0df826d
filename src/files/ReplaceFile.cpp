#include "files/ReplaceFile.h"

#include "files/SafeSave.h"

namespace orv {

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& reason) {
  if (!MayReplace(path, reason)) return false;
  // The safe save does the writing, so an output file keeps its attributes
  // (mode, owner and links; on Windows its attributes and security) as a
  // saved configuration does.
  const SaveError error = SaveFileSafely(path, bytes);
  if (error == SaveError::None) return true;
  // One language in one line: the system's reason when it can be found,
  // else what the save could not do, in the tool's words.
  reason = SystemWriteReason(path);
  if (reason.empty()) {
    switch (error) {
      case SaveError::CannotCreate:
        reason = "the file could not be created or written (write protection, or no free space)";
        break;
      case SaveError::CannotReplace:
        reason = "the file may not be replaced (write protection)";
        break;
      default:
        reason = "the file was damaged while it was written";
        break;
    }
  }
  return false;
}

}  // namespace orv
