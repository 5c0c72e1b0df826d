#include "files/SafeSave.h"

#include "model/Cp1251.h"

namespace orv {
namespace {

// Writes over the existing file itself. Its old bytes are read first and
// written back when the new ones cannot be written whole.
SaveError SaveInPlace(const std::string& target, std::string_view bytes, FilePlatform& platform) {
  FileHandle file = kNoFile;
  std::string old;
  if (platform.OpenForRewrite(target, file, old) != FileStatus::Ok) return SaveError::CannotReplace;
  SaveError result = SaveError::None;
  if (platform.Rewrite(file, bytes) != FileStatus::Ok)
    result = platform.Rewrite(file, old) == FileStatus::Ok ? SaveError::CannotCreate : SaveError::LeftDamaged;
  platform.Close(file);
  return result;
}

// A temporary file that could not be made may still leave the existing file
// writable in place: a folder the process may not write, a read-only volume
// (which the in-place open then reports), no room for a second copy, or an
// owner the process may not give.
bool InPlaceMayDo(FileStatus status) { return status != FileStatus::Ok && status != FileStatus::Failed; }

}  // namespace

SaveError SaveFileSafely(const std::string& path, std::string_view bytes, FilePlatform& platform) {
  // The system would take a path with a NUL byte as ending there: another file.
  if (path.empty() || path.find('\0') != std::string::npos) return SaveError::CannotCreate;
  const std::string target = platform.ResolveTarget(path);
  platform.RemoveLeftovers(target);
  const bool exists = platform.Exists(target);
  if (exists && platform.IsWriteProtected(target)) return SaveError::CannotReplace;
  if (exists && platform.HasOtherNames(target)) return SaveInPlace(target, bytes, platform);

  FileHandle file = kNoFile;
  std::string temp;
  const FileStatus created = platform.CreateTempBeside(target, file, temp);
  if (created != FileStatus::Ok) {
    if (exists && InPlaceMayDo(created)) return SaveInPlace(target, bytes, platform);
    return SaveError::CannotCreate;
  }

  const FileStatus written = platform.Rewrite(file, bytes);
  if (written != FileStatus::Ok) {
    platform.Remove(temp);
    platform.Close(file);
    if (exists && written == FileStatus::NoRoom) return SaveInPlace(target, bytes, platform);
    return SaveError::CannotCreate;
  }

  // The temporary file stays open (and locked) until it has taken its place.
  const FileStatus replaced = platform.ReplaceWith(temp, target);
  if (replaced != FileStatus::Ok) {
    platform.Remove(temp);
    platform.Close(file);
    if (!exists) return SaveError::CannotCreate;
    if (replaced == FileStatus::ReadOnlyVolume) return SaveError::CannotReplace;
    return SaveInPlace(target, bytes, platform);
  }
  platform.Close(file);
  return SaveError::None;
}

std::string SaveErrorStatement(SaveError error) {
  switch (error) {
    case SaveError::CannotCreate:
      return W("Ошибка записи в файл - файл не может быть создан");
    case SaveError::CannotReplace:
      return W("Ошибка записи в файл - файл не может быть записан");
    case SaveError::LeftDamaged:
      return W("Ошибка записи в файл - файл поврежден при записи");
    case SaveError::None:
      break;
  }
  return {};
}

std::string SaveErrorRecommendation(SaveError error) {
  switch (error) {
    case SaveError::CannotCreate:
      return W("Проверьте отсутствие запрета записи и наличие свободного места");
    case SaveError::CannotReplace:
      return W("Проверьте отсутствие запрета записи");
    case SaveError::LeftDamaged:
      return W("Конфигурация не сохранена и осталась в окне: сохраните ее в другой файл");
    case SaveError::None:
      break;
  }
  return {};
}

}  // namespace orv
