#pragma once
// The configuration report as a PDF file, without a display: used by
// orvcfg-cli. Plain C++ interface; the implementation uses QtGui only.

#include <string>

#include "model/T_Command_DEVICE.h"

namespace orv::report {

// Writes the report of the configuration to an A4 PDF at path (the file
// system's own bytes). The file it replaces is kept until the new one is
// complete; a path naming anything but a regular file (a device, a FIFO, a
// folder) is refused and left as it is. On failure returns false with a
// one-line message in error.
bool WriteReportPdf(const T_Command_DEVICE& config, const std::string& path, std::string& error);

}  // namespace orv::report
