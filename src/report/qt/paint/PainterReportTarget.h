#pragma once
// The report's drawing target on a Qt paged device: a QPrinter (the print
// job and the print preview) or a QPdfWriter. Page size, resolution and the
// non-printable offsets come from the device's page layout; the font is
// "Courier New" 11 points.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>

#include "report/ReportTarget.h"

namespace orv::report {

class PainterReportTarget : public ReportTarget {
 public:
  // The painter must be active on the device.
  PainterReportTarget(QPainter& painter, QPagedPaintDevice& device);

  DeviceMetrics Metrics() override;
  int TextWidth(FontStyle style, const std::string& text) override;
  int TextHeight(FontStyle style, const std::string& text) override;
  void TextOut(int x, int y, FontStyle style, const std::string& text) override;
  void Line(int x1, int y1, int x2, int y2, int penWidth) override;
  void Rectangle(int x1, int y1, int x2, int y2, int penWidth, std::optional<Colour> fill) override;
  void NewPage() override;

  static QFont ReportFont(FontStyle style);
  // cp1251 bytes to a QString.
  static QString FromCp1251(const std::string& text);

 private:
  void UseFont(FontStyle style);

  QPainter& painter_;
  QPagedPaintDevice& device_;
  std::array<QFont, 3> fonts_;
  std::array<QFontMetrics, 3> metrics_;
  std::array<QFontMetricsF, 3> metricsF_;
  // The font is of fixed pitch: without kerning, a text's width is the sum
  // of its characters' advances, kept here per style and byte (-1: not yet
  // asked for). Measuring a text whole shapes it, which is most of the cost
  // of laying out the report's tables.
  std::array<bool, 3> byCharacter_{};
  std::array<std::array<qreal, 256>, 3> advance_{};
  int currentFont_ = -1;
};

}  // namespace orv::report
