#pragma once
// Writing an output file that the program makes whole (the PDF report): the
// bytes go to a temporary file beside the target, are flushed to the disk and
// then take the target's place, so a failure leaves the old file whole. A
// target that exists and is not a regular file (a device, a FIFO, a folder,
// or a link to one) is refused and left as it is. The path is the file
// system's own bytes. The platform's calls live in PosixReplaceFile.cpp.

#include <string>
#include <string_view>

namespace orv {

// False with the reason (one line, the system's text where it has one).
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& reason);

// The same refusal alone, before the bytes are made: false with the reason
// when path names something that exists and is not a regular file.
bool MayReplace(const std::string& path, std::string& reason);

}  // namespace orv
