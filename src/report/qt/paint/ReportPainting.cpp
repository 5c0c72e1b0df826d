/*
 * Draws the configuration report onto a painter already active on a paged device, with today's
 * date in the system's short format, converted to cp1251, as the report's print date.
 */
#include "report/qt/paint/ReportPainting.h"

#include <QDate>
#include <QLocale>

#include "model/Cp1251.h"
#include "report/ConfigReport.h"
#include "report/qt/paint/PainterReportTarget.h"

namespace orv::report {

std::string PrintDateText() {
  return Utf8ToCp1251(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
}

int PaintConfigurationReport(QPainter& painter, QPagedPaintDevice& device, const T_Command_DEVICE& config) {
  PainterReportTarget target(painter, device);
  ConfigReport report(config, PrintDateText());
  return report.Draw(target);
}

}  // namespace orv::report
