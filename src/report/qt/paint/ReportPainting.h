#pragma once
// Drawing the configuration report with a QPainter on a paged device.

#include <QPagedPaintDevice>
#include <QPainter>
#include <string>

#include "model/T_Command_DEVICE.h"

namespace orv::report {

// Today's date in the system's short date format (cp1251), for the footer.
std::string PrintDateText();

// Draws the whole report with the painter, already begun on the device.
// Returns the number of pages.
int PaintConfigurationReport(QPainter& painter, QPagedPaintDevice& device, const T_Command_DEVICE& config);

}  // namespace orv::report
