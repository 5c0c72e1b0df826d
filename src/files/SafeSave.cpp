#include "files/SafeSave.h"

namespace orv {

SaveError SaveFileSafely(const std::string& path, std::string_view bytes, FilePlatform& platform) {
  const std::string target = platform.ResolveTarget(path);
  if (platform.Exists(target) && platform.IsWriteProtected(target)) return SaveError::CannotReplace;
  std::string temp;
  if (!platform.WriteTempBeside(target, bytes, temp)) return SaveError::CannotCreate;
  if (!platform.ReplaceWith(temp, target)) {
    platform.Remove(temp);
    return SaveError::CannotReplace;
  }
  return SaveError::None;
}

std::string SaveErrorStatement(SaveError error) {
  switch (error) {
    case SaveError::CannotCreate:
      return "Ошибка записи в файл - файл не может быть создан";
    case SaveError::CannotReplace:
      return "Ошибка записи в файл - файл не может быть записан";
    case SaveError::None:
      break;
  }
  return {};
}

std::string SaveErrorRecommendation(SaveError error) {
  switch (error) {
    case SaveError::CannotCreate:
      return "Проверьте отсутствие запрета записи и наличие свободного места";
    case SaveError::CannotReplace:
      return "Проверьте отсутствие запрета записи";
    case SaveError::None:
      break;
  }
  return {};
}

}  // namespace orv
