#pragma once
// The configuration report as a PDF file, without a display: used by
// orvcfg-cli. Plain C++ interface; the implementation uses QtGui only.

#include <string>

#include "model/T_Command_DEVICE.h"

namespace orv::report {

// Writes the report of the configuration to an A4 PDF at path. The file it
// replaces is kept until the new one is complete. On failure returns false
// with a message (UTF-8) in error.
bool WriteReportPdf(const T_Command_DEVICE& config, const std::string& path, std::string& error);

}  // namespace orv::report
