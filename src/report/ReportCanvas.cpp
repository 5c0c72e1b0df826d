/*
 * Converts report units (1/250 inch) to and from the pixels of one ReportTarget, caches text
 * widths, draws only in the drawing pass and starts new pages when a block would not fit. The
 * constructor reads the target's metrics once and derives every fixed size from them, so later
 * calls never ask the target for its set-up again.
 */
#include "report/ReportCanvas.h"

#include <cmath>

#include "model/Cp1251.h"

namespace orv::report {

ReportCanvas::ReportCanvas(ReportTarget& target) : target_(target), metrics_(target.Metrics()) {
  // A device that reports no resolution would make every conversion divide
  // by zero; treat it as the screen's 96 pixels per inch.
  if (!(metrics_.dpiX > 0)) metrics_.dpiX = 96;
  if (!(metrics_.dpiY > 0)) metrics_.dpiY = 96;
  // Example at 600 dpi: a 50-pixel "Рр" gives a line height of 50 * 250 / 600 ≈ 20.8 units.
  lineHeight_ = UnitsY(target_.TextHeight(FontStyle::Regular, W("Рр")));
  charWidth_ = UnitsX(target_.TextWidth(FontStyle::Regular, "0"));
  // The offset is taken off on both sides: a printable width of 4800 pixels with offsetX 100 at
  // 600 dpi leaves 4600 * 250 / 600 ≈ 1916.7 units.
  usableWidth_ = UnitsX(metrics_.printableWidth - 2.0 * metrics_.offsetX);
  usableHeight_ = UnitsY(metrics_.printableHeight - 2.0 * metrics_.offsetY);
}

int ReportCanvas::DeviceX(double x) const {
  // Example at 600 dpi: x = 250 units gives 600 pixels, then offsetX is added.
  return static_cast<int>(std::lround(x * metrics_.dpiX / kUnitsPerInch)) + metrics_.offsetX;
}

int ReportCanvas::DeviceY(double y) const {
  return static_cast<int>(std::lround(y * metrics_.dpiY / kUnitsPerInch)) + metrics_.offsetY;
}

double ReportCanvas::TextWidth(FontStyle style, const std::string& text) const {
  auto& widths = textWidths_[static_cast<std::size_t>(style)];
  const auto found = widths.find(text);
  if (found != widths.end()) return found->second;
  const double width = UnitsX(target_.TextWidth(style, text));
  widths.emplace(text, width);
  return width;
}

double ReportCanvas::ColumnsWidth(int characters) const {
  if (characters <= 0) return 0;
  const auto n = static_cast<std::size_t>(characters);
  // The cache grows to index n, filling new slots with -1 to mark them unmeasured.
  if (n >= columnsWidths_.size()) columnsWidths_.resize(n + 1, -1.0);
  double& width = columnsWidths_[n];
  // The n characters are measured as one text rather than n times one "X", so the target's
  // rounding of the whole text is kept.
  if (width < 0) width = UnitsX(target_.TextWidth(FontStyle::Regular, std::string(n, 'X')));
  return width;
}

void ReportCanvas::TextOut(double x, double y, FontStyle style, const std::string& text) {
  if (drawing_ && !text.empty()) target_.TextOut(DeviceX(x), DeviceY(y), style, text);
}

void ReportCanvas::Line(double x1, double y1, double x2, double y2, int penWidth) {
  if (drawing_) target_.Line(DeviceX(x1), DeviceY(y1), DeviceX(x2), DeviceY(y2), penWidth);
}

void ReportCanvas::Rectangle(double x1, double y1, double x2, double y2, int penWidth, std::optional<Colour> fill) {
  if (drawing_) target_.Rectangle(DeviceX(x1), DeviceY(y1), DeviceX(x2), DeviceY(y2), penWidth, fill);
}

double ReportCanvas::PageCheck(double y, double height) {
  // The comparison is strict: with usableHeight 2500, y 2400 and height 100 the block ends at
  // 2500, so a new page is started and 0 returned.
  if (y + height < usableHeight_) return y;
  target_.NewPage();
  ++pages_;
  return 0;
}

}  // namespace orv::report
