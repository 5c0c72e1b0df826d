/*
 * Windows implementation of the FilePlatform that the safe save drives: resolving links, telling
 * write protection and extra hard links, removing leftovers, creating the temporary file beside
 * the target, rewriting in place, and moving the temporary into place. Paths arrive as UTF-8 and
 * are widened through WidePath; an empty wide path counts as failure. Temporary files made here
 * stay open and are recorded in openTemps_ under mutex_. ReplaceWith and Remove may close one
 * early and record its handle in closedEarly_, so the later Close from the save does not close it
 * a second time.
 */
#include "files/WindowsFilePlatform.h"

#include <windows.h>

#include <vector>

#include "files/SaveTempName.h"
#include "files/WindowsPath.h"

namespace orv {
namespace {

// FileHandle carries the HANDLE's bits; these two casts undo each other.
HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle AsFileHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name; a folder ending in '/', '\\' or ':' (a drive such as
  // "C:") takes the name directly, and any other gets '/' in between.
  const char last = folder.empty() ? '/' : folder.back();
  return last == '/' || last == '\\' || last == ':' ? folder + name : folder + "/" + name;
}

// Windows error codes go through their errno counterpart, so FileStatus comes from the same
// mapping as on other systems.
FileStatus StatusOf(DWORD error) { return FileStatusOfErrno(ErrnoFromWindowsError(error)); }
FileStatus LastStatus() { return StatusOf(::GetLastError()); }

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  const std::wstring wide = WidePath(path);
  // A path that cannot be widened is treated as absent.
  return !wide.empty() && ::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) != 0;
}

FileStatus WriteAll(HANDLE handle, std::string_view bytes) {
  LARGE_INTEGER start{};
  // Writing always starts at offset 0, so a second Rewrite on the same handle (the in-place
  // restore) writes over the first from its start.
  if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) return LastStatus();
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count; chunks are capped at 1u << 30 bytes so the cast never cuts
    // the size.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return LastStatus();
    // A success that wrote nothing would loop forever, so it counts as failure.
    if (written == 0) return FileStatus::Failed;
    done += written;
  }
  return FileStatus::Ok;
}

// Removes the leftover at `path` unless a running save still holds it: such
// a file is open without delete sharing, so the removal is refused.
void RemoveIfAbandoned(const std::wstring& path) {
  // Share mode 0 asks for sole access, so the open fails while any other handle on the file is
  // open, such as a running save's temporary. FILE_FLAG_OPEN_REPARSE_POINT opens a link itself,
  // not what it names.
  const HANDLE handle =
      ::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION info{};
  // Folders and links are left, even under a matching name.
  if (::GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
    // Deleted through the handle that was tested, not by name.
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
  }
  ::CloseHandle(handle);
}

}  // namespace

FilePlatform& DefaultFilePlatform() {
  // One instance serves the whole process; its maps are shared by every save, hence the mutex.
  static WindowsFilePlatform platform;
  return platform;
}

std::string WindowsFilePlatform::ResolveTarget(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Only a reparse point is resolved; any other path, or one whose attributes cannot be read, is
  // returned as given.
  if (!Attributes(path, data) || (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  // A symbolic link: the file it names gets the new text and the link stays.
  const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;  // a dangling link is replaced itself
  std::wstring resolved(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
  // When the buffer is too small the call answers with the size it needs, terminator included; the
  // buffer is grown once and the call repeated.
  if (n >= resolved.size()) {
    resolved.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
  }
  ::CloseHandle(handle);
  // A zero answer or one that still does not fit keeps the path as given.
  if (n == 0 || n >= resolved.size()) return path;
  resolved.resize(n);
  // The answer has the long-path prefix, under which '/' is no separator.
  if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0)
    resolved = L"\\\\" + resolved.substr(8);
  else if (resolved.rfind(L"\\\\?\\", 0) == 0)
    resolved = resolved.substr(4);
  // The resolved path goes back as UTF-8, the form every other method takes.
  return Utf8FromWide(resolved);
}

bool WindowsFilePlatform::Exists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return Attributes(path, data);
}

bool WindowsFilePlatform::IsWriteProtected(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!Attributes(path, data)) return false;
  // Read-only, a folder or a device all count as write-protected; a path whose attributes cannot
  // be read does not.
  return (data.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0;
}

bool WindowsFilePlatform::HasOtherNames(const std::string& path) {
  const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  // A file that cannot be opened or queried counts as having only this name.
  const bool others = ::GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks > 1;
  ::CloseHandle(handle);
  return others;
}

void WindowsFilePlatform::RemoveLeftovers(const std::string& target) {
  const std::string folder = WindowsFolderOf(target);
  const std::string targetName = WindowsNameOf(target);
  WIN32_FIND_DATAW found{};
  // Only "*.tmp" names are listed, then filtered by both schemes; the earlier scheme matches only
  // for this target.
  const HANDLE search = ::FindFirstFileW(WidePath(Join(folder, "*.tmp")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // The names are collected first and removed after the search is closed.
  std::vector<std::string> leftovers;
  do {
    const std::string name = Utf8FromWide(found.cFileName);
    if (IsSaveTempName(name) || IsEarlierSaveTempName(name, targetName)) leftovers.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  for (const std::string& name : leftovers) RemoveIfAbandoned(WidePath(Join(folder, name)));
}

FileStatus WindowsFilePlatform::CreateTempBeside(const std::string& target, FileHandle& file, std::string& tempPath) {
  const std::string folder = WindowsFolderOf(target);
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string candidate;
  // Up to 16 random names are tried; CREATE_NEW fails on an existing one, which only moves on to
  // the next attempt, while any other error is returned at once.
  for (int attempt = 0; attempt < 16 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    candidate = Join(folder, NewSaveTempName());
    // Others may read it but neither write nor delete it while it is open.
    handle = ::CreateFileW(WidePath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return StatusOf(error);
    }
  }
  // Sixteen name collisions in a row give Failed.
  if (handle == INVALID_HANDLE_VALUE) return FileStatus::Failed;
  // ReplaceFileW gives the new file the replaced one's attributes and
  // security; the attributes are set here as well, for the systems whose
  // ReplaceFileW does not (Wine).
  WIN32_FILE_ATTRIBUTE_DATA old{};
  // Only an existing target passes on attributes; a new target keeps the temporary's own.
  if (Attributes(target, old)) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    // Of the target's attributes only the four in kKept pass on, so read-only does not; when none
    // of them is set, FILE_ATTRIBUTE_NORMAL is given.
    basic.FileAttributes = (old.dwFileAttributes & kKept) != 0 ? old.dwFileAttributes & kKept : FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic)) {
      ::CloseHandle(handle);
      ::DeleteFileW(WidePath(candidate).c_str());
      // The temporary is closed and deleted first, so nothing is left behind; this status still
      // lets the save try writing in place.
      return FileStatus::AttributesNotKept;
    }
  }
  file = AsFileHandle(handle);
  tempPath = candidate;
  // Recorded so that ReplaceWith and Remove can find the open handle by its path.
  std::lock_guard lock(mutex_);
  openTemps_.insert({candidate, file});
  return FileStatus::Ok;
}

FileStatus WindowsFilePlatform::OpenForRewrite(const std::string& path, FileHandle& file, std::string& old) {
  // While the file is rewritten in place, others may only read it.
  const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastStatus();
  // Only a disk file is read for its old bytes; a pipe or device is refused.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return FileStatus::Failed;
  }
  std::string bytes;
  char buffer[65536];
  // The whole old content is read into memory; it is what the in-place save writes back when the
  // new write fails.
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(handle, buffer, sizeof buffer, &n, nullptr)) {
      const FileStatus status = LastStatus();
      ::CloseHandle(handle);
      return status;
    }
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  // The handle is left at the end of the file; Rewrite moves back to offset 0 itself.
  file = AsFileHandle(handle);
  old = std::move(bytes);
  return FileStatus::Ok;
}

FileStatus WindowsFilePlatform::Rewrite(FileHandle file, std::string_view bytes) {
  const HANDLE handle = AsHandle(file);
  if (const FileStatus written = WriteAll(handle, bytes); written != FileStatus::Ok) return written;
  // SetEndOfFile cuts off any old content beyond the new bytes, and the flush puts them on the
  // disk before Ok is returned.
  if (!::SetEndOfFile(handle)) return LastStatus();
  if (!::FlushFileBuffers(handle)) return LastStatus();
  return FileStatus::Ok;
}

void WindowsFilePlatform::Close(FileHandle file) {
  if (file == kNoFile) return;
  {
    std::lock_guard lock(mutex_);
    // A handle already closed by ReplaceWith or Remove is only forgotten here, not closed again.
    if (closedEarly_.erase(file) > 0) return;
    // openTemps_ is looked up by path, so a search by handle walks it entry by entry.
    for (auto it = openTemps_.begin(); it != openTemps_.end(); ++it)
      if (it->file == file) {
        openTemps_.erase(it);
        break;
      }
  }
  ::CloseHandle(AsHandle(file));
}

FileStatus WindowsFilePlatform::ReplaceWith(const std::string& from, const std::string& to) {
  {
    // Windows moves no file that is open without delete sharing: the
    // temporary file, written and flushed, is closed first.
    std::lock_guard lock(mutex_);
    // The key carries only the path; the handle comes from the entry found.
    if (const auto it = openTemps_.find(OpenTemp{from, kNoFile}); it != openTemps_.end()) {
      ::CloseHandle(AsHandle(it->file));
      closedEarly_.insert(it->file);
      openTemps_.erase(it);
    }
  }
  const std::wstring source = WidePath(from);
  const std::wstring target = WidePath(to);
  if (source.empty() || target.empty()) return FileStatus::Failed;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // An existing target is replaced and keeps its metadata; a new one is a plain move.
  if (Attributes(to, data)) {
    // A file that another program holds without delete sharing cannot be
    // replaced; asked first, so that no replacement is even begun (some
    // ReplaceFileW leave a backup file behind when they fail on it).
    const HANDLE probe = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // The probe's refusal is returned as the status, and the save then tries writing in place
    // unless it is a read-only volume.
    if (probe == INVALID_HANDLE_VALUE) return LastStatus();
    ::CloseHandle(probe);
    // The old file's attributes, owner and security go over to the new one.
    if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return FileStatus::Ok;
    return LastStatus();
  }
  // MOVEFILE_WRITE_THROUGH returns only after the move is on the disk.
  if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return FileStatus::Ok;
  return LastStatus();
}

void WindowsFilePlatform::Remove(const std::string& path) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return;
  // Only a sharing violation gets a second try: that is the case of a temporary still open here.
  if (!::DeleteFileW(wide.c_str()) && ::GetLastError() == ERROR_SHARING_VIOLATION) {
    // Our own temporary file, still open: closed first, then removed.
    std::lock_guard lock(mutex_);
    // A file held by another program is not in openTemps_ and stays.
    if (const auto it = openTemps_.find(OpenTemp{path, kNoFile}); it != openTemps_.end()) {
      ::CloseHandle(AsHandle(it->file));
      closedEarly_.insert(it->file);
      openTemps_.erase(it);
      ::DeleteFileW(wide.c_str());
    }
  }
}

}  // namespace orv
