/*
 * Maps a C library error number to the kind of failure the safe save chooses by; any other number
 * becomes Failed.
 */
#include "files/FilePlatform.h"

#include <cerrno>

namespace orv {

FileStatus FileStatusOfErrno(int error) {
  switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return FileStatus::NoRoom;
    case EACCES:
    case EPERM:
      return FileStatus::NotAllowed;
    case EROFS:
      return FileStatus::ReadOnlyVolume;
    default:
      return FileStatus::Failed;
  }
}

}  // namespace orv
