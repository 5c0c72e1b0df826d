#pragma once
// Writing an output file that the program makes whole (the PDF report, the
// files of normalize -o): a target that exists and is not a regular file (a
// device, a FIFO, a folder, or a link to one), or whose folder is missing, is
// refused with the system's reason and left as it is; the writing itself is
// the safe save's (SafeSave.h), so a failure leaves the old file whole. The
// path is the file system's own bytes. MayReplace is the platform's
// (PosixReplaceFile.cpp, WindowsReplaceFile.cpp).

#include <string>
#include <string_view>

namespace orv {

// False with the reason in one line: the system's text for a refused target
// or a failed write, or what the save could not do.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& reason);

// The same refusal alone, before the bytes are made: false with the reason
// when path names something that exists and is not a regular file.
bool MayReplace(const std::string& path, std::string& reason);

// After a failed write: the system's reason why path cannot be written (the
// file or its folder write-protected, a read-only volume), or empty when no
// such reason is found.
std::string SystemWriteReason(const std::string& path);

}  // namespace orv
