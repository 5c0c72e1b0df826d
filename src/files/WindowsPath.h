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

}  // namespace orv
