#pragma once
// Paths on Windows. The core keeps every path as the bytes of std::string;
// on Windows those bytes are UTF-8 (file names there are Unicode), and the
// system's calls take UTF-16. The configuration's own text stays cp1251.

#include <string>

namespace orv {

// The UTF-16 form of a UTF-8 path; empty when the bytes are not valid UTF-8
// (callers then report the file as not found).
std::wstring WidePath(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

// The C library's error number for a Windows error code (GetLastError), so
// that failures read the same on both systems: ENOENT for a missing file or
// folder, EACCES for a refusal or a file that another program holds, and so on.
int ErrnoFromWindowsError(unsigned long error);

// The folder part of a path, '/' and '\\' both counting ("." for a bare name;
// a drive's root keeps its separator: "E:/").
std::string WindowsFolderOf(const std::string& path);
std::string WindowsNameOf(const std::string& path);

// True for the names that Windows takes as devices, in any folder (NUL, CON,
// COM1, "\\.\pipe\x" and the like): their full path starts with "\\.\".
// Decided from the name alone, so no device is ever opened to find out.
bool NamesWindowsDevice(const std::wstring& path);

}  // namespace orv
