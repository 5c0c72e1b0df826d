#include "files/ReplaceFile.h"

#include "files/SafeSave.h"
#include "model/Cp1251.h"

namespace orv {

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& reason) {
  if (!MayReplace(path, reason)) return false;
  // The safe save does the writing, so an output file keeps its attributes
  // (mode, owner and links; on Windows its attributes and security) as a
  // saved configuration does.
  const SaveError error = SaveFileSafely(path, bytes);
  if (error == SaveError::None) return true;
  reason = Cp1251ToUtf8(SaveErrorStatement(error)) + ". " + Cp1251ToUtf8(SaveErrorRecommendation(error));
  return false;
}

}  // namespace orv
