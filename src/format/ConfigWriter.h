#pragma once
// The writer of config.ini: one line per element, in command table order,
// each padded with blanks to 45 characters.

#include <string>
#include <vector>

#include "model/T_Command_DEVICE.h"

namespace orv {

// Appends the lines of the whole configuration (without line ends).
void WriteConfiguration(const T_Command_DEVICE& device, std::vector<std::string>& lines);

// The line of one element without the padding blanks; empty when the row has no code.
std::string FormatElementLine(const T_Command_DEVICE& device, int row, int position);

// The line the writer gives one element (the special forms of keys and
// balance checks included), without the padding blanks; empty when the
// element gives no line.
std::string ElementLine(const T_Command_DEVICE& device, int row, int position);

// The whole file as bytes: every line followed by CR LF.
std::string ConfigurationBytes(const T_Command_DEVICE& device);

}  // namespace orv
